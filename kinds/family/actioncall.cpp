#include "kinds/family/actioncall.h"

#include <QtGlobal>

CallDescriber &CallDescriber::operator<<(bool b) {
    return add(b ? QStringLiteral("true") : QStringLiteral("false"));
}

CallDescriber &CallDescriber::operator<<(const QString &s) {
    return add(QLatin1Char('"') + s + QLatin1Char('"'));
}

CallDescriber &CallDescriber::operator<<(const QStringList &list) {
    QStringList items;
    for (const QString &s : list)
        items.append(QLatin1Char('"') + s + QLatin1Char('"'));
    return add(QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']'));
}

CallDescriber &CallDescriber::operator<<(const std::optional<int> &n) {
    return add(n ? QString::number(*n) : QStringLiteral("-"));
}

QString CallDescriber::text() const {
    return m_name + QLatin1Char('(') + m_args.join(QStringLiteral(", ")) + QLatin1Char(')');
}

CallDescriber &CallDescriber::add(const QString &s) {
    m_args.append(s);
    return *this;
}

bool ActionCall::operator==(const ActionCall &other) const {
    if (!m_call || !other.m_call)
        return !m_call && !other.m_call;
    return m_call->equals(*other.m_call);
}

void ActionCall::wrongType(const char *wanted) {
    qFatal("ActionCall::get: the call is not a %s", wanted);
}
