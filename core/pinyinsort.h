#pragma once

#include <QString>
#include <QStringList>

// Sort keys of the lists that users read in Chinese order.
namespace pinyinsort {

// One token per character: a Chinese character becomes its most common reading with the tone
// number 1 to 4 (none for the neutral tone), e.g. 中 gives "zhong1"; any other character stands
// for itself.
QStringList key(const QString &text);
// The reading of one Chinese character, empty for a character without one.
QString syllable(char32_t ch);
// Compares keys token by token, each token by character code (capitals before small letters).
int compareKeys(const QStringList &a, const QStringList &b);

// The integer a list cell starts with ("12345 KB" gives 12345); 0 when it starts with none.
qint64 leadingInteger(const QString &text);

} // namespace pinyinsort
