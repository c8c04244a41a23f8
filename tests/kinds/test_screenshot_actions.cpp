// Screenshot tasks with a recording grabber in a temporary folder: the numbered file each shot
// reserves, what the grabber is asked for, and the errors of bad values as log rows.

#include "core/catalogue.h"
#include "core/taskstore.h"
#include "engine/dispatcher.h"
#include "engine/scheduler.h"
#include "fakes/fakehost.h"
#include "fakes/fakewindows.h"
#include "fakes/manualclock.h"
#include "kinds/screenshot/screenshotactions.h"
#include "kindtestsupport.h"
#include "support/temphome.h"
#include "support/tmpfsfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

namespace {

void touch(const QString &path, const QByteArray &content = QByteArray()) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(content);
}

struct NumberCase {
    QStringList existing;
    QString pattern;
    QString reserved;
};

TEST(ScreenshotFile, TheFirstFreeNumberIsTakenAndCreated) {
    const NumberCase cases[] = {
        {{}, "截图#.png", "截图1.png"},
        {{"截图1.png", "截图3.png"}, "截图#.png", "截图2.png"},
        {{"x1.bmp", "x2.bmp"}, "x#.bmp", "x3.bmp"},
        // Without "#" the number goes before the extension.
        {{"shot1.jpg"}, "shot.jpg", "shot2.jpg"},
        // The suffix ends at a second "#".
        {{}, "a#.gif#old", "a1.gif"},
        // Another name with the same number is no obstacle.
        {{"截图1.jpg"}, "截图#.png", "截图1.png"},
    };
    for (const NumberCase &c : cases) {
        QTemporaryDir dir;
        for (const QString &e : c.existing)
            touch(dir.filePath(e), "keep");
        QString error;
        const QString got = reserveShotFile(dir.filePath(c.pattern), &error);
        EXPECT_EQ(got, dir.filePath(c.reserved)) << c.pattern.toStdString();
        EXPECT_EQ(error, QString());
        EXPECT_TRUE(QFileInfo(got).isFile());
        for (const QString &e : c.existing) {
            QFile f(dir.filePath(e));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), "keep") << e.toStdString();
        }
    }
}

// Shot after shot in one folder: gaps among the earlier shots are filled in order, names made
// meanwhile by someone else are stepped over, other names and leading zeros take no number, and
// a folder cleared of its shots starts again from 1.
TEST(ScreenshotFile, LaterShotsTakeTheNextFreeNumbersAndNeverATakenOne) {
    QTemporaryDir dir;
    for (const char *name : {"截图1.png", "截图3.png", "截图4.png", "截图7.png", "截图08.png",
                             "截图9.jpg", "截图11.png"})
        touch(dir.filePath(name), "keep");
    QDir(dir.path()).mkdir(QStringLiteral("截图10.png")); // a folder takes its name too
    const auto next = [&] {
        QString error;
        const QString got = reserveShotFile(dir.filePath("截图#.png"), &error);
        EXPECT_EQ(error, QString());
        return QFileInfo(got).fileName();
    };
    QStringList got;
    for (int i = 0; i < 4; ++i)
        got << next();
    EXPECT_EQ(got, QStringList({"截图2.png", "截图5.png", "截图6.png", "截图8.png"}));
    touch(dir.filePath("截图9.png"), "other");
    touch(dir.filePath("截图12.png"), "other");
    got.clear();
    for (int i = 0; i < 2; ++i)
        got << next();
    EXPECT_EQ(got, QStringList({"截图13.png", "截图14.png"}));
    {
        QFile keep(dir.filePath("截图12.png"));
        ASSERT_TRUE(keep.open(QIODevice::ReadOnly));
        EXPECT_EQ(keep.readAll(), "other");
    }

    for (const QString &name : QDir(dir.path()).entryList({"截图*.png"}, QDir::Files))
        ASSERT_TRUE(QFile::remove(dir.filePath(name)));
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("截图10.png")));
    EXPECT_EQ(next(), QStringLiteral("截图1.png"));
}

struct RequestCase {
    int mode;
    bool toFile;
    QRect given;
    ShotArea area;
    QRect region;
};

TEST(ScreenshotAction, TheGrabberGetsTheAreaAndTheReservedFile) {
    const RequestCase cases[] = {
        {0, true, QRect(), ShotArea::Region, QRect()},
        {0, true, QRect(10, 20, 300, 200), ShotArea::Region, QRect(10, 20, 300, 200)},
        // A region needs both a width and a height.
        {0, false, QRect(10, 20, 0, 200), ShotArea::Region, QRect()},
        {1, true, QRect(10, 20, 300, 200), ShotArea::AllScreens, QRect()},
        {2, false, QRect(), ShotArea::ActiveWindow, QRect()},
    };
    for (const RequestCase &c : cases) {
        QTemporaryDir dir;
        FakeScreenGrabber grabber;
        Services services;
        services.screenshots = &grabber;
        const QString path = c.toFile ? dir.filePath("截图#.png") : QString();
        const ActionResult r = screenshotImage(services, c.mode, path, c.given.x(), c.given.y(),
                                               c.given.width(), c.given.height());
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        ASSERT_EQ(grabber.requests().size(), 1);
        const ShotRequest got = grabber.requests().first();
        EXPECT_EQ(got.area, c.area) << c.mode;
        EXPECT_EQ(got.region, c.region) << c.mode;
        EXPECT_EQ(got.path, c.toFile ? dir.filePath("截图1.png") : QString());
    }
}

TEST(ScreenshotAction, AFailedShotLeavesNoEmptyFileBehind) {
    QTemporaryDir dir;
    FakeScreenGrabber grabber;
    grabber.setError(QStringLiteral("【屏幕截图】截图区域超出屏幕范围（屏幕 800×600）"));
    Services services;
    services.screenshots = &grabber;
    const ActionResult r =
        screenshotImage(services, 0, dir.filePath("截图#.png"), 700, 500, 300, 300);
    EXPECT_EQ(r.error, QStringLiteral("【屏幕截图】截图区域超出屏幕范围（屏幕 800×600）"));
    EXPECT_EQ(grabber.requests().size(), 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
    // The number of the failed shot is free again.
    grabber.setError(QString());
    EXPECT_TRUE(screenshotImage(services, 0, dir.filePath("截图#.png"), 0, 0, 0, 0).ok());
    EXPECT_EQ(grabber.requests().last().path, dir.filePath("截图1.png"));
}

TEST(ScreenshotAction, AFolderNobodyMayWriteGivesAnErrorText) {
    TmpfsFolder folder(1 << 20);
    if (!folder.mounted())
        GTEST_SKIP() << folder.why().toStdString();
    ASSERT_TRUE(folder.setReadOnly(true));
    FakeScreenGrabber grabber;
    Services services;
    services.screenshots = &grabber;
    const ActionResult r = screenshotImage(services, 0, folder.file("截图#.png"), 0, 0, 0, 0);
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("【屏幕截图】无法在保存位置创建文件：")))
        << r.error.toStdString();
    EXPECT_EQ(grabber.requests().size(), 0);
}

class ScreenshotRunTest : public HomeTest {
protected:
    ManualClock clock;
    FakeHost host;
    FakeScreenGrabber grabber;
    Services services;
    std::unique_ptr<Dispatcher> dispatcher;
    std::unique_ptr<Scheduler> scheduler;

    void SetUp() override {
        services.screenshots = &grabber;
        services.clock = &clock;
        services.host = &host;
        dispatcher = std::make_unique<Dispatcher>(services);
        scheduler = std::make_unique<Scheduler>(clock, *dispatcher, host);
    }
    void TearDown() override { scheduler->shutdown(); }
    // command, parameter1, parameter2.
    void addTask(double startIn, const QStringList &kindValues) {
        TaskValues values = basicValues(kinds::Screenshot, clock.wallNow() + startIn);
        for (const QString &v : kindValues)
            values.append(v);
        while (values.size() < TV_COUNT)
            values.append(QString());
        EXPECT_TRUE(createTask(values));
    }
};

TEST_F(ScreenshotRunTest, BadValuesGiveAClearErrorRowAndTakeNoShot) {
    QTemporaryDir dir;
    const QString gone = dir.filePath("gone");
    struct Bad {
        QStringList values;
        QString error;
    };
    const Bad cases[] = {
        {{gone + "/截图#.png", "0"},
         "【屏幕截图】保存位置不存在：" + QDir::toNativeSeparators(gone)},
        {{dir.filePath("截图#.tiff"), "0"}, "【屏幕截图】不支持的图片格式：.tiff"},
        {{dir.filePath("截图#"), "1"}, "【屏幕截图】不支持的图片格式："},
        {{"", "3"}, "【屏幕截图】无效的截图模式：3"},
    };
    for (int i = 0; i < int(std::size(cases)); ++i)
        addTask(10.0 * (i + 1), cases[i].values);
    // One good task last: its row is the only one without an error.
    addTask(10.0 * (std::size(cases) + 1), {dir.filePath("截图#.png"), "0", "1|2|30|40"});
    EXPECT_GT(scheduler->startRunTask().count, 0);
    QStringList errors;
    for (const Bad &c : cases) {
        clock.advance(10);
        ASSERT_TRUE(scheduler->waitSettled(std::chrono::seconds(30)));
        errors.append(c.error);
        EXPECT_EQ(errorTexts(), errors);
    }
    EXPECT_EQ(grabber.requests().size(), 0);
    clock.advance(10);
    ASSERT_TRUE(scheduler->waitSettled(std::chrono::seconds(30)));
    ASSERT_EQ(grabber.requests().size(), 1);
    EXPECT_EQ(grabber.requests().first().region, QRect(1, 2, 30, 40));
    QList<int> statuses;
    for (const LogRow &r : runLogs())
        statuses.append(r.status);
    EXPECT_EQ(statuses, QList<int>({1, 1, 1, 1, 0}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"截图1.png"}));
}

} // namespace
