#include "fakes/fakelauncher.h"

TimedRunOutcome FakeLauncher::runTimed(const TimedCommand &command, qint64 limitMs) {
    TimedRunOutcome out;
    out.error = record(QStringLiteral("runTimed"),
                       {command.commandLine, command.programPath, QString::number(limitMs)});
    std::unique_lock lock(m_mutex);
    ++m_running;
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return !m_held; });
    --m_running;
    m_changed.notify_all();
    return out;
}

void FakeLauncher::hold() {
    const std::lock_guard lock(m_mutex);
    m_held = true;
}

void FakeLauncher::release() {
    {
        const std::lock_guard lock(m_mutex);
        m_held = false;
    }
    m_changed.notify_all();
}

int FakeLauncher::running() const {
    const std::lock_guard lock(m_mutex);
    return m_running;
}

QString FakeLauncher::printDocument(const QString &path) {
    return record(QStringLiteral("printDocument"), {path});
}
