#include "platform/windows/registry.h"

#include "core/diag.h"

QVariant getRegKeyValue(Registry &registry, const QString &key, const QString &name, RegRoot root) {
    QString error;
    if (auto data = registry.read(root, key, name, &error))
        return *data;
    if (!error.isEmpty())
        diag::write(QStringLiteral("registry read %1\\%2 failed: %3").arg(key, name, error));
    return QVariant(-1);
}

bool setRegKeyValue(Registry &registry, const QString &key, const QString &name,
                    const QVariant &data, RegType type, RegRoot root) {
    QString error;
    if (registry.write(root, key, name, data, type, &error))
        return true;
    diag::write(QStringLiteral("registry write %1\\%2 failed: %3").arg(key, name, error));
    return false;
}
