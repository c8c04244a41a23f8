#include "core/catalogue.h"
#include "core/taskstore.h"
#include "fakes/fakecommandrunner.h"
#include "fakes/fakedesktopset.h"
#include "kinds/values/valuescommands.h"
#include "kinds/values/valueseditor.h"
#include "kindtestsupport.h"
#include "sandboxes.h"
#include "support/temphome.h"
#include "valuestesthelpers.h"
#include "widgets/imageload.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextEdit>

#include <functional>
#include <memory>

namespace {

constexpr double FUTURE = 2.0e9;

using Configure = std::function<void(standardSetup2 &)>;

QString typed(QSpinBox *box, const QString &text) {
    QLineEdit *line = box->findChild<QLineEdit *>();
    line->selectAll();
    line->insert(text);
    box->interpretText();
    return box->text();
}

QString withoutMarkers(QString text) {
    return text.remove(QStringLiteral("@1")).remove(QStringLiteral("@2"));
}

class ValuesEditorTest : public HomeTest {
protected:
    std::unique_ptr<standardSetup2> editor(int kind, qint64 taskId = 0) {
        basic = basicValues(kind, FUTURE, QStringLiteral("任务〖旧〗尾"), QStringLiteral("描述"));
        return std::make_unique<standardSetup2>(
            KindEditorContext{nullptr, taskId, basic, 8, services});
    }

    // Creates a row with the given command the way an older editor may have left it.
    qint64 storedTask(int kind, const QString &command) {
        QVariantList kindValues{command, QString(), QString(), QString(), QString()};
        qint64 id = 0;
        EXPECT_TRUE(createTask(makeTaskValues(basicValues(kind, FUTURE), kindValues), &id));
        return id;
    }

    FakeDesktopSet desktop;
    FakeCommandRunner runner;
    ClipboardHost host;
    Services services = desktop.services({.runner = &runner, .host = &host});
    TaskValues basic;
};

} // namespace

TEST_F(ValuesEditorTest, CreatesEachKindWithItsCommand) {
    const struct {
        int kind;
        const char *title;
        Configure setup;
        QString command;
    } cases[] = {
        {4, "调整音量",
         [](standardSetup2 &e) {
             e.leftScale()->setValue(20);
             e.rightScale()->setValue(40);
         },
         QStringLiteral("20|40")},
        {4, "调整音量",
         [](standardSetup2 &e) {
             e.leftScale()->setValue(20);
             e.rightScale()->setValue(40);
             e.bothScale()->setValue(70);
         },
         QStringLiteral("70|70")},
        {12, "播放蜂鸣声",
         [](standardSetup2 &e) {
             e.frequencyBox()->stepBy(4);
             e.durationBox()->stepBy(-3);
         },
         QStringLiteral("1200|200")},
        {12, "播放蜂鸣声",
         [](standardSetup2 &e) {
             typed(e.frequencyBox(), QStringLiteral("5000"));
             e.durationBox()->stepBy(50);
         },
         QStringLiteral("5000|1000")},
        {14, "打开链接",
         [](standardSetup2 &e) {
             e.textBox()->setPlainText(
                 QStringLiteral("  https://www.exa\nmple.com/\r\npath?q=1 \n"));
         },
         QStringLiteral("https://www.example.com/path?q=1")},
        {21, "复制文本",
         [](standardSetup2 &e) { e.textBox()->setPlainText(QStringLiteral(" a|b\n\n文本 \n")); },
         QStringLiteral(" a|b\n\n文本 \n")},
        {24, "批量运行命令",
         [](standardSetup2 &e) { e.textBox()->setPlainText(QStringLiteral("echo 1\n\n  echo 2")); },
         QStringLiteral("echo 1\n\n  echo 2")},
        {39, "设置屏幕亮度", [](standardSetup2 &e) { e.brightnessScale()->setValue(35); },
         QStringLiteral("35")},
    };
    QList<int> covered;
    for (const auto &c : cases) {
        if (!covered.contains(c.kind))
            covered.append(c.kind);
        auto e = editor(c.kind);
        EXPECT_EQ(e->windowTitle(), QStringLiteral("开始创建任务——") + QString::fromUtf8(c.title));
        EXPECT_EQ(iconImage(e->windowIcon()), iconImage(QIcon(loadImage(kindIconFile(c.kind)))));
        EXPECT_TRUE(e->helpBox()->toPlainText().contains(QStringLiteral("任务类型：") +
                                                         QString::fromUtf8(c.title)));
        driveModal(*e, [&] {
            c.setup(*e);
            e->nameEntry()->setText(QStringLiteral("新名称"));
            e->okButton()->click();
        });
        ASSERT_TRUE(e->isOK());
        ASSERT_TRUE(e->isSuccess());
        const std::optional<TaskRow> row = readTask(e->createdId());
        ASSERT_TRUE(row);
        EXPECT_EQ(row->type, c.kind);
        EXPECT_EQ(row->name, QStringLiteral("新名称"));
        EXPECT_EQ(row->command, c.command) << c.kind;
        EXPECT_EQ(row->kindValues().mid(1), QStringList(4, QString()));
    }
    // A kind the catalogue adds to the family shows up here untested.
    EXPECT_EQ(valuesTexts().kinds(), covered);
}

TEST_F(ValuesEditorTest, NewTasksStartFromTheDefaults) {
    auto volume = editor(4);
    EXPECT_EQ(volume->bothScale()->value(), 50);
    EXPECT_EQ(volume->leftScale()->value(), 50);
    EXPECT_EQ(volume->rightScale()->value(), 50);
    for (const QSlider *scale : {volume->bothScale(), volume->leftScale(), volume->rightScale()})
        EXPECT_EQ(volume->scaleValue(scale)->text(), QStringLiteral("50"));
    auto beep = editor(12);
    EXPECT_EQ(beep->frequencyBox()->value(), 800);
    EXPECT_EQ(beep->durationBox()->value(), 500);
    // The arrows keep to the suggested range.
    beep->frequencyBox()->stepBy(100);
    EXPECT_EQ(beep->frequencyBox()->value(), 2000);
    beep->durationBox()->stepBy(-100);
    EXPECT_EQ(beep->durationBox()->value(), 50);
    EXPECT_EQ(editor(39)->brightnessScale()->value(), 50);
    EXPECT_TRUE(editor(14)->textBox()->toPlainText().isEmpty());
}

TEST_F(ValuesEditorTest, LoadsStoredValuesAndFallsBackOnUnreadableOnes) {
    struct Case {
        int kind;
        QString stored;
        QList<int> controls; // both, left, right / frequency, duration / brightness
    };
    const Case cases[] = {
        {4, QStringLiteral("30|70"), {0, 30, 70}},
        {4, QStringLiteral("60|60"), {60, 60, 60}},
        {4, QStringLiteral("70|70"), {70, 70, 70}},
        {4, QStringLiteral("abc"), {50, 50, 50}},
        {4, QStringLiteral("50"), {50, 50, 50}},
        {4, QStringLiteral("50|x"), {50, 50, 50}},
        {4, QString(), {50, 50, 50}},
        {4, QStringLiteral("1|2|3"), {50, 50, 50}},
        {12, QStringLiteral("1500|200"), {1500, 200}},
        {12, QStringLiteral("|"), {800, 500}},
        {12, QStringLiteral("800"), {800, 500}},
        {12, QStringLiteral("9.5|100"), {800, 500}},
        {39, QStringLiteral("20"), {20}},
        {39, QStringLiteral("x"), {50}},
    };
    for (const Case &c : cases) {
        auto e = editor(c.kind, storedTask(c.kind, c.stored));
        QList<int> got;
        if (c.kind == 4) {
            got = {e->bothScale()->value(), e->leftScale()->value(), e->rightScale()->value()};
            for (const QSlider *scale : {e->bothScale(), e->leftScale(), e->rightScale()})
                EXPECT_EQ(e->scaleValue(scale)->text(), QString::number(scale->value()))
                    << c.stored.toStdString();
        } else if (c.kind == 12)
            got = {e->frequencyBox()->value(), e->durationBox()->value()};
        else
            got = {e->brightnessScale()->value()};
        EXPECT_EQ(got, c.controls) << c.kind << " " << c.stored.toStdString();
        EXPECT_EQ(e->okButton()->text(), QStringLiteral("修改任务"));
    }
    const QString lines = QStringLiteral("echo a\n\necho b\n");
    EXPECT_EQ(editor(24, storedTask(24, lines))->textBox()->toPlainText(), lines);
}

TEST_F(ValuesEditorTest, ModifyingRewritesTheRow) {
    const qint64 id = storedTask(4, QStringLiteral("30|70"));
    auto e = editor(4, id);
    driveModal(*e, [&] {
        e->rightScale()->setValue(10);
        e->okButton()->click();
    });
    ASSERT_TRUE(e->isSuccess());
    EXPECT_EQ(readTask(id)->command, QStringLiteral("30|10"));
    EXPECT_EQ(taskCount(), 1);
}

TEST_F(ValuesEditorTest, SummariesDescribeTheSettings) {
    const struct {
        int kind;
        Configure setup;
        QString name; // after the button, from "任务〖旧〗尾"
    } cases[] = {
        {4, [](standardSetup2 &e) { e.bothScale()->setValue(60); }, QStringLiteral("任务〖60〗尾")},
        {4,
         [](standardSetup2 &e) {
             e.leftScale()->setValue(20);
             e.rightScale()->setValue(40);
         },
         QStringLiteral("任务〖左:20 右:40〗尾")},
        {12, [](standardSetup2 &e) { e.durationBox()->setValue(300); },
         QStringLiteral("任务〖300 ms〗尾")},
        {14,
         [](standardSetup2 &e) {
             e.textBox()->setPlainText(
                 QStringLiteral("see https://www.baidu.com/s?wd=1\nhttp://b/"));
         },
         QStringLiteral("任务〖www.baidu.com〗尾")},
        {14,
         [](standardSetup2 &e) { e.textBox()->setPlainText(QStringLiteral("https://host.cn/")); },
         QStringLiteral("任务〖host.cn〗尾")},
        {14,
         [](standardSetup2 &e) { e.textBox()->setPlainText(QStringLiteral("https://host.cn")); },
         QStringLiteral("任务〖旧〗尾")},
        {14,
         [](standardSetup2 &e) {
             e.textBox()->setPlainText(QStringLiteral("https://a.cn\nftp://b.cn/x"));
         },
         QStringLiteral("任务〖b.cn〗尾")},
        {14, [](standardSetup2 &e) { e.textBox()->setPlainText(QStringLiteral("no address")); },
         QStringLiteral("任务〖旧〗尾")},
        {14, [](standardSetup2 &e) { e.textBox()->setPlainText(QStringLiteral("file:///home/a")); },
         QStringLiteral("任务〖旧〗尾")},
        {21, [](standardSetup2 &e) { e.textBox()->setPlainText(QStringLiteral("ab😀\n")); },
         QStringLiteral("任务〖4个字符〗尾")},
        {24, [](standardSetup2 &e) { e.textBox()->setPlainText(QStringLiteral("a\n\nb\n")); },
         QStringLiteral("任务〖4行命令〗尾")},
        {24, [](standardSetup2 &) {}, QStringLiteral("任务〖0行命令〗尾")},
        {39, [](standardSetup2 &e) { e.brightnessScale()->setValue(0); },
         QStringLiteral("任务〖0〗尾")},
    };
    for (const auto &c : cases) {
        auto e = editor(c.kind);
        c.setup(*e);
        e->nameInfoButton()->click();
        e->nameInfoButton()->click();
        EXPECT_EQ(e->nameEntry()->text(), c.name) << c.kind;
        e->onAI_TaskName(1);
        EXPECT_EQ(e->describeEntry()->text(),
                  c.name == QStringLiteral("任务〖旧〗尾")
                      ? QStringLiteral("描述")
                      : QStringLiteral("描述") + c.name.mid(2, c.name.size() - 3))
            << c.kind;
    }
}

TEST_F(ValuesEditorTest, InsertsTheCommonCommandBeforeTheCursorLine) {
#ifdef Q_OS_WIN
    // Windows has the fixed table of its own programs.
    QList<CommonCommand> want;
    for (qsizetype i = 0; i < STRS_COMMONLY_COMMAND_NAME.size(); ++i)
        want.append({STRS_COMMONLY_COMMAND_NAME.at(i), STRS_COMMONLY_COMMAND_CODE.at(i)});
#else
    StubTools tools({QStringLiteral("gnome-calculator"), QStringLiteral("xterm")});
    ScopedEnv env;
    env.set("PATH", tools.dir());
    const QList<CommonCommand> want{
        {QStringLiteral("打开计算器"), QStringLiteral("gnome-calculator")},
        {QStringLiteral("打开终端窗口"), QStringLiteral("xterm")}};
#endif
    auto e = editor(24);
    ASSERT_EQ(e->commonCommands(), want);
    ASSERT_GE(want.size(), 2);
    EXPECT_EQ(e->commandsBox()->count(), want.size());
    EXPECT_EQ(e->commandsBox()->currentText(), want[0].name);
    e->textBox()->setPlainText(QStringLiteral("l1\nl2\nl3 tail\nl4"));
    QTextCursor cursor(e->textBox()->document()->findBlockByNumber(2));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
    e->textBox()->setTextCursor(cursor);
    e->commandsBox()->setCurrentIndex(1);
    e->insertButton()->click();
    EXPECT_EQ(e->textBox()->toPlainText(), "l1\nl2\n" + want[1].code + "\nl3 tail\nl4");
    // The cursor stays in the text it was in.
    EXPECT_EQ(e->textBox()->textCursor().block().text(), QStringLiteral("l3 tail"));
}

TEST(CommonCommands, LinuxListHasTheInstalledCounterpartsOnly) {
    const QStringList installed = {QStringLiteral("gedit"), QStringLiteral("kate"),
                                   QStringLiteral("xterm"), QStringLiteral("gnome-control-center")};
    const QList<CommonCommand> list =
        linuxCommonCommands([&](const QString &p) { return installed.contains(p); });
    QStringList shown;
    for (const CommonCommand &c : list)
        shown.append(c.name + QLatin1Char('=') + c.code);
    EXPECT_EQ(shown, QStringList({
                         "打开文本编辑器=gedit",
                         "打开终端窗口=xterm",
                         "系统设置-主页面=gnome-control-center",
                         "桌面背景=gnome-control-center background",
                         "键盘属性=gnome-control-center keyboard",
                         "鼠标属性=gnome-control-center mouse",
                         "打印机和扫描仪=gnome-control-center printers",
                         "用户管理器=gnome-control-center user-accounts",
                         "区域、语言管理器=gnome-control-center region",
                         "网络连接=gnome-control-center network",
                         "日期和时间=gnome-control-center datetime",
                         "电源选项=gnome-control-center power",
                     }));
    EXPECT_TRUE(linuxCommonCommands([](const QString &) { return false; }).isEmpty());
    // Every counterpart is named like the entries it stands in for.
    for (const DesktopCounterpart &c : linuxCounterparts()) {
        EXPECT_FALSE(c.name.isEmpty());
        EXPECT_FALSE(c.candidates.isEmpty()) << c.name.toStdString();
    }
    ASSERT_EQ(STRS_COMMONLY_COMMAND_NAME.size(), 30);
    ASSERT_EQ(STRS_COMMONLY_COMMAND_CODE.size(), 30);
    EXPECT_EQ(STRS_COMMONLY_COMMAND_CODE.at(5), QStringLiteral("secpol.msc /s"));
    EXPECT_EQ(STRS_COMMONLY_COMMAND_NAME.at(29), QStringLiteral("设备管理器"));
}

TEST_F(ValuesEditorTest, TestButtonsPerformTheActionWithTheShownValues) {
    const struct {
        int kind;
        Configure setup;
        QStringList desktopCalls;
        QString status;
    } cases[] = {
        {4,
         [](standardSetup2 &e) {
             e.leftScale()->setValue(50);
             e.rightScale()->setValue(0);
         },
         {"setVolume 32767 32767"},
         QStringLiteral("命令已执行，可点击系统通知栏的声音图标查看是否生效！")},
        {12,
         [](standardSetup2 &e) { e.frequencyBox()->setValue(1000); },
         {"beep 1000 500"},
         QStringLiteral("命令已执行，是否听到蜂鸣声！")},
        {14,
         [](standardSetup2 &e) {
             e.textBox()->setPlainText(QStringLiteral(" http://a.cn/\n x \n"));
         },
         {"openLink http://a.cn/ x"},
         QStringLiteral("命令已执行，请到打开的浏览器中查看链接是否正确！")},
        {39,
         [](standardSetup2 &e) { e.brightnessScale()->setValue(70); },
         {"setBrightness 70"},
         QStringLiteral("命令已发出，请查看屏幕亮度是否被改变。注意：本命令对台式电脑可能无效！")},
    };
    for (const auto &c : cases) {
        desktop.clear();
        auto e = editor(c.kind);
        c.setup(*e);
        e->testButton()->click();
        EXPECT_EQ(desktop.calls(), c.desktopCalls) << c.kind;
        EXPECT_EQ(e->statusLine()->toPlainText(), c.status) << c.kind;
    }
    EXPECT_EQ(taskCount(), 0) << "a test wrote to the database";
}

TEST_F(ValuesEditorTest, BatchTestStartsTheLines) {
    auto e = editor(24);
    e->textBox()->setPlainText(QStringLiteral("echo a\n\n echo b"));
    e->testButton()->click();
    QStringList started;
    for (const FakeCommandRunner::Call &c : runner.calls())
        started.append(c.program);
    EXPECT_EQ(started, QStringList({"echo a", " echo b"}));
    EXPECT_EQ(e->statusLine()->toPlainText(),
              QStringLiteral("命令已执行，请注意观察命令是否执行成功！"));
}

TEST_F(ValuesEditorTest, CopyTestPutsTheTextOnTheClipboardOrSaysItFailed) {
    auto e = editor(21);
    e->textBox()->setPlainText(QStringLiteral("复制的\n文本"));
    e->testButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("复制的\n文本"));
    EXPECT_EQ(
        e->statusLine()->toPlainText(),
        withoutMarkers(QStringLiteral("命令已执行，可在文本框用 @1Ctrl@1 + @1V@1 测试粘贴内容。")));

    RefusingHost refusing;
    services.host = &refusing;
    auto refused = editor(21);
    refused->textBox()->setPlainText(QStringLiteral("x"));
    refused->testButton()->click();
    EXPECT_EQ(refused->statusLine()->toPlainText(),
              QStringLiteral("复制失败！可能文本中存在不支持的字符。"));
}
