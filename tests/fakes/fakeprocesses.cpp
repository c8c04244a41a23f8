#include "fakes/fakeprocesses.h"

#include <QMutexLocker>

void FakeProcesses::setEntries(const QList<Entry> &entries) {
    QMutexLocker lock(&m_mutex);
    m_entries = entries;
}

void FakeProcesses::add(const ProcessRecord &record, const QString &parentPid) {
    QMutexLocker lock(&m_mutex);
    m_entries.append({record, parentPid});
}

void FakeProcesses::setPath(const QString &pid, const QString &path) {
    QMutexLocker lock(&m_mutex);
    m_paths.insert(pid, path);
}

QStringList FakeProcesses::calls() const {
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

QStringList FakeProcesses::pids() const {
    QMutexLocker lock(&m_mutex);
    QStringList out;
    for (const Entry &e : m_entries)
        out.append(e.record.pid);
    return out;
}

QList<ProcessRecord> FakeProcesses::list() {
    QMutexLocker lock(&m_mutex);
    QList<ProcessRecord> out;
    for (const Entry &e : m_entries)
        out.append(e.record);
    return out;
}

std::optional<ProcessRecord> FakeProcesses::find(const QString &pid) {
    QMutexLocker lock(&m_mutex);
    for (const Entry &e : m_entries)
        if (e.record.pid == pid)
            return e.record;
    return std::nullopt;
}

QString FakeProcesses::executablePath(const QString &pid) {
    QMutexLocker lock(&m_mutex);
    return m_paths.value(pid);
}

void FakeProcesses::removeTree(const QString &pid, bool withChildren) {
    if (withChildren) {
        QStringList children;
        for (const Entry &e : m_entries)
            if (e.parentPid == pid)
                children.append(e.record.pid);
        for (const QString &child : children)
            removeTree(child, true);
    }
    m_entries.removeIf([&](const Entry &e) { return e.record.pid == pid; });
}

QString FakeProcesses::endByName(const QString &imageName, bool withChildren) {
    QMutexLocker lock(&m_mutex);
    m_calls.append(QStringLiteral("byName %1%2").arg(imageName, withChildren ? " tree" : ""));
    if (!m_endError.isEmpty())
        return m_endError;
    QStringList matching;
    for (const Entry &e : m_entries)
        if (e.record.imageName == imageName)
            matching.append(e.record.pid);
    for (const QString &pid : matching)
        removeTree(pid, withChildren);
    return QString();
}

QString FakeProcesses::endByPid(const QString &pid, bool withChildren) {
    QMutexLocker lock(&m_mutex);
    m_calls.append(QStringLiteral("byPid %1%2").arg(pid, withChildren ? " tree" : ""));
    if (!m_endError.isEmpty())
        return m_endError;
    removeTree(pid, withChildren);
    return QString();
}
