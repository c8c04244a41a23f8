#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// Sets environment variables of this process for the life of the object and restores them.
class ScopedEnv {
public:
    ScopedEnv() = default;
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

    void set(const char *name, const QString &value);
    void unset(const char *name);

private:
    void remember(const char *name);
    QList<std::pair<QByteArray, std::pair<bool, QByteArray>>> m_saved;
};
