#include "core/catalogue.h"
#include "engine/dispatchdecoder.h"
#include "kinds/files/filescalls.h"
#include "kinds/keys/keyscalls.h"
#include "kinds/mail/mailcalls.h"
#include "kinds/message/messagecalls.h"
#include "kinds/mouse/mousecalls.h"
#include "kinds/network/networkcalls.h"
#include "kinds/open/opencalls.h"
#include "kinds/power/powercalls.h"
#include "kinds/process/processcalls.h"
#include "kinds/procwindow/procwindowcalls.h"
#include "kinds/recyclebin/recyclebincalls.h"
#include "kinds/screenshot/screenshotcalls.h"
#include "kinds/service/servicecalls.h"
#include "kinds/speech/speechcalls.h"
#include "kinds/values/valuescalls.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace action;

// How each kind's results combine, written out here so that a family row stating another
// rule fails.
namespace Outcome {
using C = OutcomeRule::Combine;
const OutcomeRule Single = OutcomeRule::of(C::One);
const OutcomeRule JoinLines = OutcomeRule::of(C::Joined, "\n");
const OutcomeRule Last = OutcomeRule::of(C::Last);
const OutcomeRule AlwaysSuccess = OutcomeRule::of(C::AlwaysSuccess);
const OutcomeRule ServiceJoin = OutcomeRule::of(C::Joined, ";").withPrefix("【服务设置】");
const OutcomeRule MailPrefix =
    OutcomeRule::of(C::Joined).withPrefix("【发送邮件】").keepingFirstErrorOnly();
} // namespace Outcome

struct DecodeCase {
    int kind;
    QStringList values; // command, parameter1, parameter2, parameter3, object
    OutcomeRule outcome;
    std::vector<ActionCall> calls;
};

std::string describeAll(const std::vector<ActionCall> &calls) {
    QStringList out;
    for (const ActionCall &c : calls)
        out.append(c.describe());
    return out.join(QStringLiteral("; ")).toStdString();
}

QStringList v(const QString &c = {}, const QString &p1 = {}, const QString &p2 = {},
              const QString &p3 = {}, const QString &o = {}) {
    return {c, p1, p2, p3, o};
}

ShowMessage message(const QString &title, const QString &picture, int buttons, int timeout,
                    int width, int height, const QString &question = {}, const QString &answer = {},
                    int tries = 0) {
    ShowMessage m;
    m.title = title;
    m.message = QStringLiteral("<b>你好</b>\n第二行");
    m.picture = picture;
    m.buttons = buttons;
    m.timeout = timeout;
    m.question = question;
    m.answer = answer;
    m.tries = tries;
    m.width = width;
    m.height = height;
    return m;
}

SendEmail mail(QStringList attachments) {
    SendEmail m;
    m.server = "smtp.qq.com";
    m.port = 465;
    m.user = "me@qq.com";
    m.code = "dpapi1:QUJD";
    m.recipients = {"a@x.com", "b@y.cn"};
    m.copies = {"c@z.com"};
    m.subject = "周报";
    m.message = "正文\n第二段";
    m.attachments = attachments;
    return m;
}

// Every kind, with its values as its editor writes them.
const std::vector<DecodeCase> &editorCases() {
    static const QString msg = QStringLiteral("<b>你好</b>\n第二行");
    static const std::vector<DecodeCase> cases = {
        {0,
         v("", "", "", "", "以太网|WLAN 2"),
         Outcome::JoinLines,
         {SetNetworkStatus{0, "以太网"}, SetNetworkStatus{0, "WLAN 2"}}},
        {1, v("", "", "", "", "以太网"), Outcome::JoinLines, {SetNetworkStatus{1, "以太网"}}},
        {2, v(), Outcome::Single, {AudioControl{0}}},
        {3, v(), Outcome::Single, {AudioControl{1}}},
        {4, v("50|0"), Outcome::Single, {AudioVolume{50, 0}}},
        {5, v(), Outcome::Single, {StartScreenSaver{}}},
        {6, v(), Outcome::Single, {CloseMonitor{0}}},
        {7, v(), Outcome::Single, {LockSystem{}}},
        {8, v(), Outcome::Single, {ShutdownPC{2}}},
        {9, v(), Outcome::Single, {ShutdownPC{1}}},
        {10, v(), Outcome::Single, {ShutdownPC{0}}},
        {11, v("ctrl+a ctrl+c F12 enter"), Outcome::Single, {PressKey{"ctrl+a ctrl+c F12 enter"}}},
        {12, v("800|200"), Outcome::Single, {PlayBeep{800, 200}}},
        {13, v("C:\\docs\\a b.txt"), Outcome::Single, {OpenFileRelationApp{"C:\\docs\\a b.txt"}}},
        {14,
         v("https://example.com/?q=a|b"),
         Outcome::Single,
         {OpenWebFromUrl{"https://example.com/?q=a|b"}}},
        {15,
         v("C:\\Program Files\\a.exe", "3600"),
         Outcome::Single,
         {RunShell{3600, "\"C:\\Program Files\\a.exe\"", "C:\\Program Files\\a.exe"}}},
        {16,
         v("\"C:\\Windows\\notepad.exe\" \"D:\\a.txt\"", "10"),
         Outcome::Single,
         {RunShell{10, "\"C:\\Windows\\notepad.exe\" \"D:\\a.txt\"", ""}}},
        {17,
         v("", "notepad.exe|chrome.exe", "1234|"),
         Outcome::JoinLines,
         {KillProcess{"notepad.exe", "", false, "", ""},
          KillProcess{"chrome.exe", "", false, "", ""}}},
        // By PID the stored name (and start time) go along, so a reused id is not ended.
        {18,
         v("", "notepad.exe|calc.exe", "1234|5678", "88|"),
         Outcome::JoinLines,
         {KillProcess{"", "1234", false, "notepad.exe", "88"},
          KillProcess{"", "5678", false, "calc.exe", ""}}},
        {19, v("", "a.exe", "1"), Outcome::JoinLines, {KillProcess{"a.exe", "", true, "", ""}}},
        {20,
         v("", "a.exe|b.exe", "11|"),
         Outcome::JoinLines,
         {KillProcess{"", "11", true, "a.exe", ""}, KillProcess{"", "", true, "b.exe", ""}}},
        {21, v("复制的文字|含竖线"), Outcome::Single, {SetClipboardText{"复制的文字|含竖线"}}},
        {22, v("D:\\t.txt"), Outcome::Single, {SetClipboardTextfile{"D:\\t.txt"}}},
        {23, v("D:\\p.png"), Outcome::Single, {SetClipboardImage{"D:\\p.png"}}},
        {24,
         v("echo a|more\nping -n 1 x"),
         Outcome::Single,
         {ExecuteCommands{"echo a|more\nping -n 1 x"}}},
        {25,
         v("C:\\a.txt|C:\\dir", "D:\\|E:\\x"),
         Outcome::Single,
         {CopyFiles{{"C:\\a.txt", "C:\\dir"}, {"D:\\", "E:\\x"}}}},
        {26, v("C:\\a.txt", "b.txt"), Outcome::Single, {RenameFiles{{"C:\\a.txt"}, {"b.txt"}}}},
        {27,
         v("C:\\a|C:\\b", "D:\\|D:\\"),
         Outcome::Single,
         {MoveFiles{{"C:\\a", "C:\\b"}, {"D:\\", "D:\\"}}}},
        {28, v("C:\\a|C:\\b"), Outcome::Single, {DeleteFiles{{"C:\\a", "C:\\b"}}}},
        {29,
         v(msg, "标题|", "0|250|200", "|1"),
         Outcome::Single,
         {message("标题", "", 0, 0, 250, 200)}},
        {30,
         v(msg, "标题", "5|250|200", "|1"),
         Outcome::Single,
         {message("标题", "", 1, 5, 250, 200)}},
        {31,
         v(msg, "询问|logo.png", "30|300|220", "|1"),
         Outcome::Single,
         {message("询问", "logo.png", 2, 30, 300, 220)}},
        {32,
         v(msg, "是否|", "0|250|200", "|1"),
         Outcome::Single,
         {message("是否", "", 3, 0, 250, 200)}},
        {33,
         v(msg, "输入|", "0|250|200", "42|3"),
         Outcome::Single,
         {message("输入", "", 4, 0, 250, 200, "", "42", 3)}},
        {34,
         v(msg, "选择|", "0|250|200", "B|-1", "A|B|C"),
         Outcome::Single,
         {message("选择", "", 5, 0, 250, 200, "A|B|C", "B", -1)}},
        {35,
         v(msg, "流程|", "60|250|200", "|1", "流程一|流程二"),
         Outcome::Single,
         {message("流程", "", 6, 60, 250, 200, "流程一|流程二")}},
        {36, v("100|200", "1", "0", "1", "1"), Outcome::Single, {MouseAction{0, 1, 100, 200, 1}}},
        {36,
         v("", "0", "3", "-30", "0"),
         Outcome::Single,
         {MouseAction{3, -30, std::nullopt, std::nullopt, 0}}},
        {37, v(), Outcome::Single, {SystemStandby{}}},
        {38, v(), Outcome::Single, {SystemDormancy{}}},
        {39, v("70"), Outcome::Single, {MonitorBrightness{70}}},
        {40,
         v("3", "notepad.exe|calc.exe", "11|22", "", "0"),
         Outcome::JoinLines,
         {SetProcessStatue{3, "notepad.exe", ""}, SetProcessStatue{3, "calc.exe", ""}}},
        {40,
         v("5", "notepad.exe|calc.exe", "11|22", "", "1"),
         Outcome::JoinLines,
         {SetProcessStatue{5, "", "11"}, SetProcessStatue{5, "", "22"}}},
        {41,
         v("128", "a.exe", "7", "", "0"),
         Outcome::JoinLines,
         {SetProcessWindowTrans{128, "a.exe", ""}}},
        {42,
         v("10|20", "a.exe", "5", "800|600", "1"),
         Outcome::JoinLines,
         {SetProcessWindowResize{10, 20, "", "5", 800, 600}}},
        {43, v("", "", "", "", "C:|D:"), Outcome::JoinLines, {Emptybin{"C:"}, Emptybin{"D:"}}},
        // Empty pieces are skipped; only the explicit marker stands for every drive.
        {43, v("", "", "", "", "C:|| D: |"), Outcome::JoinLines, {Emptybin{"C:"}, Emptybin{"D:"}}},
        {43, v("", "", "", "", "*"), Outcome::JoinLines, {Emptybin{"*"}}},
        {44, v("D:\\a.docx"), Outcome::Single, {PrintDocument{"D:\\a.docx"}}},
        {45, v(), Outcome::Single, {ControlMicrophone{0}}},
        {46, v(), Outcome::Single, {ControlMicrophone{1}}},
        {47, v("", "C:\\a.txt", "2", "80"), Outcome::Single, {SpeakText{"", "C:\\a.txt", 2, 80}}},
        {47, v("你好", "", "-10", "100"), Outcome::Single, {SpeakText{"你好", "", -10, 100}}},
        {48,
         v("D:\\shots\\截图#.png", "0", "100|50|800|600"),
         Outcome::Single,
         {ScreenshotImage{0, "D:\\shots\\截图#.png", 100, 50, 800, 600}}},
        {48, v("", "2", ""), Outcome::Single, {ScreenshotImage{2, "", 0, 0, 0, 0}}},
        {49,
         v("Spooler|wuauserv", "1", "", "", "Spooler|wuauserv"),
         Outcome::ServiceJoin,
         {SetServiceStatus{"Spooler", 1}, SetServiceStatus{"wuauserv", 1}}},
        {50,
         v("smtp.qq.com|465", "me@qq.com|dpapi1:QUJD", "a@x.com;b@y.cn;|c@z.com|",
           "周报|正文\n第二段"),
         Outcome::MailPrefix,
         {mail({})}},
        {50,
         v("smtp.qq.com|465", "me@qq.com|dpapi1:QUJD", "a@x.com;b@y.cn|c@z.com;|;",
           "周报|正文\n第二段", "C:\\a.pdf|C:\\b c.png"),
         Outcome::MailPrefix,
         {mail({"C:\\a.pdf", "C:\\b c.png"})}},
    };
    return cases;
}

TEST(DispatchDecoder, EveryKindDecodesItsEditorValues) {
    std::set<int> covered;
    for (const DecodeCase &c : editorCases()) {
        const DecodeResult r = decodeKindValues(c.kind, c.values);
        ASSERT_TRUE(r.ok()) << c.kind << ": " << r.error.toStdString();
        EXPECT_EQ(r.run.kind, c.kind);
        EXPECT_TRUE(r.run.rule() == c.outcome) << c.kind;
        EXPECT_EQ(describeAll(r.run.calls), describeAll(c.calls)) << c.kind;
        EXPECT_TRUE(r.run.calls == c.calls) << c.kind;
        covered.insert(c.kind);
    }
    EXPECT_EQ(covered.size(), 51u);
}

struct MalformedCase {
    int kind;
    QStringList values;
    QString named; // the value the error must name
};

TEST(DispatchDecoder, MalformedValuesCallNothingAndNameTheValue) {
    const MalformedCase cases[] = {
        {4, v("50"), "50"},
        {4, v("50|x"), "x"},
        {4, v("50|50|50"), "50|50|50"},
        {12, v("800"), "800"},
        {12, v("800|abc"), "abc"},
        {11, v("ctrl+a ctrl+foo"), "“foo”"},
        {11, v("ctrl+ F12"), "“ctrl+”"},
        {11, v("ctrl++a"), "“ctrl++a”"},
        {11, v("a+b"), "“a”"},
        {11, v("ctrl+leftctrl"), "“ctrl+leftctrl”"},
        {11, v("   "), "没有要按下的按键"},
        {15, v("C:\\a.exe", "3s"), "3s"},
        {16, v("x", ""), "“”"},
        {18, v("", "a|b", "1"), "进程 PID"},
        {20, v("", "a|b", "1|x2"), "x2"},
        {25, v("a|b", "c"), "源路径"},
        {26, v("a", "b|c"), "新名称"},
        {29, v("m", "t", "0|250"), "0|250"},
        {31, v("m", "t", "0|w|200"), "w"},
        {33, v("m", "t", "0|250|200", "42"), "42"},
        {34, v("m", "t", "0|250|200", "42|x", "a|b"), "x"},
        {36, v("1|y", "1", "0", "0"), "y"},
        {36, v("", "1", "", "0"), "鼠标按键"},
        {36, v("", "0", "3", "up"), "滚轮滚动单位“up”"},
        {39, v("bright"), "bright"},
        {40, v("x", "a", "1", "", "0"), "x"},
        {41, v("9", "a|b", "1", "", "1"), "进程 PID"},
        {42, v("10", "a", "1", "800|600", "0"), "10"},
        {42, v("10|20", "a", "1", "800|x", "0"), "x"},
        {43, v("", "", "", "", "||"), "||"},
        {43, v(), "驱动器"},
        {47, v("", "f.txt", "fast", "80"), "fast"},
        {48, v("p", "x"), "x"},
        {48, v("p", "0", "1|2|3"), "1|2|3"},
        {49, v("Spooler", "stop"), "stop"},
        {50, v("smtp.qq.com", "u|c", "a||", "s|b"), "smtp.qq.com"},
        {50, v("smtp|port", "u|c", "a||", "s|b"), "port"},
        {50, v("smtp|25", "u", "a||", "s|b"), "账号"},
        {50, v("smtp|25", "u|c", "a|b", "s|b"), "a|b"},
        {50, v("smtp|25", "u|c", "a||", "主题|正文|多余"), "主题|正文|多余"},
        {-1, v(), "-1"},
        {INT_TASK_TYPE_COUNT, v(), QString::number(INT_TASK_TYPE_COUNT)},
    };
    for (const MalformedCase &c : cases) {
        const DecodeResult r = decodeKindValues(c.kind, c.values);
        EXPECT_FALSE(r.ok()) << c.kind << " " << c.values.join(',').toStdString();
        EXPECT_TRUE(r.run.calls.empty()) << c.kind;
        EXPECT_TRUE(r.error.startsWith("【" + kindLabel(c.kind) + "】")) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(c.named)) << r.error.toStdString();
    }
}

TEST(DispatchDecoder, LabelsAreTheKindsShortNames) {
    EXPECT_EQ(kindLabel(47), "播放语音");
    EXPECT_EQ(kindLabel(49), "服务设置");
    EXPECT_EQ(kindLabel(50), "发送邮件");
    EXPECT_EQ(kindLabel(99), "任务");
}

// A value that reads as a number with blanks or a sign is still a whole number; other shapes
// of the joined columns are taken as the kind expects.
TEST(DispatchDecoder, TolerantWhereTheValueIsStillUnambiguous) {
    auto r = decodeKindValues(4, v(" 50 |+20"));
    ASSERT_TRUE(r.ok());
    const std::vector<ActionCall> volume = {AudioVolume{50, 20}};
    EXPECT_TRUE(r.run.calls == volume);
    // A "|" typed into a message title: the title is the first part, the picture the last.
    r = decodeKindValues(29, v("m", "a|b|c", "0|1|2"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.run.calls[0].get<ShowMessage>().title, "a");
    EXPECT_EQ(r.run.calls[0].get<ShowMessage>().picture, "c");
    // Kind 17 reads names only, so a shorter PID list does not matter.
    EXPECT_TRUE(decodeKindValues(17, v("", "a|b", "")).ok());
    // Doubled blanks between key groups and another case of a key name.
    EXPECT_TRUE(decodeKindValues(11, v("CTRL+c  f12 Enter")).ok());
    // Missing trailing values read as empty.
    EXPECT_TRUE(decodeKindValues(2, {}).ok());
}

} // namespace
