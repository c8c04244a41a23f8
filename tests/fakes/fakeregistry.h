#pragma once

#include "platform/windows/registry.h"

#include <QMap>
#include <QMutex>
#include <QSet>

// An in-memory registry. Keys exist only when the test adds them; writes can be refused the way
// HKEY_LOCAL_MACHINE refuses a user without administrator rights.
class FakeRegistry : public Registry {
public:
    struct Value {
        QVariant data;
        RegType type = RegType::String;
    };

    void addKey(RegRoot root, const QString &key);
    void setValue(RegRoot root, const QString &key, const QString &name, const QVariant &data);
    std::optional<Value> value(RegRoot root, const QString &key, const QString &name) const;
    // Every later write and delete under the root fails with this error.
    void denyWrites(RegRoot root, const QString &error = QStringLiteral("拒绝访问。"));
    // Every later read under the root fails with this error.
    void denyReads(RegRoot root, const QString &error = QStringLiteral("拒绝访问。"));

    std::optional<QVariant> read(RegRoot root, const QString &key, const QString &name,
                                 QString *error) override;
    bool write(RegRoot root, const QString &key, const QString &name, const QVariant &data,
               RegType type, QString *error) override;
    bool remove(RegRoot root, const QString &key, const QString &name, QString *error) override;

private:
    static QString path(RegRoot root, const QString &key);

    mutable QMutex m_mutex;
    QSet<QString> m_keys;
    QMap<QString, QMap<QString, Value>> m_values;
    QMap<RegRoot, QString> m_writeDenied;
    QMap<RegRoot, QString> m_readDenied;
};
