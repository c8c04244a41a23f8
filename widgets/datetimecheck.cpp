#include "widgets/datetimecheck.h"

#include <QDate>
#include <QRegularExpression>

namespace datetimecheck {

namespace {

bool matches(const char *pattern, const QString &text) {
    return QRegularExpression(QRegularExpression::anchoredPattern(QLatin1String(pattern)))
        .match(text)
        .hasMatch();
}

} // namespace

bool isDate(const QString &year, const QString &month, const QString &day) {
    if (!matches("\\d\\d\\d\\d", year) || !matches("1[0-2]|0[1-9]|[1-9]", month) ||
        !matches("3[01]|[12]\\d|0[1-9]|[1-9]", day))
        return false;
    return QDate(year.toInt(), month.toInt(), day.toInt()).isValid();
}

bool isTime(const QString &hour, const QString &minute, const QString &second) {
    return matches("2[0-3]|[01]\\d|\\d", hour) && matches("[0-5]\\d|\\d", minute) &&
           matches("6[01]|[0-5]\\d|\\d", second);
}

bool isDateText(const QString &text) {
    const QStringList p = text.split(QLatin1Char('-'));
    return p.size() == 3 && isDate(p[0], p[1], p[2]);
}

bool isTimeText(const QString &text) {
    const QStringList p = text.split(QLatin1Char(':'));
    return p.size() == 3 && isTime(p[0], p[1], p[2]);
}

QStringList pieces(const QString &text) {
    static const QRegularExpression separators(QStringLiteral("\\s+|-|:"));
    return text.split(separators);
}

std::optional<int> digitsValue(const QString &piece) {
    if (piece.isEmpty() || piece.size() > 9)
        return std::nullopt;
    for (const QChar c : piece) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return piece.toInt();
}

int monthLength(int year, int month) {
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return (year % 400 == 0 || (year % 4 == 0 && year % 100 != 0)) ? 29 : 28;
    default:
        return 31;
    }
}

} // namespace datetimecheck
