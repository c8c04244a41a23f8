#include "fakes/fakecommandrunner.h"
#include "platform/windows/wincmd.h"
#include "platform/windows/winservices.h"
#include "support/qstringprint.h"

#include <gtest/gtest.h>

namespace {

// What sc printed on a Chinese Windows, as the console's GB2312 bytes. The list holds a
// running, a stopped and a paused service with Chinese names, a doubled blank line, a block
// without a service name, and states sc reports while a change is under way.
const QByteArray FIXTURE_QUERY =
    "\r\n"
    "SERVICE_NAME: Spooler\r\n"
    "DISPLAY_NAME: Print Spooler\r\n"
    "        TYPE               : 110  WIN32_OWN_PROCESS  (interactive)\r\n"
    "        STATE              : 4  RUNNING\r\n"
    "                                (STOPPABLE, NOT_PAUSABLE, ACCEPTS_SHUTDOWN)\r\n"
    "        WIN32_EXIT_CODE    : 0  (0x0)\r\n"
    "        SERVICE_EXIT_CODE  : 0  (0x0)\r\n"
    "        CHECKPOINT         : 0x0\r\n"
    "        WAIT_HINT          : 0x0\r\n"
    "\r\n"
    "SERVICE_NAME: AarSvc_5a3c1\r\n"
    "DISPLAY_NAME: \xb4\xfa\xc0\xed\xbc\xa4\xbb\xee\xd4\xcb\xd0\xd0\xca\xb1_5a3c1\r\n"
    "        TYPE               : 240  USER_SHARE_PROCESS INSTANCE\r\n"
    "        STATE              : 1  STOPPED\r\n"
    "        WIN32_EXIT_CODE    : 1077  (0x435)\r\n"
    "        SERVICE_EXIT_CODE  : 0  (0x0)\r\n"
    "        CHECKPOINT         : 0x0\r\n"
    "        WAIT_HINT          : 0x0\r\n"
    "\r\n"
    "\r\n"
    "SERVICE_NAME: \xb4\xf2\xd3\xa1\xb7\xfe\xce\xf1\r\n"
    "DISPLAY_NAME: \xb4\xf2\xd3\xa1 \xb7\xfe\xce\xf1\r\n"
    "        TYPE               : 10  WIN32_OWN_PROCESS\r\n"
    "        STATE              : 7  PAUSED\r\n"
    "                                (STOPPABLE, PAUSABLE, ACCEPTS_SHUTDOWN)\r\n"
    "\r\n"
    "DISPLAY_NAME: \xc8\xb1\xc9\xd9\xb7\xfe\xce\xf1\xc3\xfb\xb5\xc4\xbf\xe9\r\n"
    "        STATE              : 4  RUNNING\r\n"
    "\r\n"
    "SERVICE_NAME: wuauserv\r\n"
    "DISPLAY_NAME: Windows Update\r\n"
    "        TYPE               : 20  WIN32_SHARE_PROCESS\r\n"
    "        STATE              : 6  PAUSE_PENDING\r\n"
    "\r\n"
    "SERVICE_NAME: BITS\r\n"
    "DISPLAY_NAME: Background Intelligent Transfer Service\r\n"
    "        TYPE               : 20  WIN32_SHARE_PROCESS\r\n"
    "        STATE              : 2  START_PENDING\r\n"
    "\r\n"
    "SERVICE_NAME: Dnscache\r\n"
    "DISPLAY_NAME: DNS Client\r\n"
    "        TYPE               : 20  WIN32_SHARE_PROCESS\r\n"
    "        STATE              : 3  STOP_PENDING\r\n";

const QByteArray FIXTURE_QUERY_MISSING =
    "[SC] EnumQueryServicesStatus:OpenService \xca\xa7\xb0\xdc 1060:\r\n"
    "\r\n"
    "\xd6\xb8\xb6\xa8\xb5\xc4\xb7\xfe\xce\xf1\xce\xb4\xb0\xb2\xd7\xb0\xa1\xa3\r\n"
    "\r\n";

const QByteArray FIXTURE_DESCRIPTION =
    "[SC] QueryServiceConfig2 \xb3\xc9\xb9\xa6\r\n"
    "\r\n"
    "SERVICE_NAME: Spooler\r\n"
    "\xc3\xe8\xca\xf6: "
    "\xb8\xc3\xb7\xfe\xce\xf1\xd4\xda\xba\xf3\xcc\xa8\xd6\xb4\xd0\xd0\xb4\xf2\xd3\xa1\xd7\xf7\xd2"
    "\xb5\xb2\xa2\xb4\xa6\xc0\xed\xd3\xeb\xb4\xf2\xd3\xa1\xbb\xfa\xb5\xc4\xbd\xbb\xbb\xa5\xa1\xa3"
    "\xc8\xe7\xb9\xfb\xb9\xd8\xb1\xd5\xb8\xc3\xb7\xfe\xce\xf1\xa3\xac\xd4\xf2\xce\xde\xb7\xa8\xbd"
    "\xf8\xd0\xd0\xb4\xf2\xd3\xa1\xbb\xf2\xb2\xe9\xbf\xb4\xb4\xf2\xd3\xa1\xbb\xfa\xa1\xa3\r\n"
    "\xb5\xda\xb6\xfe\xd0\xd0\xb2\xbb\xca\xf4\xd3\xda\xc3\xe8\xca\xf6\r\n";

const QByteArray FIXTURE_DESCRIPTION_BLANK = "[SC] QueryServiceConfig2 \xb3\xc9\xb9\xa6\r\n"
                                             "\r\n"
                                             "SERVICE_NAME: Dummy\r\n"
                                             "\xc3\xe8\xca\xf6  :   \r\n";

const QByteArray FIXTURE_MISSING =
    "[SC] OpenService \xca\xa7\xb0\xdc 1060:\r\n"
    "\r\n"
    "\xd6\xb8\xb6\xa8\xb5\xc4\xb7\xfe\xce\xf1\xce\xb4\xb0\xb2\xd7\xb0\xa1\xa3\r\n"
    "\r\n";

const QByteArray FIXTURE_QC_AUTO =
    "[SC] QueryServiceConfig \xb3\xc9\xb9\xa6\r\n"
    "\r\n"
    "SERVICE_NAME: Spooler\r\n"
    "        TYPE               : 110  WIN32_OWN_PROCESS  (interactive)\r\n"
    "        START_TYPE         : 2   AUTO_START\r\n"
    "        ERROR_CONTROL      : 1   NORMAL\r\n"
    "        BINARY_PATH_NAME   : C:\\Windows\\System32\\spoolsv.exe\r\n"
    "        LOAD_ORDER_GROUP   : SpoolerGroup\r\n"
    "        TAG                : 0\r\n"
    "        DISPLAY_NAME       : Print Spooler\r\n"
    "        DEPENDENCIES       : RPCSS\r\n"
    "                           : http\r\n"
    "        SERVICE_START_NAME : LocalSystem\r\n";

QString text(const QByteArray &bytes) {
    return decodeWindowsConsole(bytes);
}

ServiceRecord rec(const QString &name, const QString &display, const QString &type,
                  ServiceState state) {
    return {name, display, type, state};
}

ProcessRun exited(int code, const QByteArray &output) {
    ProcessRun run;
    run.started = run.finished = true;
    run.exitCode = code;
    run.output = output;
    return run;
}

} // namespace

TEST(WinServices, QueryOutputGivesTheServicesInItsOrder) {
    const struct {
        const char *what;
        QString text;
        QList<ServiceRecord> records;
    } cases[] = {
        {"the whole list",
         text(FIXTURE_QUERY),
         {rec("Spooler", "Print Spooler", "110  WIN32_OWN_PROCESS  (interactive)",
              ServiceState::Running),
          rec("AarSvc_5a3c1", "代理激活运行时_5a3c1", "240  USER_SHARE_PROCESS INSTANCE",
              ServiceState::Stopped),
          rec("打印服务", "打印 服务", "10  WIN32_OWN_PROCESS", ServiceState::Paused),
          rec("wuauserv", "Windows Update", "20  WIN32_SHARE_PROCESS", ServiceState::Unknown),
          rec("BITS", "Background Intelligent Transfer Service", "20  WIN32_SHARE_PROCESS",
              ServiceState::StartPending),
          rec("Dnscache", "DNS Client", "20  WIN32_SHARE_PROCESS", ServiceState::StopPending)}},
        {"a missing service", text(FIXTURE_QUERY_MISSING), {}},
        {"empty output", QString(), {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseScQuery(c.text), c.records) << c.what;
}

TEST(WinServices, StateWordsAreTriedInTheirOrder) {
    const std::pair<const char *, ServiceState> cases[] = {
        {"4  RUNNING", ServiceState::Running},
        {"1  STOPPED", ServiceState::Stopped},
        {"7  PAUSED", ServiceState::Paused},
        {"2  START_PENDING", ServiceState::StartPending},
        {"3  STOP_PENDING", ServiceState::StopPending},
        {"5  CONTINUE_PENDING", ServiceState::Unknown},
        {"6  PAUSE_PENDING", ServiceState::Unknown},
        {"", ServiceState::Unknown},
    };
    for (const auto &[value, state] : cases)
        EXPECT_EQ(scStateOf(QString::fromLatin1(value)), state) << value;
}

TEST(WinServices, DescriptionIsTheOneLineLabelled) {
    const std::pair<QString, QString> cases[] = {
        {text(FIXTURE_DESCRIPTION), "该服务在后台执行打印作业并处理与打印机的交互。如果关闭该服务，"
                                    "则无法进行打印或查看打印机。"},
        {text(FIXTURE_DESCRIPTION_BLANK), ""},
        {text(FIXTURE_MISSING), ""},
        {QString(), ""},
    };
    for (const auto &[output, description] : cases)
        EXPECT_EQ(parseScDescription(output), description) << output.toStdString();
}

TEST(WinServices, StartTypeIsTheNameAfterTheNumber) {
    const QString qc = text(FIXTURE_QC_AUTO);
    const auto with = [&](const char *value) {
        return QString(qc).replace("2   AUTO_START", QString::fromLatin1(value));
    };
    const std::pair<QString, ServiceStartType> cases[] = {
        {qc, ServiceStartType::Auto},
        {with("2   AUTO_START  (DELAYED)"), ServiceStartType::AutoDelayed},
        {with("3   DEMAND_START"), ServiceStartType::Demand},
        {with("4   DISABLED"), ServiceStartType::Disabled},
        {with("0   BOOT_START"), ServiceStartType::Boot},
        {with("1   SYSTEM_START"), ServiceStartType::System},
        {with("2   AUTO_START (DELAYED)"), ServiceStartType::Unknown},
        {with("9   SOMETHING_ELSE"), ServiceStartType::Unknown},
        {with("AUTO_START"), ServiceStartType::Unknown},
        {text(FIXTURE_MISSING), ServiceStartType::Unknown},
        {QString(), ServiceStartType::Unknown},
    };
    for (const auto &[output, type] : cases)
        EXPECT_EQ(parseScStartType(output), type) << output.toStdString();
}

// Names reach sc as single arguments, never through a shell, whatever they hold.
TEST(WinServices, ScIsRunWithArgumentListsAndATimeLimit) {
    FakeCommandRunner runner;
    runner.scriptRun("sc", exited(0, FIXTURE_QUERY));
    WinServices sc(runner);
    const QString odd = QStringLiteral("a\" & del %TEMP% \"b");
    EXPECT_EQ(sc.list().services.size(), 6);
    sc.details(odd);
    EXPECT_EQ(sc.state("Dnscache"), ServiceState::StopPending);
    EXPECT_EQ(sc.state("nobody"), ServiceState::Unknown);
    EXPECT_EQ(sc.control(odd, ServiceVerb::Start), "");
    sc.control("Spooler", ServiceVerb::Stop);
    sc.control("Spooler", ServiceVerb::Pause);
    sc.control("Spooler", ServiceVerb::Continue);
    const QList<QStringList> expected = {
        {"query", "type=", "service", "state=", "all"},
        {"qdescription", odd},
        {"qc", odd},
        {"query", "Dnscache"},
        {"query", "nobody"},
        {"start", odd},
        {"stop", "Spooler"},
        {"pause", "Spooler"},
        {"continue", "Spooler"},
    };
    const QList<FakeCommandRunner::Call> calls = runner.calls();
    ASSERT_EQ(calls.size(), expected.size());
    for (qsizetype i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].way, FakeCommandRunner::Way::Waited) << i;
        EXPECT_EQ(calls[i].program, "sc") << i;
        EXPECT_EQ(calls[i].arguments, expected[i]) << i;
        EXPECT_EQ(calls[i].timeLimitMs, INT_SC_TIME_LIMIT_MS) << i;
    }
}

TEST(WinServices, ARefusedOrHungChangeIsReported) {
    ProcessRun hung;
    hung.started = true;
    hung.timedOut = true;
    const struct {
        const char *what;
        ProcessRun run;
        QString error;
    } cases[] = {
        {"done", exited(0, {}), ""},
        {"missing service", exited(1060, FIXTURE_MISSING),
         "“x”：sc start 失败（1060）指定的服务未安装。"},
        {"hung", hung, "“x”：sc 在 30 秒内没有结束"},
        {"not started", ProcessRun{}, "无法启动 sc"},
    };
    for (const auto &c : cases) {
        FakeCommandRunner runner;
        runner.scriptRun("sc", c.run);
        EXPECT_EQ(WinServices(runner).control("x", ServiceVerb::Start), c.error) << c.what;
    }
}
