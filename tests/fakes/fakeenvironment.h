#pragma once

#include "platform/environment.h"

#include <QMap>
#include <QStringList>

// Variables set by the test; records the names asked for.
class FakeEnvironment : public Environment {
public:
    void set(const QString &name, const QString &value) { m_values.insert(name, value); }
    QStringList asked() const { return m_asked; }

    std::optional<QString> value(const QString &name) override {
        m_asked.append(name);
        if (!m_values.contains(name))
            return std::nullopt;
        return m_values.value(name);
    }

private:
    QMap<QString, QString> m_values;
    QStringList m_asked;
};
