#include "core/colornames.h"

#include "core/colornames_table.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace colornames {

namespace {

std::optional<unsigned int> parseHex(const QString &digits) {
    const int n = digits.size();
    if (n == 0 || n % 3 != 0 || n > 12)
        return std::nullopt;
    for (const QChar c : digits) {
        if (c.unicode() > 127 || !std::isxdigit(static_cast<unsigned char>(c.toLatin1())))
            return std::nullopt;
    }
    const int per = n / 3;
    unsigned int rgb = 0;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        unsigned int v = digits.mid(i * per, per).toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        // Keep the most significant 8 bits; one digit is repeated (#f00 is #ff0000).
        if (per == 1)
            v = v * 17;
        else
            v >>= (per - 2) * 4;
        rgb = (rgb << 8) | (v & 0xFF);
    }
    return rgb;
}

} // namespace

std::optional<unsigned int> lookup(const QString &name) {
    if (name.startsWith(QLatin1Char('#')))
        return parseHex(name.mid(1));
    std::string key;
    key.reserve(name.size());
    for (const QChar c : name) {
        if (c == QLatin1Char(' '))
            continue;
        if (c.unicode() > 127)
            return std::nullopt;
        key.push_back(static_cast<char>(c.toLower().toLatin1()));
    }
    if (key.empty())
        return std::nullopt;
    const ColorNameEntry *end = kColorNames + kColorNameCount;
    const ColorNameEntry *it =
        std::lower_bound(kColorNames, end, key, [](const ColorNameEntry &e, const std::string &k) {
            return std::strcmp(e.name, k.c_str()) < 0;
        });
    if (it == end || key != it->name)
        return std::nullopt;
    return it->rgb;
}

} // namespace colornames
