#include "core/colornames.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>

namespace {

struct ColorCase {
    const char *name;
    std::optional<unsigned int> rgb;
};

void PrintTo(const ColorCase &c, std::ostream *os) {
    *os << (*c.name ? c.name : "empty");
}

class ColorNames : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorNames, ReadAsX11Names) {
    const ColorCase &c = GetParam();
    EXPECT_EQ(colornames::lookup(QString::fromUtf8(c.name)), c.rgb) << c.name;
}

const ColorCase kCases[] = {
    {"gray", 0xBEBEBE},       // SVG would say #808080
    {"green", 0x00FF00},      // SVG would say #008000
    {"grey90", 0xE5E5E5},     // not an SVG name at all
    {"Red", 0xFF0000},        // case ignored
    {"alice blue", 0xF0F8FF}, // blanks ignored
    {"LightGoldenrodYellow", 0xFAFAD2},
    {"crimson", 0xDC143C},
    {"#ff8800", 0xFF8800},
    {"#F80", 0xFF8800},
    {"#fff000000", 0xFF0000},
    {"#ffff00000000", 0xFF0000},
    {"#12345", std::nullopt},
    {"#gg0000", std::nullopt},
    {"notacolour", std::nullopt},
    {"", std::nullopt},
    {"红色", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Cases, ColorNames, ::testing::ValuesIn(kCases));

} // namespace
