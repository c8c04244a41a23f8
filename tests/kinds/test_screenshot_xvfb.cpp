// Screenshots on a display of the test's own with openbox, taken by a helper process whose Qt
// runs on that display: sizes and pixels of the three modes, twenty shots at once, the
// clipboard, and the shots the screen or the format refuse.

#include "support/waitfor.h"
#include "support/xvfbdisplay.h"
#include "xwindowprobe.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QColor RED(255, 0, 0);
const QColor BLUE(0, 0, 255);

class ScreenshotXvfb : public ::testing::Test {
protected:
    XvfbDisplay x{QSize(800, 600)};
    std::unique_ptr<QProcess> wm;
    std::unique_ptr<ColourWindow> window;
    QTemporaryDir dir;

    void SetUp() override {
        if (!x.ok())
            GTEST_SKIP() << x.why().toStdString();
        QString why;
        wm = x.startWindowManager(&why);
        if (!wm)
            GTEST_SKIP() << why.toStdString();
        window = std::make_unique<ColourWindow>(x);
        ASSERT_TRUE(window->ok()) << window->why().toStdString();
        XWindowProbe probe(x.display());
        // The active-window shot needs the window manager to have given it the focus.
        ASSERT_TRUE(waitFor([&] { return probe.activeWindow() == window->window(); }));
        // Shots are compared with what the screen shows, so they start once it shows the square.
        const QPoint square = window->origin() + QPoint(30, 30);
        ASSERT_TRUE(waitFor([&] { return probe.screenPixel(square) == 0x0000FF; }))
            << "the screen never showed the blue square; it shows " << probe.screenPixel(square);
    }
    void TearDown() override {
        window.reset();
        XvfbDisplay::end(wm.get());
    }

    // Starts the helper; its results once it has shot.
    std::unique_ptr<QProcess> shoot(int mode, const QString &path, QRect region, int count,
                                    QStringList *results) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = x.environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        p->setProcessEnvironment(env);
        p->setStandardErrorFile(QProcess::nullDevice());
        p->start(QStringLiteral(VELLORIN_SHOT_HELPER),
                 {QString::number(mode), path, QString::number(region.x()),
                  QString::number(region.y()), QString::number(region.width()),
                  QString::number(region.height()), QString::number(count)});
        for (QString line = readLineOf(*p); !line.isEmpty(); line = readLineOf(*p)) {
            if (line == QLatin1String("done"))
                return p;
            results->append(line);
        }
        results->append(QStringLiteral("(the helper stopped)"));
        return p;
    }
    QStringList shootAndEnd(int mode, const QString &path, QRect region = QRect(), int count = 1) {
        QStringList results;
        std::unique_ptr<QProcess> p = shoot(mode, path, region, count, &results);
        p->closeWriteChannel();
        XvfbDisplay::end(p.get());
        return results;
    }
};

struct ShotCase {
    int mode;
    QRect region; // relative to the window's origin
    QSize size;
    QPoint blue; // relative to the picture; red at redAt
    QPoint red;
    bool picturesAreScreen;
};

TEST_F(ScreenshotXvfb, EachModeHasTheRightSizeAndPixels) {
    const QPoint o = window->origin();
    const ShotCase cases[] = {
        {0, QRect(), QSize(800, 600), o + QPoint(30, 30), o + QPoint(150, 100), true},
        {1, QRect(), QSize(800, 600), o + QPoint(30, 30), o + QPoint(150, 100), true},
        {0, QRect(10, 10, 100, 80), QSize(100, 80), QPoint(20, 20), QPoint(90, 70), false},
        {2, QRect(), QSize(200, 150), QPoint(30, 30), QPoint(150, 100), false},
    };
    int n = 0;
    for (const ShotCase &c : cases) {
        const QRect region = c.region.isNull() ? QRect() : c.region.translated(o);
        EXPECT_EQ(shootAndEnd(c.mode, dir.filePath("截图#.png"), region),
                  QStringList({"result ok"}))
            << c.mode;
        const QImage picture(dir.filePath(QStringLiteral("截图%1.png").arg(++n)));
        EXPECT_EQ(picture.size(), c.size) << c.mode;
        EXPECT_EQ(picture.pixelColor(c.blue), BLUE) << c.mode;
        EXPECT_EQ(picture.pixelColor(c.red), RED) << c.mode;
        if (c.picturesAreScreen) {
            EXPECT_NE(picture.pixelColor(o + QPoint(250, 100)), RED) << "right of the window";
        }
    }
}

TEST_F(ScreenshotXvfb, TwentyShotsAtOnceGiveTwentyFilesAndOverwriteNothing) {
    {
        QFile kept(dir.filePath("截图3.png"));
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write("keep");
    }
    EXPECT_EQ(shootAndEnd(0, dir.filePath("截图#.png"), QRect(), 20),
              QStringList(20, QStringLiteral("result ok")));
    QStringList expected;
    for (int i = 1; i <= 21; ++i)
        expected.append(QStringLiteral("截图%1.png").arg(i));
    QStringList files = QDir(dir.path()).entryList(QDir::Files);
    std::sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    EXPECT_EQ(files, expected);
    for (const QString &f : files) {
        if (f == QStringLiteral("截图3.png")) {
            QFile kept(dir.filePath(f));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), "keep");
        } else {
            EXPECT_EQ(QImage(dir.filePath(f)).size(), QSize(800, 600)) << f.toStdString();
        }
    }
}

// Each format the editor offers is written in that format, with the window's colours.
TEST_F(ScreenshotXvfb, EveryOfferedFormatIsWrittenInItsFormat) {
    const QRect region(window->origin(), QSize(200, 150));
    for (const char *format : {"gif", "png", "jpg", "bmp"}) {
        SCOPED_TRACE(format);
        const QString pattern = QStringLiteral("格式#.") + format;
        EXPECT_EQ(shootAndEnd(0, dir.filePath(pattern), region), QStringList({"result ok"}));
        const QString file = dir.filePath(QStringLiteral("格式1.") + format);
        QImageReader reader(file);
        EXPECT_EQ(reader.format(), QByteArray(format == QByteArray("jpg") ? "jpeg" : format));
        const QImage picture = reader.read();
        ASSERT_EQ(picture.size(), QSize(200, 150));
        // JPEG is lossy; the others keep the window's few colours exactly.
        const int slack = format == QByteArray("jpg") ? 48 : 0;
        const auto near = [slack](const QColor &a, const QColor &b) {
            return qAbs(a.red() - b.red()) <= slack && qAbs(a.green() - b.green()) <= slack &&
                   qAbs(a.blue() - b.blue()) <= slack;
        };
        EXPECT_TRUE(near(picture.pixelColor(30, 30), BLUE))
            << picture.pixelColor(30, 30).name().toStdString();
        EXPECT_TRUE(near(picture.pixelColor(150, 100), RED))
            << picture.pixelColor(150, 100).name().toStdString();
        QFile::remove(file);
    }
}

TEST_F(ScreenshotXvfb, TheClipboardHoldsThePicture) {
    QStringList results;
    const QRect region(window->origin(), QSize(200, 150));
    std::unique_ptr<QProcess> helper = shoot(0, QString(), region, 1, &results);
    EXPECT_EQ(results, QStringList({"result ok"}));
    XWindowProbe probe(x.display());
    const QImage picture = QImage::fromData(probe.clipboard("image/png"), "PNG");
    EXPECT_EQ(picture.size(), QSize(200, 150));
    EXPECT_EQ(picture.pixelColor(30, 30), BLUE);
    EXPECT_EQ(picture.pixelColor(150, 100), RED);
    helper->closeWriteChannel();
    EXPECT_TRUE(helper->waitForFinished(WAIT_LIMIT_MS));
}

TEST_F(ScreenshotXvfb, RefusedShotsGiveAnErrorTextAndLeaveNoFile) {
    struct Bad {
        QString pattern;
        QRect region;
        QString error;
    };
    const Bad cases[] = {
        {"截图#.png", QRect(700, 500, 300, 300),
         "【屏幕截图】截图区域超出屏幕范围（屏幕 800×600）"},
        {"截图#.png", QRect(-10, 0, 50, 50), "【屏幕截图】截图区域超出屏幕范围（屏幕 800×600）"},
        {"截图#.tga", QRect(), "【屏幕截图】不支持的图片格式：.tga"},
    };
    for (const Bad &c : cases) {
        EXPECT_EQ(shootAndEnd(0, dir.filePath(c.pattern), c.region),
                  QStringList({"result " + c.error}));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }
}

} // namespace
