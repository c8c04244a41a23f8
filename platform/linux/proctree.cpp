#include "platform/linux/proctree.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace proctree {
namespace {

struct Stat {
    char state = '?';
    qint64 ppid = 0;
};

// /proc/PID/stat is "pid (comm) state ppid ..."; comm may hold blanks and parentheses, so the
// fields start after the last ')'.
std::optional<Stat> readStat(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = f.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = line.mid(close + 1).trimmed().split(' ');
    if (fields.size() < 2 || fields[0].isEmpty())
        return std::nullopt;
    Stat s;
    s.state = fields[0][0];
    bool ok = false;
    s.ppid = fields[1].toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return s;
}

QHash<qint64, QList<qint64>> childrenTable() {
    QHash<qint64, QList<qint64>> table;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &name : entries) {
        bool ok = false;
        const qint64 pid = name.toLongLong(&ok);
        if (!ok)
            continue;
        if (auto st = readStat(pid))
            table[st->ppid].append(pid);
    }
    return table;
}

} // namespace

std::optional<qint64> parentOf(qint64 pid) {
    if (auto st = readStat(pid))
        return st->ppid;
    return std::nullopt;
}

bool isAlive(qint64 pid) {
    auto st = readStat(pid);
    return st && st->state != 'Z' && st->state != 'X';
}

QList<qint64> descendantsOf(qint64 pid) {
    const auto table = childrenTable();
    QList<qint64> out;
    QList<qint64> queue{pid};
    while (!queue.isEmpty()) {
        const qint64 p = queue.takeFirst();
        for (qint64 child : table.value(p)) {
            if (child == pid || out.contains(child))
                continue;
            out.append(child);
            queue.append(child);
        }
    }
    return out;
}

bool mayEnd(qint64 pid) {
    if (pid <= 1)
        return false;
    for (qint64 p = getpid(); p > 1;) {
        if (p == pid)
            return false;
        const auto parent = parentOf(p);
        if (!parent || *parent == p)
            break;
        p = *parent;
    }
    return true;
}

bool endProcess(qint64 pid, bool withTree) {
    if (!mayEnd(pid))
        return false;
    // Collected first: once the parent is gone its children belong to init and cannot be found.
    QList<qint64> tree;
    if (withTree)
        for (qint64 child : descendantsOf(pid))
            if (mayEnd(child))
                tree.append(child);
    const pid_t group = getpgid(static_cast<pid_t>(pid));
    const bool ended = ::kill(static_cast<pid_t>(pid), SIGKILL) == 0;
    if (withTree) {
        // A leader of its own group (started so by this runner) takes its whole group along.
        if (group == static_cast<pid_t>(pid) && group != getpgrp())
            ::kill(-group, SIGKILL);
        for (qint64 child : tree)
            ::kill(static_cast<pid_t>(child), SIGKILL);
    }
    return ended;
}

} // namespace proctree
