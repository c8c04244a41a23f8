#include "core/catalogue.h"
#include "core/taskstore.h"
#include "fakes/fakeinput.h"
#include "kinds/keys/keychooser.h"
#include "kinds/keys/keyrecorder.h"
#include "kinds/keys/keyseditor.h"
#include "kindtestsupport.h"
#include "support/temphome.h"
#include "widgets/imageload.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

constexpr double FUTURE = 2.0e9;

using ChooserSteps = std::function<void(setKeys &)>;

// Runs the steps in the next key chooser that opens, then leaves it as they left it; a chooser
// still open afterwards is cancelled.
void inNextChooser(ChooserSteps steps, bool *ran) {
    QTimer::singleShot(0, [steps = std::move(steps), ran] {
        auto *chooser = qobject_cast<setKeys *>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr) << "no key chooser is open";
        *ran = true;
        steps(*chooser);
        if (chooser->isVisible())
            chooser->reject();
    });
}

void pick(setKeys &c, bool ctrl, bool alt, bool shift, const char *key) {
    if (ctrl)
        c.ctrlBox()->click();
    if (alt)
        c.altBox()->click();
    if (shift)
        c.shiftBox()->click();
    c.keyBox()->setCurrentIndex(STRS_KEYS_NAME.indexOf(QString::fromLatin1(key)));
}

QStringList column(QTreeWidget *list, int c) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out.append(list->topLevelItem(i)->text(c));
    return out;
}

class KeysEditorTest : public HomeTest {
protected:
    std::unique_ptr<setupKey> editor(qint64 taskId = 0) {
        basic = basicValues(kinds::PressKeys, FUTURE, QStringLiteral("按键"), QString());
        return std::make_unique<setupKey>(KindEditorContext{nullptr, taskId, basic, 8, services});
    }
    qint64 storedTask(const QString &command) {
        qint64 id = 0;
        EXPECT_TRUE(
            createTask(makeTaskValues(basicValues(kinds::PressKeys, FUTURE),
                                      {command, QString(), QString(), QString(), QString()}),
                       &id));
        return id;
    }
    // Adds one group through the add button and the chooser.
    void add(setupKey &e, bool ctrl, bool alt, bool shift, const char *key) {
        bool ran = false;
        inNextChooser(
            [&](setKeys &c) {
                pick(c, ctrl, alt, shift, key);
                c.okButton()->click();
            },
            &ran);
        e.toolButtons().at(0)->click();
        EXPECT_TRUE(ran);
    }

    FakeKeyboard keyboard;
    Services services{.keyboard = &keyboard};
    TaskValues basic;
};

TEST_F(KeysEditorTest, GroupsAddedInTurnAreStoredInPressingOrder) {
    auto e = editor();
    EXPECT_EQ(e->windowTitle(), QStringLiteral("开始创建任务——组合按键"));
    EXPECT_EQ(iconImage(e->windowIcon()), iconImage(QIcon(loadImage("48_key.ico"))));
    EXPECT_TRUE(e->helpBox()->toPlainText().startsWith(QStringLiteral("    任务类型：组合按键")));
    EXPECT_EQ(e->testDelay()->value(), 3);
    driveModal(*e, [&] {
        add(*e, true, false, false, "a");
        add(*e, true, false, false, "c");
        add(*e, false, false, false, "F12");
        add(*e, false, false, false, "enter");
        add(*e, true, true, true, "delete");
        e->nameInfoButton()->click();
        e->okButton()->click();
    });
    EXPECT_EQ(column(e->keyList(), 0), QStringList({"  A", "  C", "  F12", "  回车", "  Delete"}));
    EXPECT_EQ(column(e->keyList(), 1), QStringList({"Ctrl +   A", "Ctrl +   C", "  F12", "  回车",
                                                    "Ctrl + Alt + Shift +   Delete"}));
    const std::optional<TaskRow> row = readTask(e->createdId());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->command, "ctrl+a ctrl+c F12 enter ctrl+alt+shift+delete");
    EXPECT_EQ(row->kindValues().mid(1), QStringList(4, QString()));
    EXPECT_EQ(row->name, "按键〖Ctrl+A 等5组按键〗");
}

TEST_F(KeysEditorTest, GroupIconsJoinTheModifierPictures) {
    const int ctrl = loadImageRaw("ctrl.png").width();
    const int alt = loadImageRaw("alt.png").width();
    const int shift = loadImageRaw("shift.png").width();
    const QSize all = keyGroupIcon(true, true, true).availableSizes().value(0);
    EXPECT_EQ(all.width(), ctrl + alt + shift);
    EXPECT_EQ(keyGroupIcon(false, true, false).availableSizes().value(0).width(), alt);
    EXPECT_EQ(iconImage(keyGroupIcon(false, false, false)),
              iconImage(QIcon(QPixmap::fromImage(loadImageRaw("key.png")))));
}

struct ChooserCase {
    const char *what;
    QString openedWith;
    ChooserSteps steps;
    bool ok;
    QString group;
    QString name;
    QString refusal; // the error box's text, empty when none is shown
};

TEST_F(KeysEditorTest, ChooserBuildsTheGroupOrRefusesAModifierTwice) {
    const ChooserCase cases[] = {
        {"common Alt + F4",
         {},
         [](setKeys &c) {
             c.commonBox()->setCurrentIndex(7);
             c.chooseButton()->click();
             EXPECT_TRUE(c.altBox()->isChecked());
             EXPECT_EQ(c.keyBox()->currentText(), "  F4");
             c.okButton()->click();
         },
         true,
         "alt+F4",
         "  F4",
         {}},
        {"common 无 changes nothing",
         "ctrl+s",
         [](setKeys &c) {
             c.chooseButton()->click();
             c.okButton()->click();
         },
         true,
         "ctrl+s",
         "  S",
         {}},
        {"shift with left shift",
         {},
         [](setKeys &c) {
             pick(c, false, false, true, "leftshift");
             c.okButton()->click();
         },
         false,
         {},
         {},
         "Shift 与 Shift 键不能同时作为组合键！"},
        {"shift with enter",
         {},
         [](setKeys &c) {
             pick(c, false, false, true, "enter");
             c.okButton()->click();
         },
         true,
         "shift+enter",
         "  回车",
         {}},
        {"ctrl with right ctrl",
         {},
         [](setKeys &c) {
             pick(c, true, false, false, "rightctrl");
             c.okButton()->click();
         },
         false,
         {},
         {},
         "Ctrl 与 Ctrl 键不能同时作为组合键！"},
        {"alt with left alt",
         {},
         [](setKeys &c) {
             pick(c, false, true, false, "leftmenu");
             c.okButton()->click();
         },
         false,
         {},
         {},
         "Alt 与 Alt 键不能同时作为组合键！"},
        {"filled from a stored group",
         "ctrl+alt+delete",
         [](setKeys &c) {
             EXPECT_TRUE(c.ctrlBox()->isChecked());
             EXPECT_TRUE(c.altBox()->isChecked());
             EXPECT_FALSE(c.shiftBox()->isChecked());
             c.okButton()->click();
         },
         true,
         "ctrl+alt+delete",
         "  Delete",
         {}},
        {"unknown key selects the first row",
         "ctrl+nosuchkey",
         [](setKeys &c) { c.okButton()->click(); },
         true,
         "ctrl+a",
         "  A",
         {}},
        {"cancel", "ctrl+c", [](setKeys &c) { c.cancelButton()->click(); }, false, {}, {}, {}},
    };
    for (const ChooserCase &c : cases) {
        questionbox::Script boxes;
        setKeys chooser(nullptr, c.openedWith);
        bool ran = false;
        inNextChooser(c.steps, &ran);
        chooser.show();
        EXPECT_TRUE(ran) << c.what;
        EXPECT_EQ(chooser.isOK(), c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(chooser.group().text(), c.group) << c.what;
            EXPECT_EQ(chooser.name(), c.name) << c.what;
        }
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(boxes.asked().isEmpty()) << c.what;
        } else {
            ASSERT_EQ(boxes.asked().size(), 1) << c.what;
            EXPECT_EQ(boxes.asked()[0].title, "按键错误");
            EXPECT_EQ(boxes.asked()[0].text, c.refusal);
        }
    }
}

TEST_F(KeysEditorTest, ChooserTicksShowGreyUntilTicked) {
    setKeys chooser(nullptr, QString());
    EXPECT_EQ(chooser.windowTitle(), "组合按键设置");
    EXPECT_EQ(chooser.keyBox()->currentText(), "  A");
    EXPECT_EQ(chooser.keyBox()->count(), 97);
    EXPECT_EQ(chooser.ctrlBox()->text(), "按下   + ");
    EXPECT_TRUE(chooser.ctrlBox()->styleSheet().contains("#AAAAAA"));
    chooser.ctrlBox()->click();
    EXPECT_TRUE(chooser.ctrlBox()->styleSheet().contains("#000000"));
}

struct RecordCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *group; // nullptr: nothing is recorded
};

TEST_F(KeysEditorTest, TheRecorderReadsPressedCombinations) {
    const RecordCase cases[] = {
        {Qt::Key_Delete, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier,
         "ctrl+alt+shift+delete"},
        {Qt::Key_C, Qt::ControlModifier, "ctrl+c"},
        {Qt::Key_F12, Qt::AltModifier, "alt+F12"},
        {Qt::Key_Exclam, Qt::ShiftModifier, "shift+1"},
        {Qt::Key_5, Qt::KeypadModifier, "0x65"},
        {Qt::Key_Plus, Qt::KeypadModifier, "add"},
        {Qt::Key_Plus, Qt::ShiftModifier, "shift+plus"},
        {Qt::Key_Tab, Qt::NoModifier, "tab"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "shift+tab"},
        {Qt::Key_Return, Qt::NoModifier, "enter"},
        {Qt::Key_Escape, Qt::NoModifier, "esc"},
        {Qt::Key_Print, Qt::NoModifier, "printscreen"},
        {Qt::Key_Control, Qt::ControlModifier, nullptr},
        {Qt::Key_Shift, Qt::ShiftModifier, nullptr},
        {Qt::Key_Eacute, Qt::NoModifier, nullptr},
    };
    for (const RecordCase &c : cases) {
        setKeys chooser(nullptr, QStringLiteral("ctrl+s"));
        bool ran = false;
        inNextChooser(
            [&](setKeys &k) {
                k.recorder()->setFocus();
                QTest::keyClick(k.recorder(), c.key, c.modifiers);
                // Keys the dialog would take (Return, Escape, Tab) were recorded instead.
                EXPECT_TRUE(k.isVisible()) << c.group;
                k.okButton()->click();
            },
            &ran);
        chooser.show();
        ASSERT_TRUE(ran);
        ASSERT_TRUE(chooser.isOK());
        EXPECT_EQ(chooser.group().text(), c.group ? c.group : "ctrl+s") << c.key;
    }
}

TEST_F(KeysEditorTest, HotkeyModeKeepsCtrlAndAltAndOffersNoCommonRow) {
    setKeys chooser(nullptr, QStringLiteral("ctrl+alt+d"), 1);
    EXPECT_EQ(chooser.commonBox(), nullptr);
    EXPECT_EQ(chooser.chooseButton(), nullptr);
    EXPECT_FALSE(chooser.ctrlBox()->isEnabled());
    EXPECT_FALSE(chooser.altBox()->isEnabled());
    EXPECT_TRUE(chooser.shiftBox()->isEnabled());
    bool ran = false;
    inNextChooser(
        [](setKeys &k) {
            QTest::keyClick(k.recorder(), Qt::Key_X, Qt::ShiftModifier);
            k.okButton()->click();
        },
        &ran);
    chooser.show();
    ASSERT_TRUE(ran);
    EXPECT_EQ(chooser.group().text(), "ctrl+alt+shift+x");
}

TEST_F(KeysEditorTest, LoadsStoredGroupsAndReordersThem) {
    auto e = editor(storedTask("ctrl+a  ctrl+c F12   esc 0x60 ctrl+foo"));
    QTreeWidget *list = e->keyList();
    EXPECT_EQ(column(list, 0),
              QStringList({"  A", "  C", "  F12", "  ESC", "  0  (数字键盘)", "foo"}));
    EXPECT_EQ(column(list, 1),
              QStringList({"Ctrl + A", "Ctrl + C", "F12", "Esc", "0X60", "Ctrl + Foo"}));
    EXPECT_EQ(column(list, 2), QStringList({"ctrl+a", "ctrl+c", "F12", "esc", "0x60", "ctrl+foo"}));
    EXPECT_TRUE(list->isColumnHidden(2));

    // Nothing selected: the moves do nothing and say nothing.
    e->toolButtons().at(1)->click();
    EXPECT_EQ(e->statusLine()->toPlainText(), "");
    list->topLevelItem(3)->setSelected(true);
    list->topLevelItem(4)->setSelected(true);
    e->toolButtons().at(1)->click(); // to top
    EXPECT_EQ(column(list, 2), QStringList({"esc", "0x60", "ctrl+a", "ctrl+c", "F12", "ctrl+foo"}));
    EXPECT_EQ(e->statusLine()->toPlainText(), "已成功置项2组按键！");
    e->toolButtons().at(4)->click(); // to bottom
    EXPECT_EQ(column(list, 2), QStringList({"ctrl+a", "ctrl+c", "F12", "ctrl+foo", "esc", "0x60"}));
    EXPECT_EQ(e->statusLine()->toPlainText(), "已成功置底2组按键！");
    e->toolButtons().at(2)->click(); // up
    EXPECT_EQ(column(list, 2), QStringList({"ctrl+a", "ctrl+c", "F12", "esc", "0x60", "ctrl+foo"}));
    EXPECT_EQ(e->statusLine()->toPlainText(), "已成功上移2组按键！");
    e->toolButtons().at(3)->click(); // down
    EXPECT_EQ(column(list, 2), QStringList({"ctrl+a", "ctrl+c", "F12", "ctrl+foo", "esc", "0x60"}));
    EXPECT_EQ(e->statusLine()->toPlainText(), "已成功下移2组按键！");

    ScriptedQuestions questions;
    questions.answer(questionbox::Answer::No);
    questions.answer(questionbox::Answer::Yes);
    e->toolButtons().at(5)->click(); // delete, answered no
    EXPECT_EQ(list->topLevelItemCount(), 6);
    e->toolButtons().at(5)->click(); // delete, answered yes
    EXPECT_EQ(column(list, 2), QStringList({"ctrl+a", "ctrl+c", "F12", "ctrl+foo"}));
    EXPECT_EQ(e->statusLine()->toPlainText(), "已成功删除2组按键！");
    ASSERT_EQ(questions.asked().size(), 2);
    EXPECT_EQ(questions.asked()[1].title, "删除按键");
    EXPECT_EQ(questions.asked()[1].text, "确定要删除选中的按键吗？");
}

TEST_F(KeysEditorTest, AStoredUnknownKeyIsListedButNotWrittenBack) {
    auto e = editor(storedTask("ctrl+a ctrl+foo"));
    driveModal(*e, [&] {
        e->okButton()->click();
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(e->statusLine()->toPlainText(), "未知的按键名称“foo”");
        e->keyList()->topLevelItem(1)->setSelected(true);
        ScriptedQuestions questions;
        questions.answer(questionbox::Answer::Yes);
        e->toolButtons().at(5)->click();
        e->okButton()->click();
    });
    EXPECT_TRUE(e->isSuccess());
    EXPECT_EQ(readTask(e->taskId())->command, "ctrl+a");
}

TEST_F(KeysEditorTest, EditingARowTakesTheNewGroup) {
    auto e = editor(storedTask("ctrl+c F12"));
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (auto *c = qobject_cast<setKeys *>(QApplication::activeModalWidget())) {
            opened = true;
            c->reject();
        }
    });
    e->editKeys();
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened) << "a chooser opened without a selected row";
    e->keyList()->topLevelItem(0)->setSelected(true);
    bool ran = false;
    inNextChooser(
        [](setKeys &c) {
            EXPECT_TRUE(c.ctrlBox()->isChecked());
            EXPECT_EQ(c.keyBox()->currentText(), "  C");
            c.shiftBox()->click();
            c.keyBox()->setCurrentIndex(STRS_KEYS_NAME.indexOf("v"));
            c.okButton()->click();
        },
        &ran);
    e->editKeys();
    EXPECT_TRUE(ran);
    EXPECT_EQ(column(e->keyList(), 0), QStringList({"  V", "  F12"}));
    EXPECT_EQ(column(e->keyList(), 1), QStringList({"Ctrl + Shift +   V", "F12"}));
    EXPECT_EQ(column(e->keyList(), 2), QStringList({"ctrl+shift+v", "F12"}));
}

TEST_F(KeysEditorTest, EmptyListIsRefusedAndTheTestPressesAfterItsDelay) {
    ManualDeferrer timers;
    auto e = editor();
    e->testButton()->click();
    EXPECT_EQ(e->statusLine()->toPlainText(), "请先添加按键！");
    EXPECT_EQ(e->getKeysExpression(), "");
    driveModal(*e, [&] {
        e->okButton()->click();
        EXPECT_TRUE(e->isVisible()); // nothing to write
        EXPECT_EQ(e->statusLine()->toPlainText(), "请先添加按键！");
        e->nameInfoButton()->click();
        EXPECT_EQ(e->nameEntry()->text(), "按键"); // no summary without rows
        add(*e, true, false, false, "s");
        add(*e, false, false, false, "esc");
        e->testDelay()->setValue(2);
        e->testButton()->click();
        timers.advance(1999);
        EXPECT_EQ(keyboard.calls(), QStringList());
        timers.advance(1);
        EXPECT_EQ(keyboard.calls(), QStringList({"pressKeys ctrl+s esc"}));
        ScriptedQuestions questions;
        questions.answer(questionbox::Answer::Yes);
        questions.answer(questionbox::Answer::Yes);
        e->toolButtons().at(6)->click(); // clear
        EXPECT_EQ(e->keyList()->topLevelItemCount(), 0);
        EXPECT_EQ(questions.asked().value(0).text, "确定要删除全部的按键吗？");
        e->cancelButton()->click(); // and abandon the task
    });
}

} // namespace
