#include "core/helpers.h"
#include "core/markup.h"
#include "support/qstringprint.h"

#include <gtest/gtest.h>

using markup::CharStyle;
using markup::ItemKind;

namespace {

QString kinds(const QList<markup::Item> &items) {
    QString out;
    for (const auto &i : items) {
        switch (i.kind) {
        case ItemKind::Text:
            out += QLatin1Char('T');
            break;
        case ItemKind::Image:
            out += QLatin1Char('I');
            break;
        case ItemKind::Link:
            out += QLatin1Char('L');
            break;
        case ItemKind::Format:
            out += QLatin1Char('F');
            break;
        case ItemKind::Break:
            out += QLatin1Char('B');
            break;
        }
    }
    return out;
}

TEST(MarkupParse, TopLevelItemsInOrder) {
    const auto items = markup::parse(
        QStringLiteral("\n 前<FONT Color=red>A</font>B<br><img href=x.png width=3 height='4'>"
                       "<a HREF=\"http://h/?a=1&amp;b=2\">链<b>接</b></a><!-- note -->尾"));
    ASSERT_EQ(kinds(items), QStringLiteral("TFTBILT"));
    EXPECT_EQ(items[0].text, QStringLiteral("\n 前")); // leading blanks and breaks are kept
    EXPECT_EQ(items[1].tag, QStringLiteral("font"));
    EXPECT_EQ(items[1].attribute(QStringLiteral("color")), QStringLiteral("red"));
    EXPECT_EQ(items[1].text, QStringLiteral("A"));
    EXPECT_EQ(items[4].attribute(QStringLiteral("height")), QStringLiteral("4"));
    EXPECT_EQ(items[5].attribute(QStringLiteral("href")), QStringLiteral("http://h/?a=1&b=2"));
    EXPECT_EQ(items[5].text, QStringLiteral("链接"));
    EXPECT_EQ(items[6].text, QStringLiteral("尾"));
}

struct TextCase {
    const char *name;
    QString markup;
    QString shown; // all item texts joined
    QString kinds;
};

void PrintTo(const TextCase &c, std::ostream *os) {
    *os << c.name;
}

class MarkupText : public ::testing::TestWithParam<TextCase> {};

TEST_P(MarkupText, ReadsAsAnHtmlParserDoes) {
    const TextCase &c = GetParam();
    const auto items = markup::parse(c.markup);
    QString shown;
    for (const auto &i : items)
        shown += i.text;
    EXPECT_EQ(shown, c.shown) << c.name;
    EXPECT_EQ(kinds(items), c.kinds) << c.name;
}

const TextCase kTextCases[] = {
    {"doubled brackets are literal", QStringLiteral("x<<y>>z"), QStringLiteral("x<y>z"),
     QStringLiteral("T")},
    {"escapes inside an element", QStringLiteral("<font color=red><<b>></font>"),
     QStringLiteral("<b>"), QStringLiteral("F")},
    {"written brackets show as angle brackets", QStringLiteral("〖a〗"), QStringLiteral("<a>"),
     QStringLiteral("T")},
    {"references decoded", QStringLiteral("&lt;&gt;&amp;&copy;&#x4E2D;&#25991;"),
     QStringLiteral("<>&©中文"), QStringLiteral("T")},
    {"unknown reference stays", QStringLiteral("&zz; &foo"), QStringLiteral("&zz; &foo"),
     QStringLiteral("T")},
    {"legacy reference without semicolon, as HTML reads it", QStringLiteral("&notit; &amp"),
     QStringLiteral("¬it; &"), QStringLiteral("T")},
    {"less-than before a blank or digit is text", QStringLiteral("a < b <3"),
     QStringLiteral("a < b <3"), QStringLiteral("T")},
    {"open element takes the rest", QStringLiteral("<font size=20>a\nb"), QStringLiteral("a\nb"),
     QStringLiteral("F")},
    {"stray end tag ignored", QStringLiteral("a</font>b"), QStringLiteral("ab"),
     QStringLiteral("T")},
    {"nested elements flatten", QStringLiteral("<font color=blue>1<font size=20>2</font>3</font>"),
     QStringLiteral("123"), QStringLiteral("F")},
    {"link without href is skipped", QStringLiteral("a<a>b</a>c"), QStringLiteral("ac"),
     QStringLiteral("T")},
    {"image without href is skipped", QStringLiteral("a<img src=x.png>c"), QStringLiteral("ac"),
     QStringLiteral("T")},
    {"comment shows nothing", QStringLiteral("a<!--x-->b"), QStringLiteral("ab"),
     QStringLiteral("T")},
};

INSTANTIATE_TEST_SUITE_P(Cases, MarkupText, ::testing::ValuesIn(kTextCases));

struct StyleCase {
    const char *name;
    QString markup;
    std::optional<CharStyle> style;
    unsigned int rgb;
};

void PrintTo(const StyleCase &c, std::ostream *os) {
    *os << c.name;
}

CharStyle style(QString family, int size, QString color, bool b, bool u, bool i) {
    CharStyle s;
    s.family = family;
    s.size = size;
    s.color = color;
    s.bold = b;
    s.underline = u;
    s.italic = i;
    return s;
}

class MarkupStyle : public ::testing::TestWithParam<StyleCase> {};

TEST_P(MarkupStyle, ResolvesAttributes) {
    const StyleCase &c = GetParam();
    const auto items = markup::parse(c.markup);
    ASSERT_EQ(items.size(), 1) << c.name;
    const auto r = markup::resolveFormat(items[0], 4, 48);
    ASSERT_EQ(r.has_value(), c.style.has_value()) << c.name;
    if (!r)
        return;
    const CharStyle &s = r->style;
    const CharStyle &e = *c.style;
    EXPECT_EQ(s.family, e.family) << c.name;
    EXPECT_EQ(s.size, e.size) << c.name;
    EXPECT_EQ(s.color, e.color) << c.name;
    EXPECT_EQ(s.bold, e.bold) << c.name;
    EXPECT_EQ(s.underline, e.underline) << c.name;
    EXPECT_EQ(s.italic, e.italic) << c.name;
    EXPECT_EQ(r->rgb, c.rgb) << c.name;
}

const StyleCase kStyleCases[] = {
    {"defaults", QStringLiteral("<font>a</font>"),
     style(QStringLiteral("宋体"), 12, QStringLiteral("black"), false, false, false), 0},
    {"red", QStringLiteral("<font color=red>A</font>"),
     style(QStringLiteral("宋体"), 12, QStringLiteral("red"), false, false, false), 0xFF0000},
    {"size clamps high", QStringLiteral("<font size=100>a</font>"),
     style(QStringLiteral("宋体"), 48, QStringLiteral("black"), false, false, false), 0},
    {"size clamps low", QStringLiteral("<font size=2>a</font>"),
     style(QStringLiteral("宋体"), 4, QStringLiteral("black"), false, false, false), 0},
    {"bare bold is off, bold=0 is on", QStringLiteral("<font bold underline=0 italic=x>a</font>"),
     style(QStringLiteral("宋体"), 12, QStringLiteral("black"), false, true, true), 0},
    {"family with blanks, X11 gray",
     QStringLiteral("<font name='Times New Roman' color=gray>a</font>"),
     style(QStringLiteral("Times New Roman"), 12, QStringLiteral("gray"), false, false, false),
     0xBEBEBE},
    {"size not whole leaves the run plain", QStringLiteral("<font size=1.5>a</font>"), std::nullopt,
     0},
    {"unknown colour leaves the run plain", QStringLiteral("<font color=nocolour>a</font>"),
     std::nullopt, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, MarkupStyle, ::testing::ValuesIn(kStyleCases));

TEST(MarkupWrite, WriterForm) {
    CharStyle boldRed;
    boldRed.bold = true;
    boldRed.color = QStringLiteral("#ff0000");
    CharStyle times;
    times.family = QStringLiteral("Times New Roman");
    times.size = 20;
    CharStyle black;
    black.color = QStringLiteral("#000000");
    EXPECT_EQ(markup::write({{QStringLiteral("你好"), boldRed}}),
              QStringLiteral("<font  bold=1 color=#ff0000 >你好</font>"));
    EXPECT_EQ(markup::write({{QStringLiteral("w"), times}}),
              QStringLiteral("<font name=\"Times New Roman\" size=20 >w</font>"));
    // "#000000" is the default colour: bare characters, and equal runs merge.
    EXPECT_EQ(markup::write({{QStringLiteral("a"), black}, {QStringLiteral("b"), CharStyle()}}),
              QStringLiteral("ab"));
}

TEST(MarkupWrite, TypedBracketsAndAmpersandsAreEscaped) {
    CharStyle red;
    red.color = QStringLiteral("#ff0000");
    EXPECT_EQ(markup::write({{QStringLiteral("<b>&amp;"), CharStyle()}}),
              QStringLiteral("<<b>>&amp;amp;"));
    // A ">" right after a tag would pair with the tag's own ">".
    EXPECT_EQ(markup::write({{QStringLiteral(">x"), red}, {QStringLiteral(">y"), CharStyle()}}),
              QStringLiteral("<font color=#ff0000 >&gt;x</font>&gt;y"));
}

// Links and pictures are written as their own elements and parse back to the same address,
// file, size and text.
TEST(MarkupWrite, LinksAndPicturesReadBackAsWritten) {
    markup::Run link(QStringLiteral(">官网&"), CharStyle());
    link.href = QStringLiteral("https://example.com/?a=1&b=\"2\"");
    markup::Run picture;
    picture.image = QStringLiteral("/tmp/图 1.png");
    markup::Run sized;
    sized.image = QStringLiteral("p.png");
    sized.imageWidth = 20;
    sized.imageHeight = 10;
    const QString text = markup::write({{QStringLiteral("a"), CharStyle()},
                                        link,
                                        link,
                                        picture,
                                        sized,
                                        {QStringLiteral(">b"), CharStyle()}});
    const QList<markup::Item> items = markup::parse(text);
    EXPECT_EQ(kinds(items), QStringLiteral("TLLIIT")) << text.toStdString();
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items.at(1).attribute(QStringLiteral("href")), link.href);
    EXPECT_EQ(items.at(1).text, link.text);
    EXPECT_EQ(items.at(3).attribute(QStringLiteral("href")), picture.image);
    EXPECT_FALSE(items.at(3).hasAttribute(QStringLiteral("width")));
    EXPECT_EQ(items.at(4).attribute(QStringLiteral("width")), QStringLiteral("20"));
    EXPECT_EQ(items.at(4).attribute(QStringLiteral("height")), QStringLiteral("10"));
    EXPECT_EQ(items.at(5).text, QStringLiteral(">b"));
}

struct StripCase {
    const char *name;
    QString text;
    int entry;
    QString plain;
};

void PrintTo(const StripCase &c, std::ostream *os) {
    *os << c.name;
}

class HtmlTagStrip : public ::testing::TestWithParam<StripCase> {};

TEST_P(HtmlTagStrip, RemovesTags) {
    const StripCase &c = GetParam();
    EXPECT_EQ(deleteHtmlTag(c.text, c.entry), c.plain);
}

const StripCase kStripCases[] = {
    {"red A, line feed, B", QStringLiteral("<font color=red>A</font>\nB"), 0, QStringLiteral("AB")},
    {"entry 1 keeps line breaks", QStringLiteral("<font color=red>A</font>\r\nB"), 1,
     QStringLiteral("A\r\nB")},
    {"empty tag stays", QStringLiteral("a<>b"), 0, QStringLiteral("a<>b")},
    {"escapes and references untouched", QStringLiteral("&amp;<<x>>"), 0, QStringLiteral("&amp;>")},
    {"unclosed tag stays", QStringLiteral("a<b"), 0, QStringLiteral("a<b")},
};

INSTANTIATE_TEST_SUITE_P(Cases, HtmlTagStrip, ::testing::ValuesIn(kStripCases));

} // namespace
