#include "widgets/markupview.h"

#include "markuptestsupport.h"
#include "widgettestsupport.h"

#include <QTemporaryDir>
#include <QTextImageFormat>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

QString family(const QTextCharFormat &f) {
    return f.fontFamilies().toStringList().value(0);
}

// The runs holding text (pictures left out).
QList<Fragment> textRuns(const QTextEdit &box) {
    QList<Fragment> out;
    for (const Fragment &f : fragmentsOf(box.document())) {
        if (!f.format.isImageFormat())
            out.append(f);
    }
    return out;
}

TEST(MarkupReader, RedAThenPlainB) {
    QTextEdit box;
    textWidgetInsertText(&box, QStringLiteral("<font color=red>A</font>B"));
    const auto runs = textRuns(box);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0].text, QStringLiteral("A"));
    EXPECT_EQ(runs[0].color(), QStringLiteral("#ff0000"));
    EXPECT_EQ(family(runs[0].format), QStringLiteral("宋体"));
    EXPECT_EQ(runs[0].format.fontPointSize(), 12);
    EXPECT_EQ(runs[1].text, QStringLiteral("B"));
    // The box's own font: nothing set on the run.
    EXPECT_FALSE(runs[1].format.hasProperty(QTextFormat::FontFamilies));
    EXPECT_FALSE(runs[1].format.hasProperty(QTextFormat::FontPointSize));
    EXPECT_EQ(runs[1].color(), QString());
    EXPECT_TRUE(box.isReadOnly());
}

struct FormatCase {
    const char *name;
    QString markup;
    int maxFont;
    int minFont;
    int size; // 0: the run is unformatted
    bool bold;
};

void PrintTo(const FormatCase &c, std::ostream *os) {
    *os << c.name;
}

class MarkupReaderFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(MarkupReaderFormats, ApplyTheAttributes) {
    const FormatCase &c = GetParam();
    QTextEdit box;
    textWidgetInsertText(&box, c.markup, c.maxFont, c.minFont);
    const auto runs = textRuns(box);
    ASSERT_EQ(runs.size(), 1) << c.name;
    EXPECT_EQ(runs[0].text, QStringLiteral("x")) << c.name;
    if (c.size == 0) {
        EXPECT_FALSE(runs[0].format.hasProperty(QTextFormat::FontPointSize)) << c.name;
        EXPECT_EQ(runs[0].color(), QString()) << c.name;
        return;
    }
    EXPECT_EQ(runs[0].format.fontPointSize(), c.size) << c.name;
    EXPECT_EQ(runs[0].format.fontWeight() == QFont::Bold, c.bold) << c.name;
}

const FormatCase kFormats[] = {
    {"size 100 shows at 48", QStringLiteral("<font size=100>x</font>"), 48, 4, 48, false},
    {"size 2 shows at 4", QStringLiteral("<font size=2>x</font>"), 48, 4, 4, false},
    {"own limits", QStringLiteral("<font size=40>x</font>"), 30, 10, 30, false},
    {"bare bold is not bold", QStringLiteral("<font bold>x</font>"), 48, 4, 12, false},
    {"bold=0 is bold", QStringLiteral("<font bold=0>x</font>"), 48, 4, 12, true},
    {"size not whole: unformatted", QStringLiteral("<font size=big color=red>x</font>"), 48, 4, 0,
     false},
    {"unknown colour: unformatted", QStringLiteral("<font color=nocolour>x</font>"), 48, 4, 0,
     false},
};

INSTANTIATE_TEST_SUITE_P(Cases, MarkupReaderFormats, ::testing::ValuesIn(kFormats));

TEST(MarkupReader, EscapesNestingBreaksAndReferences) {
    QTextEdit box;
    textWidgetInsertText(&box, QStringLiteral("x<<y>>z"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("x<y>z"));
    ASSERT_EQ(textRuns(box).size(), 1);
    EXPECT_FALSE(textRuns(box)[0].format.hasProperty(QTextFormat::FontPointSize));

    textWidgetInsertText(&box, QStringLiteral("<font color=blue>1<font size=20>2</font>3</font>"));
    auto runs = textRuns(box);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].text, QStringLiteral("123"));
    EXPECT_EQ(runs[0].color(), QStringLiteral("#0000ff"));
    EXPECT_EQ(runs[0].format.fontPointSize(), 12);

    textWidgetInsertText(&box, QStringLiteral("第一行<br>\n第二行<br>"));
    EXPECT_EQ(box.document()->blockCount(), 2);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("第一行\n第二行"));

    textWidgetInsertText(&box, QStringLiteral("&lt;b&gt; &amp; &copy; &zzz;"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("<b> & © &zzz;"));

    // Two equal-looking elements stay two runs.
    textWidgetInsertText(&box, QStringLiteral("<font>a</font><font>b</font>"));
    EXPECT_EQ(textRuns(box).size(), 2);
}

TEST(MarkupReader, EachLinkOpensItsOwnAddress) {
    QStringList opened;
    QTextBrowser box;
    box.resize(400, 200);
    box.show();
    textWidgetInsertText(&box,
                         QStringLiteral("看<a href='http://a.example/x?p=1&amp;q=2'>甲站</a>和"
                                        "<a href=https://b.example/>乙站</a>。"),
                         48, 4, 0, 0, 1, [&opened](const QString &href) { opened << href; });
    auto pointAt = [&box](int position) {
        QTextCursor c(box.document());
        c.setPosition(position);
        const QRect r = box.cursorRect(c);
        return QPoint(r.x() + 4, r.center().y());
    };
    const QPoint first = pointAt(1);  // inside "甲站"
    const QPoint second = pointAt(5); // inside "乙站"
    const QPoint plain = pointAt(0);

    QTest::mouseMove(box.viewport(), first);
    EXPECT_EQ(box.viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(box.viewport(), plain);
    EXPECT_EQ(box.viewport()->cursor().shape(), Qt::IBeamCursor);

    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, first);
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, second);
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, plain);
    EXPECT_EQ(opened, (QStringList{QStringLiteral("http://a.example/x?p=1&q=2"),
                                   QStringLiteral("https://b.example/")}));
    const auto runs = textRuns(box);
    ASSERT_EQ(runs.size(), 5);
    EXPECT_EQ(runs[1].color(), QStringLiteral("#0000ff"));
    EXPECT_TRUE(runs[1].format.fontUnderline());
}

TEST(MarkupReader, LinksWorkInAnEditableBoxThroughTheProcessOpener) {
    QStringList opened;
    const UrlOpener old = setUrlOpener([&opened](const QString &href) { opened << href; });
    QTextEdit box;
    box.resize(400, 200);
    box.show();
    textWidgetInsertText(&box, QStringLiteral("<a href=mailto:x@example.org>写信</a>"), 48, 4, 0, 0,
                         0);
    EXPECT_FALSE(box.isReadOnly());
    QTextCursor c(box.document());
    c.setPosition(1);
    const QPoint p = box.cursorRect(c).center();
    QTest::mouseMove(box.viewport(), p);
    EXPECT_EQ(box.viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, p);
    setUrlOpener(old);
    EXPECT_EQ(opened, QStringList{QStringLiteral("mailto:x@example.org")});
}

// A plain picture of the size in the folder; its path, empty when it could not be written.
QString savedPicture(const QTemporaryDir &dir, QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path =
        dir.filePath(QStringLiteral("%1x%2.png").arg(size.width()).arg(size.height()));
    return picture.save(path) ? path : QString();
}

TEST(MarkupReader, PicturesFitTheirBoxAndMissingOnesLeaveAPlace) {
    QTemporaryDir dir;
    const QString path = savedPicture(dir, QSize(100, 50));
    ASSERT_FALSE(path.isEmpty());
    QTextEdit box;
    const auto images =
        textWidgetInsertText(&box,
                             QStringLiteral("a<img href='%1'>b<img href='%1' width=10 height=10>"
                                            "<img href=nothere.png>c")
                                 .arg(path),
                             48, 4, 48, 48);
    ASSERT_EQ(images.size(), 2);
    EXPECT_EQ(images[0].size(), QSize(48, 24));
    EXPECT_EQ(images[1].size(), QSize(10, 5));
    // The missing picture keeps a place of the default box; the text around it shows.
    int pictures = 0;
    for (const Fragment &f : fragmentsOf(box.document()))
        pictures += f.format.isImageFormat() ? 1 : 0;
    EXPECT_EQ(pictures, 3);
    EXPECT_EQ(box.toPlainText().remove(QChar::ObjectReplacementCharacter), QStringLiteral("abc"));

    // Without a default box the picture keeps its own size.
    const auto own = textWidgetInsertText(&box, QStringLiteral("<img href='%1'>").arg(path));
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own[0].size(), QSize(100, 50));

    // Nor does a missing one vanish without a box: it keeps a small empty place.
    QTextEdit plain;
    EXPECT_TRUE(textWidgetInsertText(&plain, QStringLiteral("x<img href=nothere.png>y")).isEmpty());
    QList<QSize> places;
    for (const Fragment &f : fragmentsOf(plain.document()))
        if (f.format.isImageFormat()) {
            const QTextImageFormat image = f.format.toImageFormat();
            places.append(QSize(qRound(image.width()), qRound(image.height())));
        }
    EXPECT_EQ(places, QList<QSize>({QSize(16, 16)}));
}

TEST(MarkupReader, ATypedPictureSizeIsCappedAtAScreenfulOrSo) {
    QTemporaryDir dir;
    const QString path = savedPicture(dir, QSize(20, 10));
    ASSERT_FALSE(path.isEmpty());
    QTextEdit box;
    const auto images = textWidgetInsertText(
        &box, QStringLiteral("<img href='%1' width=900000 height=900000>").arg(path));
    ASSERT_EQ(images.size(), 1);
    EXPECT_LE(images[0].width(), 4096);
    EXPECT_LE(images[0].height(), 4096);
    EXPECT_EQ(images[0].width(), 2 * images[0].height());
}

void insertStyled(QTextCursor &c, const QString &text, const markup::CharStyle &s) {
    QColor color(s.color);
    c.insertText(text, charFormatFor(s, color.rgb() & 0xFFFFFF));
}

TEST(MarkupWriter, RoundTripsFormattedTextWithTypedMarkup) {
    QTextEdit source;
    QTextCursor c(source.document());
    markup::CharStyle plain;
    markup::CharStyle boldRed;
    boldRed.bold = true;
    boldRed.color = QStringLiteral("#ff0000");
    markup::CharStyle times;
    times.family = QStringLiteral("Times New \"Roman\"");
    times.size = 20;
    times.italic = true;
    times.underline = true;
    c.insertText(QStringLiteral("\n开头<b>&amp;x>"), QTextCharFormat());
    insertStyled(c, QStringLiteral(">粗<<红&lt;\n第二行"), boldRed);
    insertStyled(c, QStringLiteral("<i>"), times);
    insertStyled(c, QStringLiteral("a\"b'c=d"), plain);
    c.insertText(QStringLiteral("\n\n>"), QTextCharFormat());

    const QString written = getFormatText(source.document());
    QTextEdit read;
    textWidgetInsertText(&read, written);
    EXPECT_EQ(read.toPlainText(), source.toPlainText()) << qPrintable(written);
    EXPECT_TRUE(sameFormattedText(source.document(), read.document()));
    EXPECT_EQ(getFormatText(read.document()), written);
}

TEST(MarkupWriter, LineBreaksTakeTheFormatOfTheirLine) {
    QTextEdit box;
    textWidgetInsertText(&box, QStringLiteral("<font color=#ff0000>A</font>\nB"));
    EXPECT_EQ(getFormatText(box.document()), QStringLiteral("<font color=#ff0000 >A\n</font>B"));
    textWidgetInsertText(&box, QStringLiteral("\nabc"));
    EXPECT_EQ(getFormatText(box.document()), QStringLiteral("\nabc"));
}

} // namespace
