#include "fakes/fakerecorder.h"

FakeRecorder::FakeRecorder() : m_log(std::make_shared<Log>()) {}

QStringList FakeRecorder::calls() const {
    QMutexLocker lock(&m_log->mutex);
    return m_log->calls;
}

void FakeRecorder::clear() {
    QMutexLocker lock(&m_log->mutex);
    m_log->calls.clear();
}

void FakeRecorder::setError(const QString &error) {
    QMutexLocker lock(&m_log->mutex);
    m_log->error = error;
}

void FakeRecorder::shareLog(const FakeRecorder &other) {
    m_log = other.m_log;
}

QString FakeRecorder::record(const QString &effect, const QStringList &arguments) {
    QMutexLocker lock(&m_log->mutex);
    m_log->calls.append((QStringList{effect} + arguments).join(QLatin1Char(' ')));
    return m_log->error;
}
