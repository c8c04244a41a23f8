#pragma once

#include <QString>

#include <optional>

// Colours as the program's texts name them: X11 names ("gray" is #BEBEBE, "green" #00FF00,
// "grey90" #E5E5E5), case and blanks ignored, or "#" with 3, 6, 9 or 12 hexadecimal digits.
namespace colornames {

// 0xRRGGBB, or nothing for a name that is not known.
std::optional<unsigned int> lookup(const QString &name);

} // namespace colornames
