#include "widgets/imageload.h"

#include "core/programfolder.h"

#include <QApplication>
#include <QFile>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {

// A private program folder with an images folder the test may write into.
class ImageHome : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkdir(QStringLiteral("images"));
        programfolder::setFolders(dir.path(), dir.path());
    }
    void TearDown() override { programfolder::setFolders(QString(), QString()); }
    QString imagesFile(const QString &name) const {
        return QDir(dir.path()).filePath(QStringLiteral("images/") + name);
    }
    QTemporaryDir dir;
};

TEST(Lanczos, ConstantPictureStaysConstant) {
    QImage img(37, 23, QImage::Format_ARGB32);
    img.fill(qRgba(128, 64, 200, 255));
    const QImage out = fitImage(img, 10, 10);
    ASSERT_EQ(out.size(), QSize(10, 6));
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            ASSERT_EQ(out.pixel(x, y), qRgba(128, 64, 200, 255)) << x << "," << y;
}

TEST(Lanczos, EnlargingShowsTheNegativeLobes) {
    // One bright pixel on grey: a Lanczos kernel dips below the grey beside the peak, which
    // no bilinear or box filter does.
    QImage img(5, 5, QImage::Format_RGB32);
    img.fill(qRgb(128, 128, 128));
    img.setPixel(2, 2, qRgb(255, 255, 255));
    const QImage out = fitImage(img, 20, 20);
    ASSERT_EQ(out.size(), QSize(20, 20));
    int darkest = 255;
    int brightest = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            darkest = std::min(darkest, qRed(out.pixel(x, y)));
            brightest = std::max(brightest, qRed(out.pixel(x, y)));
        }
    EXPECT_LT(darkest, 122);
    EXPECT_GT(brightest, 240);
    // Symmetric input, symmetric output.
    EXPECT_EQ(out.pixel(5, 9), out.pixel(14, 10));
}

TEST(Lanczos, TransparentPixelsLendNoColour) {
    QImage img(40, 20, QImage::Format_ARGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            img.setPixel(x, y, x < 20 ? qRgba(0, 0, 255, 255) : qRgba(255, 0, 0, 0));
    const QImage out = fitImage(img, 20, 20).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(out.size(), QSize(20, 10));
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            ASSERT_EQ(qRed(out.pixel(x, y)), 0) << x << "," << y;
    EXPECT_EQ(qAlpha(out.pixel(2, 5)), 255);
    EXPECT_EQ(qAlpha(out.pixel(17, 5)), 0);
}

TEST_F(ImageHome, LoadsByPathOrFromTheImagesFolderIntoTheBox) {
    QImage wide(400, 200, QImage::Format_RGB32);
    wide.fill(Qt::green);
    const QString path = QDir(dir.path()).filePath(QStringLiteral("wide.png"));
    ASSERT_TRUE(wide.save(path));
    ASSERT_TRUE(wide.save(imagesFile(QStringLiteral("named.png"))));

    EXPECT_EQ(loadImage(path, 20, 20).size(), QSize(20, 10));
    EXPECT_EQ(loadImageRaw(QStringLiteral("named.png"), 20, 20).size(), QSize(20, 10));
    EXPECT_EQ(loadImageRaw(QStringLiteral("named.png")).size(), QSize(400, 200));

    QImage small(10, 10, QImage::Format_RGB32);
    small.fill(Qt::blue);
    ASSERT_TRUE(small.save(imagesFile(QStringLiteral("small.png"))));
    EXPECT_EQ(loadImageRaw(QStringLiteral("small.png"), 20, 20).size(), QSize(20, 20));
}

TEST_F(ImageHome, MissingPictureGivesNoneAndNoWindow) {
    const int windows = static_cast<int>(QApplication::topLevelWidgets().size());
    EXPECT_TRUE(loadImage(QStringLiteral("nothere.png"), 20, 20).isNull());
    EXPECT_TRUE(loadImageRaw(QStringLiteral("nothere.png")).isNull());
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
}

// A picture so thin that its fitted height rounds to nothing is none, and the log says why.
TEST_F(ImageHome, AFitThatLeavesNoPixelIsNoneAndSaysSo) {
    QImage thin(1000, 1, QImage::Format_RGB32);
    thin.fill(Qt::red);
    ASSERT_TRUE(thin.save(imagesFile(QStringLiteral("thin.png"))));
    EXPECT_TRUE(loadImageRaw(QStringLiteral("thin.png"), 20, 20).isNull());
    QFile log(QDir(dir.path()).filePath(QStringLiteral("diag.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        QString::fromUtf8(log.readAll()).contains(QStringLiteral("1000×1 fitted into 20×20")));
}

TEST(ConcatenateImages, SideBySideAndBelowOnBlackWithoutAlpha) {
    QImage red(2, 2, QImage::Format_ARGB32);
    red.fill(qRgba(255, 0, 0, 255));
    QImage green(3, 1, QImage::Format_ARGB32);
    green.fill(qRgba(0, 255, 0, 255));

    const QImage side = concatenate_images(red, green, 0);
    ASSERT_EQ(side.size(), QSize(5, 2));
    EXPECT_FALSE(side.hasAlphaChannel());
    EXPECT_EQ(side.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(side.pixel(4, 0), qRgb(0, 255, 0));
    EXPECT_EQ(side.pixel(4, 1), qRgb(0, 0, 0));

    const QImage below = concatenate_images(red, green, 1);
    ASSERT_EQ(below.size(), QSize(2, 3));
    EXPECT_EQ(below.pixel(0, 2), qRgb(0, 255, 0));
    EXPECT_EQ(below.pixel(1, 0), qRgb(255, 0, 0));
}

} // namespace

namespace {

#ifndef Q_OS_WIN
TEST_F(ImageHome, PipesAndFoldersAreNoPictures) {
    // Opening a pipe nobody writes to would block the window for good.
    const QString fifo = imagesFile(QStringLiteral("pipe.png"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_TRUE(loadImageRaw(QStringLiteral("pipe.png")).isNull());
    EXPECT_TRUE(loadImageRaw(fifo, 10, 10).isNull());
    EXPECT_TRUE(loadImageRaw(dir.path()).isNull());
    EXPECT_TRUE(loadImageRaw(QString()).isNull());
}

#endif

} // namespace

// The suffix is only the first guess: a picture under another format's name, or under none,
// is still read.
TEST_F(ImageHome, APictureIsReadWhateverItsSuffixSays) {
    QImage red(12, 6, QImage::Format_RGB32);
    red.fill(Qt::red);
    for (const char *name : {"right.png", "png.jpg", "png.ico", "nosuffix", "PNG.PNG"}) {
        ASSERT_TRUE(red.save(imagesFile(QString::fromLatin1(name)), "PNG"));
        const QImage read = loadImageRaw(QString::fromLatin1(name));
        EXPECT_EQ(read.size(), QSize(12, 6)) << name;
        EXPECT_EQ(read.pixelColor(3, 3), QColor(Qt::red)) << name;
    }
    QFile text(imagesFile(QStringLiteral("text.png")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    EXPECT_TRUE(loadImageRaw(QStringLiteral("text.png")).isNull());
}

// Read ahead on a thread, the pictures are what a direct read gives; one not asked for is read
// when taken.
TEST_F(ImageHome, PreloadedPicturesAreTheOnesReadDirectly) {
    QImage wide(40, 20, QImage::Format_RGB32);
    wide.fill(Qt::green);
    ASSERT_TRUE(wide.save(imagesFile(QStringLiteral("a.png"))));
    QImage tall(10, 30, QImage::Format_RGB32);
    tall.fill(Qt::blue);
    ASSERT_TRUE(tall.save(imagesFile(QStringLiteral("b.png"))));

    ImagePreload preload({QStringLiteral("a.png"), QStringLiteral("missing.png")});
    EXPECT_EQ(preload.take(QStringLiteral("a.png")), loadImageRaw(QStringLiteral("a.png")));
    EXPECT_TRUE(preload.take(QStringLiteral("missing.png")).isNull());
    EXPECT_EQ(preload.take(QStringLiteral("b.png")).size(), QSize(10, 30));
}
