#pragma once

#include "platform/autostart.h"

#include <QMap>

// Autostart entries kept in memory; writes can be refused like a write without the rights.
class FakeAutostart : public Autostart {
public:
    void refuseWrites(bool refuse) { m_refuse = refuse; }
    QMap<QString, QString> entries() const { return m_entries; }

    bool isRegistered(const QString &name, const QString &executablePath,
                      const QStringList &arguments = {}) override;
    bool setRegistered(const QString &name, const QString &executablePath,
                       const QStringList &arguments = {}) override;
    bool removeRegistered(const QString &name) override;

private:
    QMap<QString, QString> m_entries;
    bool m_refuse = false;
};
