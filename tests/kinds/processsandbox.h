#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <vector>

// Harmless programs under names nothing else on the machine has (copies of sleep and sh in a
// temporary folder), and the processes a test starts from them; whatever is still running at
// the end is ended by its own id.
class ProcessSandbox {
public:
    ProcessSandbox() {
        const QString tag = QString::number(QRandomGenerator::global()->generate(), 36);
        m_sleep = copy(QStringLiteral("/bin/sleep"), QStringLiteral("vs%1").arg(tag));
        m_shell = copy(QStringLiteral("/bin/sh"), QStringLiteral("vh%1").arg(tag));
        m_other = copy(QStringLiteral("/bin/sleep"), QStringLiteral("vo%1").arg(tag));
    }
    ~ProcessSandbox() {
        for (auto &p : m_processes) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }

    bool ok() const { return !m_sleep.isEmpty() && !m_shell.isEmpty() && !m_other.isEmpty(); }
    QString sleepPath() const { return m_dir.filePath(m_sleep); }
    QString shellPath() const { return m_dir.filePath(m_shell); }
    QString otherPath() const { return m_dir.filePath(m_other); }
    QString sleepName() const { return m_sleep; }
    QString shellName() const { return m_shell; }
    QString otherName() const { return m_other; }

    // Starts a program of the sandbox; its id, 0 when it did not start.
    qint64 start(const QString &program, const QStringList &arguments) {
        auto p = std::make_unique<QProcess>();
        p->start(program, arguments);
        if (!p->waitForStarted(5000))
            return 0;
        const qint64 pid = p->processId();
        m_processes.push_back(std::move(p));
        return pid;
    }
    qint64 startSleep() { return start(sleepPath(), {QStringLiteral("1000")}); }
    QProcess *process(qint64 pid) const {
        for (const auto &p : m_processes)
            if (p->processId() == pid)
                return p.get();
        return nullptr;
    }

private:
    QString copy(const QString &from, const QString &name) {
        const QString to = m_dir.filePath(name);
        if (!QFile::copy(from, to))
            return QString();
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return name;
    }

    QTemporaryDir m_dir;
    QString m_sleep, m_shell, m_other;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

// Waits for what a started process does; false after a generous limit.
template <class Pred> bool processesSettle(Pred pred) {
    QDeadlineTimer deadline(10000);
    while (!pred()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}
