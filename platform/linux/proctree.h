#pragma once

#include <QList>

#include <optional>

// Processes as /proc shows them.
namespace proctree {

// The parent of a process, nullopt when it does not exist.
std::optional<qint64> parentOf(qint64 pid);
// Alive and not a zombie.
bool isAlive(qint64 pid);
// Every descendant of a process, parents before their children.
QList<qint64> descendantsOf(qint64 pid);
// False for processes that must never be ended from here: the init process, this program and
// the processes it runs under.
bool mayEnd(qint64 pid);
// Ends a process by force (SIGKILL), with withTree its process group and its descendants too.
bool endProcess(qint64 pid, bool withTree);

} // namespace proctree
