#include "platform/windows/winquote.h"

QString quoteWinArg(const QString &argument, bool always) {
    static const QString special = QStringLiteral(" \t\n\v\"");
    bool needs = always || argument.isEmpty();
    for (QChar c : argument)
        needs = needs || special.contains(c);
    if (!needs)
        return argument;

    QString out = QStringLiteral("\"");
    int backslashes = 0;
    for (QChar c : argument) {
        if (c == QLatin1Char('\\')) {
            ++backslashes;
            continue;
        }
        if (c == QLatin1Char('"')) {
            // Backslashes before a quote are halved by the parser, and the quote needs one more.
            out += QString(backslashes * 2 + 1, QLatin1Char('\\'));
            out += c;
        } else {
            out += QString(backslashes, QLatin1Char('\\'));
            out += c;
        }
        backslashes = 0;
    }
    // The closing quote must not be taken as escaped.
    out += QString(backslashes * 2, QLatin1Char('\\'));
    out += QLatin1Char('"');
    return out;
}
