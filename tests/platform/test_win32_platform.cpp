// The Win32 side run for real: the registry, cmd, processes, the hotkey and DPAPI.
#include "platform/hotkeycombo.h"
#include "platform/windows/dpapisecrets.h"
#include "platform/windows/nircmd.h"
#include "platform/windows/win32registry.h"
#include "platform/windows/winautostart.h"
#include "platform/windows/wincommandrunner.h"
#include "platform/windows/windrives.h"
#include "platform/windows/winhotkey.h"
#include "platform/windows/winlauncher.h"
#include "platform/windows/winprocesses.h"
#include "platform/windows/winsession.h"
#include "platform/windows/winsound.h"
#include "platform/windows/winwaketimer.h"
#include "support/temphome.h"
#include "support/waitfor.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <utility>
#include <thread>

namespace {

QString helper() {
    return QDir::toNativeSeparators(
        QFileInfo(QStringLiteral(VELLORIN_WIN_HELPER)).absoluteFilePath());
}

// A handle that can be waited on, opened while the process still runs.
struct ProcessHandle {
    explicit ProcessHandle(qint64 pid)
        : handle(OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid))) {}
    ~ProcessHandle() {
        if (handle)
            CloseHandle(handle);
    }
    ProcessHandle(const ProcessHandle &) = delete;
    ProcessHandle &operator=(const ProcessHandle &) = delete;
    bool ended(DWORD waitMs) const {
        return handle && WaitForSingleObject(handle, waitMs) == WAIT_OBJECT_0;
    }
    HANDLE handle;
};

// Reads both ids the helper's "tree" writes once its child runs.
std::pair<qint64, qint64> treeIds(const QString &file) {
    if (!waitFor([&] { return QFileInfo::exists(file); }))
        return {0, 0};
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {0, 0};
    const QList<QByteArray> both = f.readAll().trimmed().split(' ');
    return both.size() == 2 ? std::pair(both[0].toLongLong(), both[1].toLongLong())
                            : std::pair<qint64, qint64>(0, 0);
}

TEST(Win32Autostart, TheQuotedPathIsWrittenReadAndRemovedUnderTheMachineRunKey) {
    Win32Registry registry;
    WindowsAutostart autostart(registry);
    const QString name = QStringLiteral("VellorinTest%1").arg(QCoreApplication::applicationPid());
    const QString exe = QStringLiteral("C:\\Program Files\\Vellorin 测试\\vellorin.exe");

    ASSERT_TRUE(autostart.setRegistered(name, exe));
    QString error;
    const auto stored = registry.read(RegRoot::LocalMachine, STR_AUTORUN_KEY, name, &error);
    ASSERT_TRUE(stored.has_value()) << error.toStdString();
    EXPECT_EQ(stored->toString(), "\"" + exe + "\"");
    EXPECT_TRUE(autostart.isRegistered(name, exe));
    EXPECT_TRUE(autostart.isRegistered(name, "C:/Program Files/Vellorin 测试/vellorin.exe"));
    EXPECT_FALSE(autostart.isRegistered(name, "D:\\vellorin.exe"));

    ASSERT_TRUE(autostart.removeRegistered(name));
    EXPECT_FALSE(registry.read(RegRoot::LocalMachine, STR_AUTORUN_KEY, name, &error).has_value());
    EXPECT_EQ(error, QString());
    EXPECT_FALSE(autostart.isRegistered(name, exe));
    EXPECT_TRUE(autostart.removeRegistered(name)) << "removing twice is fine";
}

// Bytes written into a file and printed by cmd's type come back decoded.
TEST(Win32Console, LinesRunThroughCmdAndTheirOutputIsDecoded) {
    QTemporaryDir dir;
    struct Case {
        const char *name;
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {"gb2312", QByteArray("\xC4\xE3\xBA\xC3 ok"), QStringLiteral("你好 ok")},
        {"utf8", QByteArray("\xE4\xB8\xAD\xE6\x96\x87"), QStringLiteral("中文")},
    };
    WinCommandRunner runner;
    for (const Case &c : cases) {
        QFile f(dir.filePath(QString::fromLatin1(c.name) + ".txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        const ConsoleOutput out =
            runner.runConsole("type \"" + QDir::toNativeSeparators(f.fileName()) + "\"");
        EXPECT_TRUE(out.started) << c.name;
        EXPECT_FALSE(out.idleEnded) << c.name;
        EXPECT_EQ(out.text.trimmed(), c.text) << c.name;
    }
    // /s keeps the line's own quotes and operators as typed.
    const ConsoleOutput out = runner.runConsole("echo \"a  b\"& echo c");
    EXPECT_EQ(out.text, "\"a  b\"\r\nc\r\n");
}

TEST(Win32Console, AQuietLineIsEndedWithItsChildrenAfterTheIdleLimit) {
    WinCommandRunner runner(1000);
    const ConsoleOutput out = runner.runConsole("\"" + helper() + "\" quiet");
    EXPECT_TRUE(out.started);
    EXPECT_TRUE(out.idleEnded);
    const QString printed = out.text.trimmed();
    ASSERT_TRUE(printed.startsWith("pid ")) << printed.toStdString();
    // The helper runs under cmd: it went with it.
    ProcessHandle child(printed.mid(4).toLongLong());
    EXPECT_TRUE(!child.handle || child.ended(WAIT_LIMIT_MS));
}

int threadsOfThisProcess() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return -1;
    int count = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        count += entry.th32OwnerProcessID == GetCurrentProcessId() ? 1 : 0;
    CloseHandle(snapshot);
    return count;
}

// Lines run through cmd in jobs watched by one completion port: each reports its own end, and
// many at once cost no thread each.
TEST(Win32Console, WatchedLinesReportTheirEndsThroughOneReaper) {
    WinCommandRunner runner;
    struct Case {
        QString line;
        int status;
    };
    const Case cases[] = {
        {"exit 0", 0}, {"exit 7", 7}, {"no-such-program-of-vellorin 2>NUL", 9009}};
    for (const Case &c : cases) {
        std::atomic<int> status = 1000;
        ASSERT_EQ(runner.startShellDetached(c.line, [&status](int s) { status = s; }), QString());
        EXPECT_TRUE(waitFor([&] { return status != 1000; })) << c.line.toStdString();
        EXPECT_EQ(status, c.status) << c.line.toStdString();
    }
    EXPECT_EQ(runner.startShellDetached(QString("echo a") + QChar(0) + "b"),
              QStringLiteral("命令含有空字符"));

    QTemporaryDir dir;
    const QString gate = QDir::toNativeSeparators(dir.filePath("go"));
    const int before = threadsOfThisProcess();
    std::atomic<int> ended = 0;
    constexpr int LINES = 32;
    for (int i = 0; i < LINES; ++i)
        ASSERT_EQ(runner.startShellDetached("\"" + helper() + "\" waitfile \"" + gate + "\"",
                                            [&](int s) { ended += s == 0 ? 1 : 1000; }),
                  QString());
    EXPECT_LE(threadsOfThisProcess(), before + 2);
    QFile(gate).open(QIODevice::WriteOnly);
    EXPECT_TRUE(waitFor([&] { return ended == LINES; })) << ended;
}

class Win32ProcessTree : public ::testing::TestWithParam<bool> {};

// The runner's end of a process takes its children along only when asked to.
TEST_P(Win32ProcessTree, EndsTheProcessAndWithTreeItsChild) {
    const bool withTree = GetParam();
    QTemporaryDir dir;
    const QString ids = dir.filePath("ids.txt");
    WinCommandRunner runner;
    qint64 pid = 0;
    ASSERT_TRUE(runner.startDetached(helper(), {"tree", QDir::toNativeSeparators(ids)}, &pid));
    const auto [parentId, childId] = treeIds(ids);
    ASSERT_EQ(parentId, pid);
    ProcessHandle parent(pid);
    ProcessHandle child(childId);
    ASSERT_TRUE(parent.handle && child.handle);

    EXPECT_TRUE(runner.endProcess(pid, withTree));
    EXPECT_TRUE(parent.ended(WAIT_LIMIT_MS));
    if (withTree) {
        EXPECT_TRUE(child.ended(WAIT_LIMIT_MS));
    } else {
        EXPECT_FALSE(child.ended(0));
        TerminateProcess(child.handle, 0);
    }
    EXPECT_FALSE(runner.endProcess(QCoreApplication::applicationPid(), true));
}

INSTANTIATE_TEST_SUITE_P(Ways, Win32ProcessTree, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "tree" : "alone"; });

// A timed program is ended at its limit with every process it started.
TEST(Win32Launcher, ATimedProgramEndsAtItsLimitWithItsChildren) {
    QTemporaryDir dir;
    const QString ids = QDir::toNativeSeparators(dir.filePath("ids.txt"));
    WinCommandRunner runner;
    WinLauncher launcher(runner);
    // The run waits out its limit on a thread of its own while this one watches the helper. The
    // limit is the time the helper is given to start its child: a loaded machine may take
    // seconds, and a helper ended before it writes its ids shows nothing.
    TimedRunOutcome out;
    std::thread run([&] {
        out = launcher.runTimed({"\"" + helper() + "\" tree \"" + ids + "\"", QString()},
                                WAIT_LIMIT_MS);
    });
    const auto [parentId, childId] = treeIds(ids);
    ProcessHandle child(childId);
    run.join();
    EXPECT_EQ(out.error, QString());
    EXPECT_TRUE(out.endedAtTimeLimit);
    ASSERT_NE(parentId, 0) << "the helper never wrote its ids";
    EXPECT_EQ(parentId, out.pid);
    EXPECT_TRUE(!child.handle || child.ended(WAIT_LIMIT_MS));
}

// A program path is started as it is; the command line is then only what the user reads.
TEST(Win32Launcher, AProgramPathIsStartedWithoutItsDisplayedLine) {
    WinCommandRunner runner;
    WinLauncher launcher(runner);
    const TimedRunOutcome out = launcher.runTimed({"我的 程序", helper()}, WAIT_LIMIT_MS);
    EXPECT_EQ(out.error, QString());
    EXPECT_GT(out.pid, 0);
    EXPECT_FALSE(out.endedAtTimeLimit);
    const TimedRunOutcome missing =
        launcher.runTimed({"x", QDir::toNativeSeparators(QDir::currentPath() + "/none.exe")}, 1000);
    EXPECT_TRUE(missing.error.startsWith("无法启动程序：")) << missing.error.toStdString();
}

TEST(Win32Processes, APathOfARunningProcessAndTheDrives) {
    EXPECT_EQ(
        QDir::fromNativeSeparators(win32ProcessPath(QCoreApplication::applicationPid())).toLower(),
        QCoreApplication::applicationFilePath().toLower());
    EXPECT_EQ(win32ProcessPath(0), QString());

    const QList<WinDriveInfo> drives = queryWinDrives();
    const auto c = std::find_if(drives.begin(), drives.end(),
                                [](const WinDriveInfo &d) { return d.root == "C:\\"; });
    ASSERT_NE(c, drives.end());
    EXPECT_EQ(c->driveType, static_cast<unsigned>(DRIVE_FIXED));
    EXPECT_TRUE(c->haveSpace);
    EXPECT_GT(c->totalBytes, 0u);
    EXPECT_LE(c->freeBytes, c->totalBytes);
}

// What another program holding or wanting ctrl+alt+d does, from a thread of its own (hotkeys
// belong to the thread that registers them); Win32 only, no Qt.
class OtherHolder {
public:
    // Takes the keys and keeps them until release().
    bool take() {
        m_thread = std::thread([this] {
            const bool took = RegisterHotKey(nullptr, 1, MOD_CONTROL | MOD_ALT | MOD_NOREPEAT, 'D');
            m_took.set_value(took);
            m_release.get_future().wait();
            if (took)
                UnregisterHotKey(nullptr, 1);
        });
        return m_took.get_future().get();
    }
    void release() {
        m_release.set_value();
        m_thread.join();
    }

private:
    std::thread m_thread;
    std::promise<bool> m_took;
    std::promise<void> m_release;
};

bool otherCanTake() {
    OtherHolder other;
    const bool took = other.take();
    other.release();
    return took;
}

TEST(Win32Hotkey, IsTakenFromOthersUntilReleasedAndPressesReachTheCall) {
    const QString combo = QStringLiteral("ctrl+alt+d");
    WinHotkey hotkey;
    int presses = 0;
    {
        OtherHolder other;
        ASSERT_TRUE(other.take());
        EXPECT_FALSE(hotkey.registerHotkey(combo, [&] { ++presses; }));
        EXPECT_EQ(hotkey.failureText(), hotkeyTakenText(combo));
        other.release();
    }
    ASSERT_TRUE(hotkey.registerHotkey(combo, [&] { ++presses; }))
        << hotkey.failureText().toStdString();
    EXPECT_EQ(hotkey.failureText(), QString());
    EXPECT_FALSE(otherCanTake());

    // Pressed down in order and let go in reverse.
    INPUT keys[6]{};
    const WORD order[3] = {VK_CONTROL, VK_MENU, 'D'};
    for (int i = 0; i < 3; ++i) {
        keys[i].type = keys[5 - i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = keys[5 - i].ki.wVk = order[i];
        keys[5 - i].ki.dwFlags = KEYEVENTF_KEYUP;
    }
    ASSERT_EQ(SendInput(6, keys, sizeof(INPUT)), 6u);
    EXPECT_TRUE(waitFor([&] { return presses == 1; }));

    hotkey.unregisterHotkey();
    EXPECT_TRUE(otherCanTake());
}

TEST(Win32Secrets, MailCodesRoundTripThroughDpapiAndTamperingFails) {
    DpapiSecrets secrets;
    for (const QString &code :
         {QStringLiteral("abcd efgh 1234"), QStringLiteral("授权码-ß"), QString()}) {
        const SecretResult sealed = secrets.protect(code);
        ASSERT_TRUE(sealed.ok) << sealed.error.toStdString();
        EXPECT_TRUE(sealed.text.startsWith("dpapi1:"));
        if (!code.isEmpty()) {
            EXPECT_FALSE(sealed.text.contains(code));
        }
        const SecretResult opened = secrets.unprotect(sealed.text);
        ASSERT_TRUE(opened.ok) << opened.error.toStdString();
        EXPECT_EQ(opened.text, code);
    }
    QByteArray blob = QByteArray::fromBase64(secrets.protect("abcd").text.mid(7).toLatin1());
    blob[blob.size() - 1] = static_cast<char>(blob.back() ^ 0x5A);
    const SecretResult tampered =
        secrets.unprotect("dpapi1:" + QString::fromLatin1(blob.toBase64()));
    EXPECT_FALSE(tampered.ok);
    EXPECT_EQ(tampered.text, QString());
    EXPECT_EQ(tampered.error, QStringLiteral("授权码无法解密，请重新输入授权码"));
}

// Without nircmd.exe in the program folder the real runner cannot start it, and each effect
// says so.
TEST(Win32Nircmd, AMissingUtilityIsReportedAndNothingStarts) {
    TempHome home;
    WinCommandRunner runner;
    EXPECT_FALSE(QFileInfo::exists(home.file("nircmd.exe")));
    EXPECT_FALSE(runNircmdCommand(runner, "mutesysvolume 1", true));
    WinSound sound(runner);
    WinSession session(runner);
    EXPECT_EQ(sound.setSystemMute(true),
              QStringLiteral("nircmd.exe 未找到，请下载后放入程序目录！"));
    EXPECT_EQ(session.lockWorkstation(), STR_NIRCMD_MISSING);
}

} // namespace

TEST(Win32WakeTimer, IsSetWithResumeForTheWallTimeAndCleared) {
    WinWakeTimer timer;
    const double due = QDateTime::currentMSecsSinceEpoch() / 1000.0 + 3600;
    ASSERT_EQ(timer.set(0, due), QString());
    EXPECT_TRUE(timer.resumeTaken()) << "the system refused resume";
    if (const std::optional<qint64> left = timer.remaining100ns()) {
        // An hour ahead, in 100 ns units, read back where the system tells it.
        EXPECT_NEAR(double(*left), 3600e7, 60e7);
    } else {
        std::printf("the remaining time of the timer cannot be read back here\n");
    }
    timer.clear();
    EXPECT_FALSE(timer.remaining100ns().has_value());
    EXPECT_FALSE(timer.resumeTaken());
}
