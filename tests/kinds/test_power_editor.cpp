#include "core/catalogue.h"
#include "core/taskstore.h"
#include "fakes/fakedesktopset.h"
#include "kinds/power/powereditor.h"
#include "kindtestsupport.h"
#include "support/temphome.h"
#include "widgets/imageload.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

class PowerEditorTest : public HomeTest {
protected:
    FakeDesktopSet desktop;
    Services services = [this] {
        Services s;
        desktop.install(s);
        return s;
    }();
    ScriptedQuestions questions;

    std::unique_ptr<standardSetup> editor(TaskValues &basic, qint64 taskId = 0) {
        return std::make_unique<standardSetup>(
            KindEditorContext{nullptr, taskId, basic, 8, services});
    }
};

struct Look {
    int kind;
    QString title;
    QStringList buttons; // labels of the test buttons
    int width;           // of each test button
    bool enabled;
    QString remarkPart; // some plain text of the help remark
};

TEST_F(PowerEditorTest, EachKindShowsItsTitleIconHelpAndTestButtons) {
    const QList<Look> looks = {
        {2, "系统静音", {"  系统静音", "  恢复声音"}, 120, true, "禁音后可在等任务栏"},
        {3, "恢复声音", {"  系统静音", "  恢复声音"}, 120, true, "恢复到禁音前的音量"},
        {5, "启动屏幕保护程序", {"  启动屏幕保护程序"}, 160, true, "启用系统屏幕保护的步骤"},
        {6, "关闭显示器", {"  关闭显示器"}, 160, true, "可多尝试用 ESC 键"},
        {7, "锁定系统", {"  锁定系统"}, 160, true, "类似手机的锁屏功能"},
        {8, "注销系统", {"  注销系统"}, 120, false, "本功能会造成程序关闭，因此不提供测试！"},
        {9, "重启系统", {"  重启系统"}, 120, false, "强制重新启动"},
        {10, "关闭系统", {"  关闭系统"}, 120, false, "强制关闭电脑"},
        {37, "系统待机", {"  系统待机"}, 160, true, "可解除待机状态"},
        {38, "系统休眠", {"  系统休眠"}, 120, false, "powercfg -hibernate on"},
        {45, "禁用话筒设备", {"  禁用话筒设备", "  恢复话筒设备"}, 140, true, "关闭系统话筒输入"},
        {46, "恢复话筒设备", {"  禁用话筒设备", "  恢复话筒设备"}, 140, true, "恢复系统话筒输入"},
    };
    QList<int> covered;
    for (const Look &look : looks)
        covered.append(look.kind);
    // A kind the catalogue adds to the family shows up here untested.
    EXPECT_EQ(powerTexts().kinds(), covered);
    for (const Look &look : looks) {
        SCOPED_TRACE(look.kind);
        TaskValues basic = basicValues(look.kind, 1800000000.0);
        auto e = editor(basic);
        EXPECT_EQ(e->windowTitle(), "开始创建任务——" + look.title);
        EXPECT_EQ(iconImage(e->windowIcon()), iconImage(QIcon(loadImage(kindIconFile(look.kind)))));
        const QString help = e->helpBox()->toPlainText();
        EXPECT_TRUE(help.startsWith("    任务类型：" + look.title)) << help.toStdString();
        EXPECT_TRUE(help.contains(look.remarkPart)) << help.toStdString();
        EXPECT_EQ(e->nameEntry(), nullptr);
        EXPECT_TRUE(e->findChildren<QLineEdit *>().isEmpty());
        bool sectionTitled = false;
        for (const QLabel *l : e->findChildren<QLabel *>())
            sectionTitled = sectionTitled || l->text() == "任务命令测试";
        EXPECT_TRUE(sectionTitled);
        QStringList labels;
        for (const QPushButton *b : e->testButtons()) {
            labels.append(b->text());
            EXPECT_EQ(b->isEnabled(), look.enabled);
            EXPECT_EQ(b->width(), std::max(look.width, b->sizeHint().width())) << "not cut";
            EXPECT_EQ(b->height(), 52);
        }
        EXPECT_EQ(labels, look.buttons);
    }
    // The icons that tell the three ways of ending a session apart.
    for (auto [kind, icon] : {std::pair{8, "48_logout.ico"}, std::pair{9, "48_restart.ico"},
                              std::pair{10, "48_off.ico"}}) {
        TaskValues basic = basicValues(kind, 0);
        EXPECT_EQ(iconImage(editor(basic)->windowIcon()), iconImage(QIcon(loadImage(icon))));
    }
}

struct TestClick {
    int kind;
    int button;
    QStringList calls;
    QString status;
};

TEST_F(PowerEditorTest, TestButtonsPerformTheirEffectAndWriteTheirFixedMessage) {
    const QString soundDone = "命令已执行，可通过系统通知栏查看声音图标是否正确！";
    const QList<TestClick> clicks = {
        // The mute button mutes although the task restores.
        {3, 0, {"setSystemMute 1"}, soundDone},
        {2, 1, {"setSystemMute 0"}, soundDone},
        {46, 0, {"setMicrophoneMute 1"}, "命令已执行，可通尝试使用话筒检测是否禁用成功！"},
        {45, 1, {"setMicrophoneMute 0"}, "命令已执行，可通尝试使用话筒检测是否恢复成功！"},
        {5, 0, {"startScreenSaver"}, "命令已发出，若系统无反应，可能是系统未启用屏幕保护程序！"},
        {6, 0, {"monitorOff"}, "命令已执行，部分系统可能不支持本功能！"},
        {7, 0, {"lockWorkstation"}, ""},
        {37, 0, {"standby"}, ""},
        {8, 0, {}, ""},
        {9, 0, {}, ""},
        {10, 0, {}, ""},
        {38, 0, {}, ""},
    };
    // A failing effect does not change what the test reports.
    desktop.setError("nircmd.exe 未找到，请下载后放入程序目录！");
    for (const TestClick &c : clicks) {
        SCOPED_TRACE(c.kind);
        desktop.clear();
        TaskValues basic = basicValues(c.kind, 1800000000.0);
        auto e = editor(basic);
        questions.answer(questionbox::Answer::Yes);
        driveModal(*e, [&] {
            QTest::mouseClick(e->testButtons().at(c.button), Qt::LeftButton);
            EXPECT_EQ(desktop.calls(), c.calls);
            EXPECT_EQ(e->statusLine()->toPlainText(), c.status);
            QTest::mouseClick(e->cancelButton(), Qt::LeftButton);
        });
    }
    EXPECT_EQ(taskCount(), 0);
    EXPECT_TRUE(runLogs().isEmpty());
    EXPECT_TRUE(errorTexts().isEmpty());
}

TEST_F(PowerEditorTest, TheRowKeepsTheBasicValuesAndFiveEmptyTexts) {
    TaskValues basic = basicValues(8, 1800000000.0, "下班注销", "每天");
    auto e = editor(basic);
    driveModal(*e, [&] { QTest::mouseClick(e->okButton(), Qt::LeftButton); });
    ASSERT_TRUE(e->isSuccess());
    const std::optional<TaskRow> row = readTask(e->createdId());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->name, "下班注销");
    EXPECT_EQ(row->describe, "每天");
    EXPECT_EQ(row->type, 8);
    const DbRows empty =
        getDatabFromSQL("SELECT COUNT(*) FROM task WHERE id=? AND command='' AND parameter1='' AND "
                        "parameter2='' AND parameter3='' AND object=''",
                        {e->createdId()}, DB_TASK);
    EXPECT_EQ(empty.rows.value(0).value(0).toInt(), 1);

    // Modifying looks the same apart from the button and rewrites the row in place.
    basic[TV_NAME] = "改名";
    auto m = editor(basic, e->createdId());
    EXPECT_EQ(m->okButton()->text(), "修改任务");
    EXPECT_EQ(m->windowTitle(), "开始创建任务——注销系统");
    driveModal(*m, [&] { QTest::mouseClick(m->okButton(), Qt::LeftButton); });
    EXPECT_TRUE(m->isSuccess());
    EXPECT_EQ(taskCount(), 1);
    EXPECT_EQ(readTask(e->createdId())->name, "改名");
    EXPECT_TRUE(desktop.calls().isEmpty());
}

} // namespace
