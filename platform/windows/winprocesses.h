#pragma once

#include "platform/processes.h"

#include <QStringList>

#include <functional>

class CommandRunner;

// Image names that never appear in the process lists.
extern const QStringList STRS_SYSTEM_PROCESS_NAMES;

inline const QString STR_TASKLIST_PROGRAM = QStringLiteral("tasklist");
inline const QString STR_TASKKILL_PROGRAM = QStringLiteral("taskkill");

// tasklist /V /FO LIST, with a filter for one id when pid is given.
QStringList tasklistArguments(const QString &pid = QString());
// taskkill /f /im NAME, or /f /pid PID, each with /T for the child tree.
QStringList taskkillArguments(const QString &imageName, const QString &pid, bool withChildren);
// The records of what tasklist /V /FO LIST printed, in its order: blocks of "label: value"
// lines with the Chinese labels, separated by blank lines. Blocks without an image name or
// without a valid id are left out.
QList<ProcessRecord> parseTasklist(const QString &text);

// The processes through tasklist and taskkill, run with argument lists; the path of an
// executable through the function given (the system's process API).
class WinProcesses : public Processes {
public:
    using PathOf = std::function<QString(qint64 pid)>;
    WinProcesses(CommandRunner &runner, PathOf pathOf)
        : m_runner(runner), m_pathOf(std::move(pathOf)) {}

    QList<ProcessRecord> list() override;
    std::optional<ProcessRecord> find(const QString &pid) override;
    QStringList systemNames() const override { return STRS_SYSTEM_PROCESS_NAMES; }
    QString executablePath(const QString &pid) override;
    // What taskkill did is not looked at; only a taskkill that cannot start is reported.
    QString endByName(const QString &imageName, bool withChildren) override;
    QString endByPid(const QString &pid, bool withChildren) override;

private:
    QList<ProcessRecord> run(const QStringList &arguments);
    QString kill(const QStringList &arguments, bool noneIsFine);

    CommandRunner &m_runner;
    PathOf m_pathOf;
};

// The full path of a process's executable through the process API; Windows only.
QString win32ProcessPath(qint64 pid);
