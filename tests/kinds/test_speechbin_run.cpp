#include <QtGlobal>

#ifdef Q_OS_LINUX

#include "core/taskstore.h"
#include "engine/dispatcher.h"
#include "engine/scheduler.h"
#include "fakes/fakedrives.h"
#include "fakes/fakehost.h"
#include "fakes/fakespeech.h"
#include "fakes/manualclock.h"
#include "kindrunsupport.h"
#include "kindtestsupport.h"
#include "platform/linux/linuxtrash.h"
#include "support/scopedenv.h"
#include "support/temphome.h"
#include "support/tmpfsfolder.h"
#include "support/waitfor.h"

#include <QDir>
#include <QFile>

#include <chrono>

#include <unistd.h>

using namespace std::chrono_literals;

namespace {

constexpr double FUTURE = 2.0e9;

// Speech and recycle bin tasks stored as the editors store them and run by the scheduler
// through the dispatcher, their outcome read back from the log tables.
class SpeechBinRunTest : public HomeTest {
protected:
    qint64 stored(int kind, const QVariantList &values) {
        qint64 id = 0;
        EXPECT_TRUE(createTask(makeTaskValues(basicValues(kind, FUTURE), values), &id));
        return id;
    }
    void run(qint64 id) { runTaskNow(clock, services, host, id); }
    QList<int> statuses(qint64 id) const { return runStatuses(id); }

    ManualClock clock;
    FakeHost host;
    FakeSpeech speech;
    FakeDrives drives;
    Services services = [this] {
        Services s;
        s.speech = &speech;
        s.drives = &drives;
        s.clock = &clock;
        s.host = &host;
        return s;
    }();
};

TEST_F(SpeechBinRunTest, SpeechTasksSpeakOrSayWhyNot) {
    const QString file = home.file(QStringLiteral("读.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("你好");
    f.close();
    const QString missing = home.file(QStringLiteral("无.txt"));
    const qint64 text = stored(47, {"说\"话\"", "", "3", "70", ""});
    const qint64 fromFile = stored(47, {"", file, "-2", "100", ""});
    const qint64 gone = stored(47, {"", missing, "0", "80", ""});
    const qint64 empty = stored(47, {"", "", "0", "80", ""});
    for (qint64 id : {text, fromFile, gone, empty})
        run(id);
    EXPECT_EQ(speech.calls(),
              QStringList({"speakText 说\"话\" 3 70", "speakFile " + file + " -2 100"}));
    EXPECT_EQ(statuses(text), QList<int>({0}));
    EXPECT_EQ(statuses(fromFile), QList<int>({0}));
    EXPECT_NE(statuses(gone), QList<int>({0}));
    EXPECT_NE(statuses(empty), QList<int>({0}));
    EXPECT_EQ(errorTexts(), QStringList({"【播放语音】文件不存在：" + missing,
                                         QStringLiteral("【播放语音】没有要播放的文本")}));
}

TEST_F(SpeechBinRunTest, BinTasksSkipEmptyPiecesAndReportEveryFailedDrive) {
    drives.driveErrors["/gone"] = QStringLiteral("【清空回收站】驱动器“/gone”未挂载");
    drives.driveErrors["/old"] = QStringLiteral("【清空回收站】驱动器“/old”未挂载");
    const qint64 some = stored(43, {"", "", "", "", "/gone||/data|/old|"});
    const qint64 all = stored(43, {"", "", "", "", "*"});
    const qint64 none = stored(43, {"", "", "", "", "|"});
    for (qint64 id : {some, all, none})
        run(id);
    EXPECT_EQ(drives.calls(), QStringList({"emptyRecycleBin /gone", "emptyRecycleBin /data",
                                           "emptyRecycleBin /old", "emptyAllRecycleBins"}));
    EXPECT_NE(statuses(some), QList<int>({0}));
    EXPECT_EQ(statuses(all), QList<int>({0}));
    EXPECT_NE(statuses(none), QList<int>({0}));
    const QStringList errors = errorTexts();
    ASSERT_EQ(errors.size(), 2) << errors.join(" / ").toStdString();
    EXPECT_EQ(errors[0], "【清空回收站】驱动器“/gone”未挂载\n【清空回收站】驱动器“/old”未挂载");
    EXPECT_TRUE(errors[1].contains("没有驱动器")) << errors[1].toStdString();
}

TEST_F(SpeechBinRunTest, BinTaskEmptiesTheChosenMountAndLogsTheUnmountedOne) {
    TmpfsFolder chosen(1 << 20);
    TmpfsFolder other(1 << 20);
    if (!chosen.mounted() || !other.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here: " << chosen.why().toStdString();
    ScopedEnv env;
    env.set("XDG_DATA_HOME", other.path() + "/data");
    const QString uid = QString::number(::getuid());
    for (const QString &bin : {chosen.path() + "/.Trash-" + uid, other.path() + "/data/Trash"}) {
        QDir().mkpath(bin + "/files");
        QDir().mkpath(bin + "/info");
        QFile a(bin + "/files/a.txt"), ai(bin + "/info/a.txt.trashinfo");
        ASSERT_TRUE(a.open(QIODevice::WriteOnly) && ai.open(QIODevice::WriteOnly));
        a.write("deleted");
        ai.write("[Trash Info]\nPath=/x/a.txt\nDeletionDate=2026-12-24T10:00:00\n");
    }
    LinuxTrash trash;
    services.drives = &trash;
    const QString unmounted = chosen.path() + "/usb";
    QDir().mkpath(unmounted);
    const qint64 id = stored(43, {"", "", "", "", chosen.path() + "|" + unmounted});
    run(id);
    const QString bin = chosen.path() + "/.Trash-" + uid;
    EXPECT_TRUE(QDir(bin + "/files").isEmpty());
    EXPECT_TRUE(QDir(bin + "/info").isEmpty());
    EXPECT_TRUE(QFileInfo::exists(other.path() + "/data/Trash/files/a.txt"));
    EXPECT_TRUE(QFileInfo::exists(other.path() + "/data/Trash/info/a.txt.trashinfo"));
    EXPECT_NE(statuses(id), QList<int>({0}));
    EXPECT_EQ(errorTexts(), QStringList({"【清空回收站】驱动器“" + unmounted + "”未挂载"}));
}

} // namespace

#endif
