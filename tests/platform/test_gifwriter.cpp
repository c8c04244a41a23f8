#include "platform/linux/gifwriter.h"

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

int largestDifference(const QImage &a, const QImage &b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            worst = std::max({worst, qAbs(p.red() - q.red()), qAbs(p.green() - q.green()),
                              qAbs(p.blue() - q.blue())});
        }
    return worst;
}

// A few colours are kept exactly; many are reduced to a palette close to them.
TEST(GifWriter, WritesAGifThatReadsBackAsThePicture) {
    QTemporaryDir dir;
    QImage few(40, 30, QImage::Format_RGB32);
    few.fill(QColor(0, 0, 255));
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 30; ++y)
            few.setPixelColor(x, y, QColor(255, 0, 0));
    QImage many(300, 20, QImage::Format_RGB32);
    for (int x = 0; x < 300; ++x)
        for (int y = 0; y < 20; ++y)
            many.setPixelColor(x, y, QColor(x * 255 / 299, 255 - x * 255 / 299, y * 12));
    const std::pair<const char *, const QImage *> cases[] = {{"few", &few}, {"many", &many}};
    for (const auto &[name, picture] : cases) {
        SCOPED_TRACE(name);
        const QString file = dir.filePath(QString(name) + "截图.gif");
        ASSERT_EQ(gifwriter::write(*picture, file), QString());
        QImageReader reader(file);
        EXPECT_EQ(reader.format(), "gif");
        const QImage back = reader.read();
        ASSERT_EQ(back.size(), picture->size());
        EXPECT_LE(largestDifference(*picture, back), picture == &few ? 0 : 48);
    }
    EXPECT_NE(gifwriter::write(few, dir.filePath("no such folder/a.gif")), QString());
    EXPECT_NE(gifwriter::write(QImage(), dir.filePath("empty.gif")), QString());
}

} // namespace
