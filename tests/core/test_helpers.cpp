#include "core/helpers.h"
#include "support/temphome.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <unicode/ucnv.h>

namespace {

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

QByteArray toGbk(const QString &text) {
    UErrorCode status = U_ZERO_ERROR;
    QByteArray out(text.size() * 4 + 8, '\0');
    const QByteArray utf8 = text.toUtf8();
    const int32_t n = ucnv_convert("GBK", "UTF-8", out.data(), out.size(), utf8.constData(),
                                   utf8.size(), &status);
    out.resize(n);
    return out;
}

} // namespace

TEST(TimeHelpers, FormatsAndParses) {
    const QDateTime dt(QDate(2024, 3, 6), QTime(9, 5, 0));
    const double t = dt.toSecsSinceEpoch();
    EXPECT_EQ(getDatetime_string(t), "2024-03-06 09:05:00");
    EXPECT_EQ(getDatetime_string(t, 1), "2024-03-06");
    EXPECT_EQ(getDatetime_string(t, 2), "09:05:00");
    EXPECT_EQ(parseDatetime("2024-03-06 09:05:00").value(), t);
    EXPECT_FALSE(parseDatetime("2024-02-30 09:05:00").has_value());
    EXPECT_FALSE(parseDatetime("2024-03-06 25:05:00").has_value());
    EXPECT_FALSE(parseDatetime("tomorrow").has_value());
}

TEST(TimeHelpers, SecondsIntoFields) {
    EXPECT_EQ(getTimeFromSeconds(3), "00:00:03");
    EXPECT_EQ(getTimeFromSeconds(90000), "25:00:00");
    EXPECT_EQ(getTimeFromSecondsParts(3661), (std::array<qint64, 3>{1, 1, 1}));
}

TEST(TimeHelpers, DurationPicksLargestExactUnit) {
    struct Case {
        qint64 seconds;
        std::optional<qint64> amount;
        int unit;
    };
    const Case cases[] = {{0, std::nullopt, 3}, {7200, 2, 1},   {5400, 90, 2},
                          {86401, 86401, 3},    {172800, 2, 0}, {59, 59, 3}};
    for (const Case &c : cases) {
        const DurationDisplay d = splitDuration(c.seconds);
        EXPECT_EQ(d.amount, c.amount) << c.seconds;
        EXPECT_EQ(d.unitIndex, c.unit) << c.seconds;
    }
}

TEST(TextHelpers, DisplayWidth) {
    EXPECT_EQ(getTextRealLen(QStringLiteral("ab中")), 4);
    EXPECT_EQ(getTextRealLen(QStringLiteral("a\nb")), 4);
    EXPECT_EQ(getTextRealLen(QString()), 0);
}

TEST(TextHelpers, DeleteHtmlTag) {
    EXPECT_EQ(deleteHtmlTag("<font color=red>A</font>\nB"), "AB");
    EXPECT_EQ(deleteHtmlTag("<font color=red>A</font>\nB", 1), "A\nB");
    EXPECT_EQ(deleteHtmlTag("a<>b &amp;"), "a<>b &amp;");
}

TEST(TextHelpers, HotkeyDisplay) {
    EXPECT_EQ(hotkeyText("ctrl+alt+d"), QStringLiteral("Ctrl + Alt +   D"));
    EXPECT_EQ(hotkeyText("shift+F12"), QStringLiteral("Shift +   F12"));
    EXPECT_EQ(hotkeyText("ctrl+spc"), QStringLiteral("Ctrl +   空格"));
}

TEST(FileHelpers, SizesAndExtensions) {
    QTemporaryDir dir;
    const QString f = writeFile(dir, "b.TXT", QByteArray(1536, 'a'));
    EXPECT_EQ(getFilesize_auto(QString(), 1023), "1023 B");
    EXPECT_EQ(getFilesize_auto(QString(), 1024), "1.000 KB");
    EXPECT_EQ(getFilesize_auto(QString(), 1572864), "1.500 MB");
    EXPECT_EQ(getFilesize_auto(QString(), 512), "512 B");
    EXPECT_EQ(getFilesize_auto(f), "1.500 KB");
    const SizeParts p = getFilesizeAutoParts(QString(), 3LL * 1073741824LL);
    EXPECT_EQ(p.unit, "GB");
    EXPECT_DOUBLE_EQ(p.value, 3.0);
    EXPECT_DOUBLE_EQ(getFilesize(f), 1536);
    EXPECT_DOUBLE_EQ(getFilesize(f, 1), 1.5);
    EXPECT_EQ(getFileExtension(f), "txt");
    EXPECT_EQ(getFileExtension(f, 1), ".txt");
    EXPECT_EQ(getFileExtension(dir.filePath("noext")), "");
    EXPECT_EQ(getFileExtension(dir.path()), "");
    EXPECT_EQ(unifyPathSeparator("a/b\\c"), "a\\b\\c");
    EXPECT_EQ(unifyPathSeparator("a/b\\c", 1), "a/b/c");
}

TEST(FileHelpers, GbkFileThroughDetector) {
    QTemporaryDir dir;
    const QString text =
        QStringLiteral("欢迎使用本软件，这是一个中文文本文件。\r\n第二行内容在这里，"
                       "请仔细阅读说明书。\r\n");
    const QString path = writeFile(dir, "gbk.txt", toGbk(text));
    EXPECT_TRUE(detectFileCode(path).startsWith("GB", Qt::CaseInsensitive))
        << detectFileCode(path).toStdString();
    EXPECT_EQ(
        getTextfileContent(path),
        QStringLiteral("欢迎使用本软件，这是一个中文文本文件。\n第二行内容在这里，请仔细阅读说"
                       "明书。\n"));
}

TEST(FileHelpers, MismatchedBytesFallBackToUtf8Dropping) {
    QTemporaryDir dir;
    QByteArray bytes = QStringLiteral("第一行正常的中文内容，足够让检测器认出编码。\n").toUtf8();
    bytes += QByteArray("bad\xff\xfe line\n");
    const QString path = writeFile(dir, "mixed.txt", bytes);
    const QString out = getTextfileContent(path);
    EXPECT_TRUE(out.startsWith(QStringLiteral("第一行正常的中文内容"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("bad line"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QChar(0xFFFD)));
}

TEST(ImageHelpers, FitIntoBox) {
    struct Case {
        double w, h, lw, lh;
        int ow, oh;
    };
    const Case cases[] = {
        {400, 200, 20, 20, 20, 10},
        {10, 10, 20, 20, 20, 20},
        {20, 20, 20, 20, 20, 20},
        {200, 400, 20, 20, 10, 20},
        {10, 20, 48, 48, 24, 48},
        {30, 10, 48, 48, 48, 16},
        {20, 10, 20, 48, 20, 10},
        {64, 48, 32, 32, 32, 24},
        // Rounded once at the end: 6 × 20 / 19 = 6.3; rounding the scale first gives 7 or 12.
        {19, 6, 20, 20, 20, 6},
    };
    for (const Case &c : cases) {
        const auto s = getRealSizeScale(c.w, c.h, c.lw, c.lh);
        EXPECT_EQ(s[0], c.ow) << c.w << "x" << c.h << " in " << c.lw << "x" << c.lh;
        EXPECT_EQ(s[1], c.oh) << c.w << "x" << c.h << " in " << c.lw << "x" << c.lh;
    }
    EXPECT_EQ(getOtherSize(400, 200, 100), 50);
    EXPECT_EQ(getOtherSize(400, 200, 0, 25), 50);
    EXPECT_DOUBLE_EQ(getOtherSize(3, 2, 1, 0, false), 2.0 / 3.0);
    EXPECT_EQ(getOtherSize(3, 2, 1), 1); // 0.667 rounds to 1
}
