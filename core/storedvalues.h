#pragma once

#include <QString>
#include <QVariant>

// Values of task rows as a damaged or hand-edited task.db may hold them: any storage class, any
// size. Each reader keeps its result in range and says whether it had to.

// The kind of a row whose stored kind is not a kind number; such a task is never run.
inline constexpr int INT_INVALID_KIND = -1;
// Latest start time kept: 9999-12-31 23:59:59 UTC.
inline constexpr double MAX_STORED_TIME = 253402300799.0;
// Longest after time or period kept, in seconds (over 30,000 years).
inline constexpr qint64 MAX_STORED_SECONDS = 1000000000000LL;

// The kind number, or INT_INVALID_KIND unless the value is a whole number of the catalogue.
int storedKind(const QVariant &value);
// The value as a message names it: NULL, the text, or the number.
QString storedText(const QVariant &value);
// A whole number in [min, max]; NULL gives fallback. clamped tells whether the value was out of
// range or no number at all (then fallback is taken).
qint64 storedWhole(const QVariant &value, qint64 min, qint64 max, qint64 fallback,
                   bool *clamped = nullptr);
// Seconds since the epoch in [0, MAX_STORED_TIME]; NULL and text that is no number give 0.
double storedTime(const QVariant &value, bool *clamped = nullptr);
