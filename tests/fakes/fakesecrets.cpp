#include "fakes/fakesecrets.h"

#include <algorithm>

namespace {
const QString mark = QStringLiteral("fake1:");

QString reversed(QString s) {
    std::reverse(s.begin(), s.end());
    return s;
}
} // namespace

QString FakeSecrets::storedForm(const QString &clear) {
    return mark + reversed(clear);
}

SecretResult FakeSecrets::protect(const QString &clear) {
    return {true, storedForm(clear), {}};
}

SecretResult FakeSecrets::unprotect(const QString &stored) {
    m_unprotected.append(stored);
    if (!m_failure.isEmpty())
        return {false, {}, m_failure};
    if (!stored.startsWith(mark))
        return {true, stored, {}};
    return {true, reversed(stored.mid(mark.size())), {}};
}
