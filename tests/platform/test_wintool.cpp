// Windows console commands whose exit status says they failed are failures with what they
// printed, never a success; checked through the recording runner.
#include "fakes/fakecommandrunner.h"
#include "platform/windows/winnetwork.h"
#include "platform/windows/winprocesses.h"
#include "platform/windows/winservices.h"
#include "platform/windows/winsession.h"
#include "support/qstringprint.h"

#include <gtest/gtest.h>

namespace {

ProcessRun exited(int code, const QByteArray &output = {}) {
    ProcessRun run;
    run.started = run.finished = true;
    run.exitCode = code;
    run.output = output;
    return run;
}

// GB2312, as a Chinese console prints it.
const QByteArray NETSH_NOT_ADMIN = QByteArray::fromHex(
    "d6b4d0d0b4cbb2d9d7f7d0e8d2aacce1c9fd28d2d4b9dcc0edd4b1c9edb7ddd4cbd0d029a1a30d0a");
const QByteArray TASKKILL_DENIED("ERROR: The process \"x.exe\" with PID 42 could not be "
                                 "terminated.\r\nReason: Access is denied.\r\n");

TEST(WinTool, RefusalsAreFailuresWithWhatTheToolPrinted) {
    struct Case {
        const char *what;
        QString program;
        ProcessRun run;
        std::function<QString(FakeCommandRunner &)> call;
        QString error;
    };
    const Case cases[] = {
        {"netsh without administrator rights", "netsh", exited(1, NETSH_NOT_ADMIN),
         [](FakeCommandRunner &r) { return WinNetwork(r).setEnabled("以太网", false); },
         "netsh 执行失败（退出码 1）：执行此操作需要提升"},
        {"netsh that succeeds", "netsh", exited(0),
         [](FakeCommandRunner &r) { return WinNetwork(r).setEnabled("以太网", true); }, ""},
        {"taskkill refused", "taskkill", exited(1, TASKKILL_DENIED),
         [](FakeCommandRunner &r) { return WinProcesses(r, {}).endByPid("42", false); },
         "【结束进程】taskkill 执行失败（退出码 1）：ERROR: The process \"x.exe\" with PID 42 "
         "could not be terminated. / Reason: Access is denied."},
        {"taskkill by name finding none", "taskkill", exited(128),
         [](FakeCommandRunner &r) { return WinProcesses(r, {}).endByName("x.exe", true); }, ""},
        {"taskkill by id finding none", "taskkill", exited(128),
         [](FakeCommandRunner &r) { return WinProcesses(r, {}).endByPid("42", true); },
         "【结束进程】taskkill 执行失败（退出码 128）"},
        {"shutdown refused", "shutdown", exited(5, "Access is denied.(5)\r\n"),
         [](FakeCommandRunner &r) { return WinSession(r).endSession(SessionEnd::Restart); },
         "shutdown 执行失败（退出码 5）：Access is denied.(5)"},
        {"sc list refused", "sc", exited(5, "[SC] OpenSCManager 失败 5:\r\n\r\n拒绝访问。\r\n"),
         [](FakeCommandRunner &r) { return WinServices(r).list().error; },
         "无法读取服务状态：sc 执行失败（退出码 5）：[SC] OpenSCManager 失败 5: / 拒绝访问。"},
        {"a tool that could not start", "netsh", ProcessRun{},
         [](FakeCommandRunner &r) { return WinNetwork(r).setEnabled("x", true); },
         "无法启动 netsh"},
    };
    for (const Case &c : cases) {
        FakeCommandRunner runner;
        runner.scriptRun(c.program, c.run);
        const QString error = c.call(runner);
        if (c.error.isEmpty())
            EXPECT_EQ(error, QString()) << c.what;
        else
            EXPECT_TRUE(error.startsWith(c.error)) << c.what << ": " << error.toStdString();
    }
}

} // namespace
