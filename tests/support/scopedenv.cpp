#include "support/scopedenv.h"

#include <QtGlobal>

ScopedEnv::~ScopedEnv() {
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
        if (it->second.first)
            qputenv(it->first.constData(), it->second.second);
        else
            qunsetenv(it->first.constData());
    }
}

void ScopedEnv::remember(const char *name) {
    m_saved.append({QByteArray(name), {qEnvironmentVariableIsSet(name), qgetenv(name)}});
}

void ScopedEnv::set(const char *name, const QString &value) {
    remember(name);
    qputenv(name, value.toLocal8Bit());
}

void ScopedEnv::unset(const char *name) {
    remember(name);
    qunsetenv(name);
}
