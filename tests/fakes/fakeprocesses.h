#pragma once

#include "platform/processes.h"

#include <QHash>
#include <QMutex>

// A process table held in memory: ending removes the processes (with their children when
// asked) and records the calls ("byName notepad.exe tree", "byPid 12").
class FakeProcesses : public Processes {
public:
    struct Entry {
        ProcessRecord record;
        QString parentPid;
    };

    void setEntries(const QList<Entry> &entries);
    void add(const ProcessRecord &record, const QString &parentPid = QString());
    void setSystemNames(const QStringList &names) { m_systemNames = names; }
    void setPath(const QString &pid, const QString &path);
    // What the next ends return (empty: success).
    void setEndError(const QString &error) { m_endError = error; }
    QStringList calls() const;
    QStringList pids() const;

    QList<ProcessRecord> list() override;
    std::optional<ProcessRecord> find(const QString &pid) override;
    QStringList systemNames() const override { return m_systemNames; }
    QString executablePath(const QString &pid) override;
    QString endByName(const QString &imageName, bool withChildren) override;
    QString endByPid(const QString &pid, bool withChildren) override;

private:
    void removeTree(const QString &pid, bool withChildren);

    mutable QMutex m_mutex;
    QList<Entry> m_entries;
    QStringList m_systemNames;
    QHash<QString, QString> m_paths;
    QStringList m_calls;
    QString m_endError;
};
