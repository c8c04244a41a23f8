#include "core/taskstore.h"
#include "engine/dispatcher.h"
#include "engine/scheduler.h"
#include "fakes/fakecommandrunner.h"
#include "fakes/fakedesktopset.h"
#include "fakes/manualclock.h"
#include "kinds/frame/kindeditors.h"
#include "kinds/values/valueseditor.h"
#include "kindrunsupport.h"
#include "kindtestsupport.h"
#include "platform/linux/linuxcommandrunner.h"
#include "platform/linux/linuxsound.h"
#include "sandboxes.h"
#include "support/temphome.h"
#include "valuestesthelpers.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>

#include <chrono>
#include <functional>

using namespace std::chrono_literals;

namespace {

constexpr double FUTURE = 2.0e9;

// Each task is made through its kind editor, as the task editor opens it, and then run by the
// scheduler through the dispatcher.
class ValuesRunTest : public HomeTest {
protected:
    qint64 create(int kind, const std::function<void(standardSetup2 &)> &configure,
                  const QString &beep = QString()) {
        TaskValues basic = basicValues(kind, FUTURE);
        basic[TV_BEEP] = beep;
        std::unique_ptr<KindEditorFrame> editor =
            makeKindEditor(KindEditorContext{nullptr, 0, basic, 8, services});
        auto *values = dynamic_cast<standardSetup2 *>(editor.get());
        EXPECT_TRUE(values) << "kind " << kind << " has no single-value editor";
        if (!values)
            return 0;
        driveModal(*values, [&] {
            configure(*values);
            values->okButton()->click();
        });
        EXPECT_TRUE(values->isSuccess());
        return values->createdId();
    }

    qint64 stored(int kind, const QString &command) {
        qint64 id = 0;
        EXPECT_TRUE(
            createTask(makeTaskValues(basicValues(kind, FUTURE),
                                      {command, QString(), QString(), QString(), QString()}),
                       &id));
        return id;
    }

    // Runs the task now and waits for it, keeping the event loop going for the clipboard.
    void run(qint64 id) { runTaskNow(clock, services, host, id); }

    QList<int> statuses(qint64 id) const { return runStatuses(id); }

    ManualClock clock;
    FakeDesktopSet desktop;
    FakeCommandRunner runner;
    ClipboardHost host;
    Services services = desktop.services({.runner = &runner, .host = &host});
};

} // namespace

TEST_F(ValuesRunTest, VolumeTaskSetsThePrivateSink) {
    PulseSandbox pulse;
    if (!pulse.ok())
        GTEST_SKIP() << pulse.why().toStdString();
    ScopedEnv env;
    pulse.pointClientsAt(env);
    LinuxCommandRunner realRunner;
    LinuxSound realSound(realRunner);
    services.runner = &realRunner;
    services.sound = &realSound;

    const qint64 id = create(4, [](standardSetup2 &e) {
        e.leftScale()->setValue(30);
        e.rightScale()->setValue(70);
    });
    run(id);
    const QString volume =
        pulse.pactl({QStringLiteral("get-sink-volume"), QStringLiteral("@DEFAULT_SINK@")});
    EXPECT_TRUE(volume.contains(QStringLiteral("front-left: 19660 /  30%")) &&
                volume.contains(QStringLiteral("front-right: 45874 /  70%")))
        << volume.toStdString();
    EXPECT_EQ(statuses(id), QList<int>({0}));
    EXPECT_TRUE(errorTexts().isEmpty());
}

TEST_F(ValuesRunTest, BeepTaskSoundsAfterItsOwnBeforeBeep) {
    const qint64 id = create(
        12,
        [](standardSetup2 &e) {
            e.frequencyBox()->setValue(1200);
            e.durationBox()->setValue(300);
        },
        QStringLiteral("800|200"));
    run(id);
    EXPECT_EQ(desktop.calls(), QStringList({"beep 800 200", "beepAndWait 1200 300"}));
    EXPECT_EQ(statuses(id), QList<int>({0}));
}

// The player fails as paplay does without a sound server: the run is a failed one.
TEST_F(ValuesRunTest, BeepTaskThatCannotSoundIsAFailedRun) {
    StubTools tools({QStringLiteral("paplay")});
    ScopedEnv env;
    env.set("PATH", tools.dir());
    ProcessRun refused;
    refused.started = refused.finished = true;
    refused.exitCode = 1;
    refused.output = "Connection failure: Connection refused\npa_context_connect() failed\n";
    runner.scriptRun(tools.path(QStringLiteral("paplay")), refused);
    LinuxSound sound(runner);
    services.sound = &sound;

    const qint64 id = stored(12, QStringLiteral("800|50"));
    run(id);
    EXPECT_EQ(statuses(id), QList<int>({1}));
    const QStringList errors = errorTexts();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("【播放蜂鸣声】无法连接声音服务")))
        << errors[0].toStdString();
    EXPECT_FALSE(errors[0].contains(QLatin1Char('\n'))) << errors[0].toStdString();
}

// A link that could not be handed over is a failed run, not a silent success.
TEST_F(ValuesRunTest, LinkTaskOpensTheCleanedLinkAndFailsWhenItCannot) {
    const qint64 id = create(14, [](standardSetup2 &e) {
        e.textBox()->setPlainText(QStringLiteral("https://www.example.com/\nlong/path\n"));
    });
    run(id);
    EXPECT_EQ(desktop.calls(), QStringList({"openLink https://www.example.com/long/path"}));
    desktop.setError(QStringLiteral("【打开链接】未找到 xdg-open 命令，请安装 xdg-utils 软件包"));
    run(id);
    EXPECT_EQ(statuses(id), QList<int>({0, 1}));
    EXPECT_EQ(errorTexts(),
              QStringList({"【打开链接】未找到 xdg-open 命令，请安装 xdg-utils 软件包"}));
}

TEST_F(ValuesRunTest, CopyTaskLeavesTheTextOnTheClipboard) {
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    const QString text = QStringLiteral("粘贴用的文本\n第二行 ✓");
    const qint64 id = create(21, [&](standardSetup2 &e) { e.textBox()->setPlainText(text); });
    run(id);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    EXPECT_EQ(statuses(id), QList<int>({0}));

    RefusingHost refusing;
    services.host = &refusing;
    run(id);
    EXPECT_EQ(statuses(id), QList<int>({0, 1}));
    EXPECT_EQ(errorTexts(), QStringList({"文本中存在不支持的编码，无法复制到剪切板"}));
}

TEST_F(ValuesRunTest, BatchTaskRunsItsLinesThroughTheShell) {
    QTemporaryDir dir;
    LinuxCommandRunner realRunner;
    services.runner = &realRunner;
    const QString lines = QStringLiteral("echo a > '%1/a.txt'\n\n   \necho b > '%1/b.txt'\n"
                                         "test -d '%1' && touch '%1/c.txt'")
                              .arg(dir.path());
    const qint64 id = create(24, [&](standardSetup2 &e) { e.textBox()->setPlainText(lines); });
    EXPECT_EQ(readTask(id)->command, lines);
    run(id);
    ASSERT_TRUE(waitFor([&] { return QDir(dir.path()).entryList(QDir::Files).size() == 3; }))
        << QDir(dir.path()).entryList(QDir::Files).join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(fileBytes(dir.filePath(QStringLiteral("b.txt"))), "b\n");
    EXPECT_EQ(statuses(id), QList<int>({0}));
}

// Each line that ends with a status other than 0 leaves an error row naming it; a line that
// starts with "-" is run; lines that cannot start (a NUL, longer than an argument may be) fail
// the run, each named.
TEST_F(ValuesRunTest, BatchLinesThatFailAreLoggedAndThoseThatCannotStartFailTheRun) {
    QTemporaryDir dir;
    QFile mark(dir.filePath(QStringLiteral("-mark")));
    ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
    mark.write("#!/bin/sh\necho ran > \"$1\"\n");
    mark.close();
    mark.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ScopedEnv env;
    env.set("PATH", dir.path() + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    LinuxCommandRunner realRunner;
    services.runner = &realRunner;
    const QString ran = dir.filePath(QStringLiteral("ran.txt"));
    const QString withNul =
        QStringLiteral("echo a") + QChar(0) + QStringLiteral("; touch '%1/nul'").arg(dir.path());
    const QString tooLong = QStringLiteral("echo ") + QString(300000, QLatin1Char('x'));
    const QString lines =
        QStringLiteral("-mark '%1'\nexit 3\nno-such-program-of-vellorin\ntrue\n").arg(ran) +
        withNul + QLatin1Char('\n') + tooLong;
    const qint64 id = stored(24, lines);
    ASSERT_EQ(readTask(id)->command, lines);

    run(id);
    ASSERT_TRUE(waitFor([] { return errorTexts().size() >= 3; }))
        << errorTexts().join('\n').toStdString();
    EXPECT_EQ(fileBytes(ran), "ran\n");
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nul"))));
    EXPECT_EQ(statuses(id), QList<int>({1}));
    QStringList errors = errorTexts();
    errors.sort();
    ASSERT_EQ(errors.size(), 3) << errors.join('\n').toStdString();
    EXPECT_EQ(errors[0], QStringLiteral("【批量运行命令】命令“exit 3”结束，退出码 3"));
    EXPECT_EQ(errors[1],
              QStringLiteral("【批量运行命令】命令“no-such-program-of-vellorin”结束，退出码 127"));
    EXPECT_TRUE(errors[2].startsWith(
        QStringLiteral("【批量运行命令】命令无法启动：第5行“echo a\\0; touch")))
        << errors[2].toStdString();
    EXPECT_TRUE(errors[2].contains(QStringLiteral("；第6行“echo xxx")))
        << errors[2].left(300).toStdString();
    const DbRows rows = getDatabFromSQL(
        QStringLiteral("SELECT task_id, task_type, name FROM err_logs"), {}, DB_LOGS);
    for (const DbRow &row : rows.rows) {
        EXPECT_EQ(row.value(0).toLongLong(), id);
        EXPECT_EQ(row.value(1).toInt(), 24);
        EXPECT_EQ(row.value(2).toString(), QStringLiteral("任务"));
    }
}

TEST_F(ValuesRunTest, BrightnessTaskSetsTheLevel) {
    const qint64 id = create(39, [](standardSetup2 &e) { e.brightnessScale()->setValue(40); });
    run(id);
    EXPECT_EQ(desktop.calls(), QStringList({"setBrightness 40"}));
    // A failure of the effect is the run's failure, logged with its text.
    desktop.setError(QStringLiteral("nircmd.exe 未找到，请下载后放入程序目录！"));
    run(id);
    EXPECT_EQ(statuses(id), QList<int>({0, 1}));
    EXPECT_EQ(errorTexts(), QStringList({"nircmd.exe 未找到，请下载后放入程序目录！"}));
}

// Rows with values the editor would never write: the run fails with a logged text and the
// effect is not attempted.
TEST_F(ValuesRunTest, MalformedStoredValuesFailTheRunWithoutEffect) {
    const struct {
        int kind;
        QString command;
    } cases[] = {{4, QStringLiteral("abc")},  {4, QStringLiteral("50")},
                 {4, QStringLiteral("50|x")}, {12, QStringLiteral("800")},
                 {12, QStringLiteral("|")},   {39, QStringLiteral("亮")}};
    int failures = 0;
    for (const auto &c : cases) {
        const qint64 id = stored(c.kind, c.command);
        run(id);
        EXPECT_EQ(statuses(id), QList<int>({1})) << c.kind << " " << c.command.toStdString();
        ++failures;
        const QStringList errors = errorTexts();
        ASSERT_EQ(errors.size(), failures);
        EXPECT_TRUE(errors.last().startsWith(QStringLiteral("【"))) << errors.last().toStdString();
        EXPECT_TRUE(errors.last().contains(QStringLiteral("任务数据有误")));
    }
    EXPECT_TRUE(desktop.calls().isEmpty());
}
