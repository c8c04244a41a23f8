#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Text in a legacy encoding (GB2312, GB18030...) through ICU, as the program's own decoding uses;
// Qt's converters know these only where Qt itself was built with ICU. nullopt when the encoding
// is unknown or a character has no form in it.
std::optional<QByteArray> encodeAs(const QString &text, const char *encoding);
