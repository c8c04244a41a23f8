#include "kinds/mail/mailrules.h"

#include <QRegularExpression>

namespace mailrules {

namespace {

const QString label = QStringLiteral("[\\p{L}0-9_\\-]+");

const QRegularExpression &addressPattern() {
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z0-9_.\\-]+@%1(?:\\.%1)+$").arg(label),
        QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

const QRegularExpression &hostPattern() {
    static const QRegularExpression re(QStringLiteral("^%1(?:\\.%1)+$").arg(label),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

} // namespace

QStringList pieces(const QString &field) {
    static const QRegularExpression separators(QStringLiteral("[,;，；]"));
    QStringList out;
    for (const QString &p : field.split(separators))
        if (!p.isEmpty())
            out.append(p);
    return out;
}

bool isAddress(const QString &text) {
    return addressPattern().match(text).hasMatch();
}

bool isHost(const QString &text) {
    return hostPattern().match(text).hasMatch();
}

QStringList badAddresses(const QStringList &list) {
    QStringList bad;
    for (const QString &a : list)
        if (!isAddress(a))
            bad.append(a);
    return bad;
}

} // namespace mailrules
