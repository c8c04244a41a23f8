#include "fakes/fakecommandrunner.h"
#include "platform/windows/wincmd.h"
#include "platform/windows/winprocesses.h"

#include <gtest/gtest.h>

namespace {

// What tasklist /V /FO LIST printed on a Chinese Windows, as the console's GB2312 bytes: a
// leading blank line, padded labels, a doubled blank line, a title "暂缺" (none), a block
// without the usual fields, a memory line without a value and a last block cut off inside
// its PID label.
const QByteArray FIXTURE_TASKLIST =
    "\r\n"
    "\xd3\xb3\xcf\xf1\xc3\xfb\xb3\xc6:     System Idle Process\r\n"
    "PID:          0\r\n"
    "\xbb\xe1\xbb\xb0\xc3\xfb      : Services\r\n"
    "\xbb\xe1\xbb\xb0#   :     0\r\n"
    "\xc4\xda\xb4\xe6\xca\xb9\xd3\xc3 :    8 K\r\n"
    "\xd7\xb4\xcc\xac  :       Unknown\r\n"
    "\xd3\xc3\xbb\xa7\xc3\xfb   :    NT AUTHORITY\\SYSTEM\r\n"
    "CPU \xca\xb1\xbc\xe4:     152:03:11\r\n"
    "\xb4\xb0\xbf\xda\xb1\xea\xcc\xe2    : \xd4\xdd\xc8\xb1\r\n"
    "\r\n"
    "\xd3\xb3\xcf\xf1\xc3\xfb\xb3\xc6:     notepad.exe\r\n"
    "PID:          5588\r\n"
    "\xbb\xe1\xbb\xb0\xc3\xfb      : Console\r\n"
    "\xbb\xe1\xbb\xb0#   :     1\r\n"
    "\xc4\xda\xb4\xe6\xca\xb9\xd3\xc3 :    12,345 K\r\n"
    "\xd7\xb4\xcc\xac  :       Running\r\n"
    "\xd3\xc3\xbb\xa7\xc3\xfb   :    DESKTOP-7\\\xd5\xc5\xc8\xfd\r\n"
    "CPU \xca\xb1\xbc\xe4:     0:00:01\r\n"
    "\xb4\xb0\xbf\xda\xb1\xea\xcc\xe2    : \xce\xde\xb1\xea\xcc\xe2 - \xbc\xc7\xca\xc2\xb1\xbe\r\n"
    "\r\n"
    "\r\n"
    "\xd3\xb3\xcf\xf1\xc3\xfb\xb3\xc6:     \xce\xa2\xd0\xc5.exe\r\n"
    "PID:          10240\r\n"
    "\xbb\xe1\xbb\xb0\xc3\xfb      : Console\r\n"
    "\xbb\xe1\xbb\xb0#   :     1\r\n"
    "\xc4\xda\xb4\xe6\xca\xb9\xd3\xc3 :    1,234,567 K\r\n"
    "\xd7\xb4\xcc\xac  :       Running\r\n"
    "\xd3\xc3\xbb\xa7\xc3\xfb   :    DESKTOP-7\\\xd5\xc5\xc8\xfd\r\n"
    "CPU \xca\xb1\xbc\xe4:     0:01:30\r\n"
    "\xb4\xb0\xbf\xda\xb1\xea\xcc\xe2    : \xce\xa2\xd0\xc5\r\n"
    "\r\n"
    "\xd3\xb3\xcf\xf1\xc3\xfb\xb3\xc6:     QQ\xd2\xf4\xc0\xd6.exe\r\n"
    "PID:          7310\r\n"
    "\xbb\xe1\xbb\xb0\xc3\xfb      : Console\r\n"
    "\xc4\xda\xb4\xe6\xca\xb9\xd3\xc3 :    9,000 K\r\n"
    "\xb4\xb0\xbf\xda\xb1\xea\xcc\xe2    : \xd4\xdd\xc8\xb1\r\n"
    "\r\n"
    "\xd3\xb3\xcf\xf1\xc3\xfb\xb3\xc6:     chrome.exe\r\n"
    "PID:          4410\r\n"
    "\xc4\xda\xb4\xe6\xca\xb9\xd3\xc3 :\r\n"
    "\r\n"
    "\xd3\xb3\xcf\xf1\xc3\xfb\xb3\xc6:     explorer.exe\r\n"
    "PI";

struct ParseCase {
    const char *what;
    QString text;
    QList<ProcessRecord> records;
};

ProcessRecord rec(const QString &name, const QString &pid, const QString &title, qint64 kb) {
    return {name, pid, title, kb, QString()};
}

} // namespace

TEST(WinProcesses, TasklistOutputGivesTheRecordsInItsOrder) {
    const QString chinese = decodeWindowsConsole(FIXTURE_TASKLIST);
    const ParseCase cases[] = {
        {"GB2312 output of a Chinese console",
         chinese,
         {rec("System Idle Process", "0", "", 8),
          rec("notepad.exe", "5588", "无标题 - 记事本", 12345),
          rec("微信.exe", "10240", "微信", 1234567), rec("QQ音乐.exe", "7310", "", 9000),
          rec("chrome.exe", "4410", "", 0)}},
        {"empty output", QString(), {}},
        {"only blank lines", QStringLiteral("\r\n\r\n\n"), {}},
        {"a value glued to its colon is no field",
         QStringLiteral("映像名称:a.exe\nPID:          5\n\n映像名称:     b.exe\nPID:1\n"),
         {}},
        {"labels of another language",
         QStringLiteral("Image Name:   notepad.exe\nPID:          12\nMem Usage:    1,024 K\n"),
         {}},
        {"the first of repeated labels wins",
         QStringLiteral("映像名称: a.exe\n映像名称: b.exe\nPID: 7\n内存使用: 2,048 K\n"),
         {rec("a.exe", "7", "", 2048)}},
    };
    for (const ParseCase &c : cases)
        EXPECT_EQ(parseTasklist(c.text), c.records) << c.what;
}

TEST(WinProcesses, CommandsAreArgumentListsWithTheNameAsOneArgument) {
    struct Case {
        QString name, pid;
        bool tree;
        QStringList arguments;
    } cases[] = {
        {"notepad.exe", "", false, {"/f", "/im", "notepad.exe"}},
        {"My App.exe", "", true, {"/f", "/im", "My App.exe", "/T"}},
        {"a\" & del x.exe", "", false, {"/f", "/im", "a\" & del x.exe"}},
        {"", "5588", false, {"/f", "/pid", "5588"}},
        {"", "5588", true, {"/f", "/pid", "5588", "/T"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(taskkillArguments(c.name, c.pid, c.tree), c.arguments) << c.name.toStdString();
    EXPECT_EQ(tasklistArguments(), (QStringList{"/V", "/FO", "LIST"}));
    EXPECT_EQ(tasklistArguments("42"), (QStringList{"/V", "/FO", "LIST", "/FI", "PID eq 42"}));
}

TEST(WinProcesses, ListsFindsAndEndsThroughTheRunner) {
    FakeCommandRunner runner;
    ProcessRun listing;
    listing.started = listing.finished = true;
    listing.exitCode = 0;
    listing.output = FIXTURE_TASKLIST;
    runner.scriptRun(STR_TASKLIST_PROGRAM, listing);
    WinProcesses processes(runner, [](qint64 pid) {
        return pid == 5588 ? QStringLiteral("C:\\Windows\\notepad.exe") : QString();
    });

    EXPECT_EQ(processes.list().size(), 5);
    ASSERT_TRUE(processes.find("10240").has_value());
    EXPECT_EQ(processes.find("10240")->imageName, "微信.exe");
    EXPECT_FALSE(processes.find("99").has_value());
    // Not digits: asked nothing.
    const qsizetype before = runner.calls().size();
    EXPECT_FALSE(processes.find("1 & x").has_value());
    EXPECT_EQ(runner.calls().size(), before);
    EXPECT_EQ(processes.executablePath("5588"), "C:\\Windows\\notepad.exe");
    EXPECT_EQ(processes.executablePath("x"), "");
    EXPECT_TRUE(processes.systemNames().contains("explorer.exe"));

    runner.clear();
    EXPECT_EQ(processes.endByName("My App.exe", true), "");
    EXPECT_EQ(processes.endByPid("5588", false), "");
    EXPECT_FALSE(processes.endByPid("55 88", false).isEmpty());
    const QList<FakeCommandRunner::Call> calls = runner.calls();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].program, "taskkill");
    EXPECT_EQ(calls[0].arguments, (QStringList{"/f", "/im", "My App.exe", "/T"}));
    EXPECT_EQ(calls[1].arguments, (QStringList{"/f", "/pid", "5588"}));
    for (const auto &c : calls)
        EXPECT_EQ(c.way, FakeCommandRunner::Way::Waited);
}
