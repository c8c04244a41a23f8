#include "core/database.h"
#include "engine/dispatcher.h"
#include "fakes/fakecommandrunner.h"
#include "fakes/fakesecrets.h"
#include "kinds/keys/keyscalls.h"
#include "kinds/mail/mailcalls.h"
#include "kinds/message/messagecalls.h"
#include "kinds/network/networkcalls.h"
#include "kinds/power/powercalls.h"
#include "kinds/process/processcalls.h"
#include "kinds/procwindow/procwindowcalls.h"
#include "kinds/recyclebin/recyclebincalls.h"
#include "kinds/service/servicecalls.h"
#include "kinds/speech/speechcalls.h"
#include "kinds/values/valuescalls.h"
#include "platform/windows/nircmd.h"
#include "platform/windows/winsound.h"
#include "support/temphome.h"

#include <QFile>
#include <QMutex>

#include <thread>

namespace {

using namespace action;

struct ErrorRow {
    qint64 taskId;
    int kind;
    QString name;
    QString text;
};

QList<ErrorRow> errorRows() {
    const DbRows r = getDatabFromSQL(
        QStringLiteral("SELECT task_id, task_type, name, describe FROM err_logs ORDER BY id"), {},
        DB_LOGS);
    QList<ErrorRow> rows;
    for (const DbRow &row : r.rows)
        rows.append({row[0].toLongLong(), row[1].toInt(), row[2].toString(), row[3].toString()});
    return rows;
}

// Records what each registered action was called with; answers with scripted errors.
class DispatchTest : public HomeTest {
protected:
    template <class Call> void answer(std::function<QString(const Call &)> error) {
        table.set<Call>([this, error](const Services &, const Call &call) {
            QMutexLocker lock(&mutex);
            seen.append(ActionCall(call).describe());
            return ActionResult::errorOrSuccess(error(call));
        });
    }
    Dispatcher dispatcher() { return Dispatcher(services, table); }
    QStringList seenCalls() {
        QMutexLocker lock(&mutex);
        return seen;
    }

    Services services;
    ActionTable table;
    QMutex mutex;
    QStringList seen;
};

TEST_F(DispatchTest, AdaptersAreSwitchedInOrderAndTheirErrorsJoined) {
    answer<SetNetworkStatus>([](const SetNetworkStatus &c) { return c.name + " 失败"; });
    const ActionResult r =
        dispatcher().executeCommand(0, {"", "", "", "", "以太网|WLAN"}, "断网", 7);
    EXPECT_EQ(seenCalls(),
              QStringList({"setNetworkStatus(0, \"以太网\")", "setNetworkStatus(0, \"WLAN\")"}));
    EXPECT_EQ(r.value, "");
    EXPECT_EQ(r.error, "以太网 失败\nWLAN 失败");
    const auto rows = errorRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].taskId, 7);
    EXPECT_EQ(rows[0].kind, 0);
    EXPECT_EQ(rows[0].name, "断网");
    EXPECT_EQ(rows[0].text, r.error);
}

TEST_F(DispatchTest, WindowKindsJoinOnlyTheFailedCalls) {
    answer<SetProcessStatue>([](const SetProcessStatue &c) {
        return c.name == "b.exe" ? QStringLiteral("b 出错") : QString();
    });
    const ActionResult r =
        dispatcher().executeCommand(40, {"1", "a.exe|b.exe|c.exe", "1|2|3", "", "0"}, "w", 1);
    EXPECT_EQ(seenCalls().size(), 3);
    EXPECT_EQ(r.error, "b 出错");
}

TEST_F(DispatchTest, RecycleBinsReportEveryFailedDrive) {
    answer<Emptybin>(
        [](const Emptybin &c) { return c.drive == "D:" ? QString() : c.drive + " 出错"; });
    // A failure before a later success is not hidden by it.
    EXPECT_EQ(dispatcher().executeCommand(43, {"", "", "", "", "C:|D:"}, "bin", 1).error,
              "C: 出错");
    EXPECT_EQ(seenCalls().size(), 2);
    EXPECT_EQ(dispatcher().executeCommand(43, {"", "", "", "", "E:|D:|C:"}, "bin", 1).error,
              "E: 出错\nC: 出错");
    EXPECT_EQ(errorRows().size(), 2);
}

TEST_F(DispatchTest, LinksNotHandedOverAndProcessesLeftAloneAreReported) {
    answer<OpenWebFromUrl>([](const OpenWebFromUrl &) { return QStringLiteral("无浏览器"); });
    answer<KillProcess>([](const KillProcess &c) {
        return c.storedName == "b.exe" || c.name == "b.exe" ? QStringLiteral("拒绝访问")
                                                            : QString();
    });
    auto d = dispatcher();
    EXPECT_EQ(d.executeCommand(14, {"https://x.cn"}, "l", 1).error, "无浏览器");
    for (int kind : {17, 18, 19, 20})
        EXPECT_EQ(d.executeCommand(kind, {"", "a.exe|b.exe", "1|2"}, "k", 1).error, "拒绝访问");
    EXPECT_EQ(d.executeCommand(17, {"", "a.exe|c.exe", "1|2"}, "k", 1).error, "");
    EXPECT_EQ(seenCalls().size(), 1 + 5 * 2);
    EXPECT_EQ(errorRows().size(), 5);
}

TEST_F(DispatchTest, ServicesJoinWithSemicolonsAndWriteTheirReason) {
    answer<SetServiceStatus>([](const SetServiceStatus &c) {
        return c.name == "ok" ? QString() : c.name + " 无法停止";
    });
    auto d = dispatcher();
    EXPECT_EQ(d.executeCommand(49, {"ok|ok", "1"}, "svc", 3).error, "");
    const ActionResult r = d.executeCommand(49, {"a|ok|b", "1"}, "svc", 3);
    EXPECT_EQ(r.error, "【服务设置】a 无法停止;b 无法停止");
    EXPECT_FALSE(d.executeCommand(49, {"a", "stop"}, "svc", 3).ok());
    const QList<ErrorRow> rows = errorRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].kind, 49);
    EXPECT_EQ(rows[0].text, r.error);
}

// A mail that cannot be sent leaves its reason in the error log, never its code.
TEST_F(DispatchTest, MailGetsTheClearCodeAndItsFailuresAreLoggedWithoutIt) {
    FakeSecrets secrets;
    services.secrets = &secrets;
    QString codeSeen;
    table.set<SendEmail>([&](const Services &, const SendEmail &m) {
        codeSeen = m.code;
        return ActionResult::errorOrSuccess(m.subject == "坏" ? QStringLiteral("连接超时")
                                                              : QString());
    });
    const QStringList good = {"smtp.qq.com|465", "me@qq.com|" + FakeSecrets::storedForm("abc123"),
                              "a@x.com||", "好|正文", ""};
    auto d = dispatcher();
    EXPECT_TRUE(d.executeCommand(50, good, "mail", 9).ok());
    EXPECT_EQ(codeSeen, "abc123");

    QStringList bad = good;
    bad[3] = "坏|正文";
    EXPECT_EQ(d.executeCommand(50, bad, "mail", 9).error, "【发送邮件】连接超时");

    codeSeen.clear();
    secrets.failUnprotect("密钥不可用");
    const ActionResult r = d.executeCommand(50, good, "mail", 9);
    EXPECT_EQ(r.error, "【发送邮件】无法读取授权码：密钥不可用");
    EXPECT_TRUE(codeSeen.isEmpty()) << "no mail without the code";

    EXPECT_TRUE(d.executeCommand(50, {"smtp", "u|c", "a||", "s|b"}, "mail", 9)
                    .error.startsWith("【发送邮件】"));
    const QList<ErrorRow> rows = errorRows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].text, "【发送邮件】连接超时");
    EXPECT_EQ(rows[1].text, "【发送邮件】无法读取授权码：密钥不可用");
    for (const ErrorRow &row : rows) {
        EXPECT_EQ(row.kind, 50);
        EXPECT_FALSE(row.text.contains("abc123")) << row.text.toStdString();
        EXPECT_FALSE(row.text.contains(FakeSecrets::storedForm("abc123")));
    }
}

TEST_F(DispatchTest, SpeechFromAMissingFileIsNotCalled) {
    answer<SpeakText>([](const SpeakText &) { return QString(); });
    const QString missing = home.file("无.txt");
    const ActionResult r = dispatcher().executeCommand(47, {"", missing, "0", "100"}, "读", 4);
    EXPECT_EQ(r.error, "【播放语音】文件不存在：" + missing);
    EXPECT_TRUE(seenCalls().isEmpty());
    ASSERT_EQ(errorRows().size(), 1);
    EXPECT_EQ(errorRows()[0].text, r.error);

    QFile f(missing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(dispatcher().executeCommand(47, {"", missing, "0", "100"}, "读", 4).ok());
    EXPECT_TRUE(
        dispatcher().executeCommand(47, {"你好", missing + ".gone", "0", "100"}, "读", 4).ok());
    EXPECT_EQ(seenCalls().size(), 2);
}

TEST_F(DispatchTest, MessageAnswerBecomesTheValue) {
    table.set<ShowMessage>([](const Services &, const ShowMessage &m) {
        return ActionResult::success(m.buttons == 3 ? "yes" : "ok");
    });
    const ActionResult r = dispatcher().executeCommand(32, {"问", "t|", "0|250|200", "|1"}, "m", 1);
    EXPECT_EQ(r.value, "yes");
    EXPECT_TRUE(r.ok());
}

TEST_F(DispatchTest, KindWithoutItsActionNamesTheKind) {
    const ActionResult r = dispatcher().executeCommand(2, {"", "", "", "", ""}, "静音任务", 5);
    EXPECT_EQ(r.error, "【静音】此任务类型在当前版本中尚未实现");
    ASSERT_EQ(errorRows().size(), 1);
    EXPECT_EQ(errorRows()[0].kind, 2);
}

TEST_F(DispatchTest, MalformedValuesAreLoggedAndCallNothing) {
    answer<AudioVolume>([](const AudioVolume &) { return QString(); });
    const ActionResult r = dispatcher().executeCommand(4, {"50|loud"}, "音量", 6);
    EXPECT_TRUE(r.error.startsWith("【音量】")) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains("loud"));
    EXPECT_TRUE(seenCalls().isEmpty());
    ASSERT_EQ(errorRows().size(), 1);
    EXPECT_EQ(errorRows()[0].text, r.error);
}

// The missing utility travels from the Windows side through the action to the error log.
TEST_F(DispatchTest, MissingNircmdFailsTheRunAndIsLogged) {
    FakeCommandRunner runner;
    WinSound sound(runner);
    services.sound = &sound;
    table.set<AudioControl>([](const Services &s, const AudioControl &c) {
        return ActionResult::errorOrSuccess(s.sound->setSystemMute(c.op == 0));
    });
    const ActionResult r = dispatcher().executeCommand(2, {"", "", "", "", ""}, "静音", 11);
    EXPECT_EQ(r.error, "nircmd.exe 未找到，请下载后放入程序目录！");
    ASSERT_EQ(errorRows().size(), 1);
    EXPECT_EQ(errorRows()[0].text, r.error);
    EXPECT_EQ(runner.nativeStarts(home.file("nircmd.exe")), QStringList({"mutesysvolume 1"}));
}

TEST_F(DispatchTest, BeepGoesToTheBeepActionWhenThereIsOne) {
    dispatcher().playBeep(800, 200); // no action yet: nothing but a diagnostic
    answer<PlayBeep>([](const PlayBeep &) { return QString(); });
    dispatcher().playBeep(800, 200);
    EXPECT_EQ(seenCalls(), QStringList({"playBeep(800, 200)"}));
    EXPECT_TRUE(errorRows().isEmpty());
}

TEST_F(DispatchTest, RunsOnManyThreadsAtOnce) {
    answer<PressKey>([](const PressKey &c) { return c.expression; });
    auto d = dispatcher();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&d, t] {
            for (int i = 0; i < 20; ++i)
                d.executeCommand(11, {QStringLiteral("F%1 %2").arg(t + 1).arg(i % 10)}, "keys", t);
        });
    for (auto &th : threads)
        th.join();
    EXPECT_EQ(seenCalls().size(), 160);
    EXPECT_EQ(errorRows().size(), 160);
}

} // namespace
