#include "core/catalogue.h"
#include "core/taskstore.h"
#include "fakes/fakeinput.h"
#include "kinds/mouse/mouseeditor.h"
#include "kindtestsupport.h"
#include "support/temphome.h"
#include "widgets/imageload.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>

#include <functional>
#include <memory>

namespace {

constexpr double FUTURE = 2.0e9;

using Configure = std::function<void(setupMouse &)>;

class MouseEditorTest : public HomeTest {
protected:
    std::unique_ptr<setupMouse> editor(qint64 taskId = 0) {
        basic = basicValues(kinds::Mouse, FUTURE, QStringLiteral("鼠标"), QString());
        return std::make_unique<setupMouse>(KindEditorContext{nullptr, taskId, basic, 8, services});
    }
    qint64 storedTask(const QStringList &values) {
        QVariantList kindValues;
        for (const QString &v : values)
            kindValues.append(v);
        qint64 id = 0;
        EXPECT_TRUE(createTask(makeTaskValues(basicValues(kinds::Mouse, FUTURE), kindValues), &id));
        return id;
    }

    FakeMouse mouse;
    Services services{.mouse = &mouse};
    TaskValues basic;
};

struct WriteCase {
    const char *what;
    Configure setup;
    QStringList stored;
    QString summary;
};

TEST_F(MouseEditorTest, WritesTheMoveAndTheButtonWithTheirSummary) {
    const WriteCase cases[] = {
        {"defaults", [](setupMouse &) {}, {"0|0", "0", "0", "0", "0"}, "〖移动(0,0)，左键点击〗"},
        {"screen point, left double click",
         [](setupMouse &e) {
             e.modeButton(1)->click();
             e.xBox()->setValue(100);
             e.yBox()->setValue(200);
             e.actionBox()->setCurrentIndex(1);
         },
         {"100|200", "1", "0", "1", "1"},
         "〖移动(100,200)，左键双击〗"},
        {"wheel down 3 without a move",
         [](setupMouse &e) {
             e.moveBox()->click();
             e.buttonBox()->setCurrentIndex(3);
             e.wheelBox()->setValue(-3);
         },
         {"", "0", "3", "-30", "0"},
         "〖向下滚动(-3)〗"},
        {"right click at a window point",
         [](setupMouse &e) {
             e.xBox()->setValue(10);
             e.yBox()->setValue(20);
             e.buttonBox()->setCurrentIndex(1);
         },
         {"10|20", "0", "1", "0", "0"},
         "〖移动(10,20)，右键点击〗"},
        {"relative move left and up, middle",
         [](setupMouse &e) {
             e.modeButton(2)->click();
             e.xBox()->setValue(-50);
             e.yBox()->setValue(-70);
             e.buttonBox()->setCurrentIndex(2);
         },
         {"-50|-70", "2", "2", "0", "2"},
         "〖移动(-50,-70)，中键点击〗"},
        {"wheel up 4",
         [](setupMouse &e) {
             e.buttonBox()->setCurrentIndex(3);
             e.wheelBox()->setValue(4);
         },
         {"0|0", "0", "3", "40", "0"},
         "〖移动(0,0)，向上滚动(4)〗"},
    };
    for (const WriteCase &c : cases) {
        auto e = editor();
        driveModal(*e, [&] {
            c.setup(*e);
            e->describeInfoButton()->click();
            e->okButton()->click();
        });
        ASSERT_TRUE(e->isSuccess()) << c.what;
        const std::optional<TaskRow> row = readTask(e->createdId());
        ASSERT_TRUE(row) << c.what;
        EXPECT_EQ(row->kindValues(), c.stored) << c.what;
        EXPECT_EQ(row->describe, c.summary) << c.what;
        // Read back, the controls give the same values again.
        auto again = editor(e->createdId());
        driveModal(*again, [&] { again->okButton()->click(); });
        EXPECT_EQ(readTask(e->createdId())->kindValues(), c.stored) << c.what;
        EXPECT_EQ(again->wheelBox()->value() * 10, c.stored[2] == "3" ? c.stored[3].toInt() : 0)
            << c.what;
    }
}

TEST_F(MouseEditorTest, ControlsFollowTheMoveBoxTheModeAndTheObject) {
    auto e = editor();
    EXPECT_EQ(e->windowTitle(), QStringLiteral("开始创建任务——鼠标动作设置"));
    EXPECT_EQ(iconImage(e->windowIcon()), iconImage(QIcon(loadImage("48_mouse.ico"))));
    EXPECT_TRUE(e->helpBox()->toPlainText().startsWith("    任务类型：鼠标动作设置"));
    EXPECT_TRUE(e->moveBox()->isChecked());
    EXPECT_TRUE(e->modeButton(0)->isChecked());
    EXPECT_FALSE(e->wheelBox()->isEnabled());
    EXPECT_EQ(e->testDelay()->value(), 3);
    EXPECT_EQ(e->xBox()->maximum(), 9999);
    EXPECT_EQ(e->xBox()->singleStep(), 10);

    e->moveBox()->click();
    for (QWidget *w : std::initializer_list<QWidget *>{e->xBox(), e->yBox(), e->modeButton(0),
                                                       e->modeButton(1), e->modeButton(2)})
        EXPECT_FALSE(w->isEnabled());
    e->moveBox()->click();
    EXPECT_TRUE(e->modeButton(2)->isEnabled());

    e->buttonBox()->setCurrentIndex(3);
    EXPECT_FALSE(e->actionBox()->isEnabled());
    EXPECT_TRUE(e->wheelBox()->isEnabled());
    EXPECT_EQ(e->wheelBox()->minimum(), -99);
    EXPECT_EQ(e->wheelBox()->maximum(), 99);
    e->buttonBox()->setCurrentIndex(1);
    EXPECT_TRUE(e->actionBox()->isEnabled());
    EXPECT_FALSE(e->wheelBox()->isEnabled());

    const struct {
        int mode;
        int lowest;
    } bounds[] = {{2, -9999}, {1, 0}, {0, -9999}};
    for (const auto &b : bounds) {
        e->modeButton(b.mode)->click();
        EXPECT_EQ(e->xBox()->minimum(), b.lowest) << b.mode;
        EXPECT_EQ(e->yBox()->minimum(), b.lowest) << b.mode;
    }
}

TEST_F(MouseEditorTest, LoadsAStoredWheelTaskAsItsEditorValue) {
    auto e = editor(storedTask({"", "2", "3", "-30", "2"}));
    EXPECT_FALSE(e->moveBox()->isChecked());
    EXPECT_FALSE(e->xBox()->isEnabled());
    EXPECT_TRUE(e->modeButton(2)->isChecked());
    EXPECT_EQ(e->buttonBox()->currentIndex(), 3);
    EXPECT_EQ(e->wheelBox()->value(), -3);
    EXPECT_TRUE(e->wheelBox()->isEnabled());
    auto moved = editor(storedTask({"-40|15", "0", "1", "1", "0"}));
    EXPECT_TRUE(moved->moveBox()->isChecked());
    EXPECT_EQ(moved->xBox()->value(), -40);
    EXPECT_EQ(moved->yBox()->value(), 15);
    EXPECT_EQ(moved->actionBox()->currentIndex(), 1);
}

struct TestCase {
    Configure setup;
    QStringList calls;
};

TEST_F(MouseEditorTest, TheTestRunsAfterItsDelayWithTheEditorsWheelValue) {
    ManualDeferrer timers;
    const TestCase cases[] = {
        {[](setupMouse &e) {
             e.modeButton(1)->click();
             e.xBox()->setValue(100);
             e.yBox()->setValue(200);
             e.actionBox()->setCurrentIndex(1);
         },
         {"moveCursor 1 100 200", "click 0 2"}},
        {[](setupMouse &e) {
             e.moveBox()->click();
             e.buttonBox()->setCurrentIndex(3);
             e.wheelBox()->setValue(-3);
         },
         {"turnWheel -3"}},
        {[](setupMouse &e) {
             e.modeButton(2)->click();
             e.xBox()->setValue(-5);
             e.buttonBox()->setCurrentIndex(2);
         },
         {"moveCursor 2 -5 0", "click 2 1"}},
    };
    for (const TestCase &c : cases) {
        mouse.clear();
        auto e = editor();
        c.setup(*e);
        e->testButton()->click();
        EXPECT_EQ(e->statusLine()->toPlainText(), "命令已发出，请注意观察测试是否成功！");
        timers.advance(2999);
        EXPECT_EQ(mouse.calls(), QStringList());
        timers.advance(1);
        EXPECT_EQ(mouse.calls(), c.calls);
    }
    EXPECT_EQ(taskCount(), 0) << "a test wrote to the database";
}

} // namespace
