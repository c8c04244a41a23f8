#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Checks and pieces shared by the date and time entries. The checks accept what the entries'
// fixed forms accept: a four-digit year, a one- or two-digit month and day that exist, an hour
// 0-23, a minute 0-59 and a second 0-61 of one or two digits.
namespace datetimecheck {

bool isDate(const QString &year, const QString &month, const QString &day);
bool isTime(const QString &hour, const QString &minute, const QString &second);
bool isDateText(const QString &text); // "%Y-%m-%d"
bool isTimeText(const QString &text); // "%H:%M:%S"

// The text split at every run of blanks, at every "-" and at every ":".
QStringList pieces(const QString &text);

// A part's number when it is all digits.
std::optional<int> digitsValue(const QString &piece);

// Days of a month: 31, 30, or 28/29 for February by the leap-year rule.
int monthLength(int year, int month);

} // namespace datetimecheck
