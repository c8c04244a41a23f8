#include "core/database.h"
#include "core/keys.h"
#include "core/settings.h"
#include "dialogs/setupdialog.h"
#include "kinds/keys/keychooser.h"
#include "support/qstringprint.h"
#include "support/temphome.h"
#include "widgets/questionbox.h"
#include "widgets/tooltip.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

#include <functional>
#include <memory>

namespace {

using questionbox::Answer;

struct Applied {
    int tipTime;
    QString hotkey;
    bool autoRun;
};

// The dialog's links recorded: the hotkey and autostart the main window would change, and the
// callback.
class SetupDialogTest : public HomeTest {
protected:
    SetupLinks links(int tipTime = 8) {
        SetupLinks l;
        l.tipTime = tipTime;
        l.changeHotkey = [this](const QString &key) {
            hotkeyCalls << key;
            return refusedHotkeys.contains(key) ? QStringLiteral("热键已被占用") : QString();
        };
        l.autostartRegistered = [this] { return autostartOn; };
        l.setAutostart = [this](bool on) {
            autostartCalls.push_back(on);
            if (refuseAutostart)
                return false;
            autostartOn = on;
            return true;
        };
        l.applied = [this](int t, const QString &key, bool autoRun) {
            applied.push_back({t, key, autoRun});
        };
        return l;
    }
    std::unique_ptr<SetupDialog> open(int tipTime = 8) {
        auto d = std::make_unique<SetupDialog>(nullptr, links(tipTime));
        d->show();
        return d;
    }
    // Picks the key in the next key chooser that opens and confirms it.
    void chooseInNextChooser(bool shift, const QString &key, bool *ran) {
        QTimer::singleShot(0, [=] {
            auto *chooser = qobject_cast<setKeys *>(QApplication::activeModalWidget());
            ASSERT_NE(chooser, nullptr) << "no key chooser is open";
            *ran = true;
            if (shift)
                chooser->shiftBox()->click();
            chooser->keyBox()->setCurrentIndex(STRS_KEYS_NAME.indexOf(key));
            chooser->okButton()->click();
        });
    }
    static QString stored(const QString &key) { return getDatabSetup(key); }
    static QStringList allStored() {
        QStringList out;
        for (const setup::Setting &s : setup::SETTINGS)
            out << getDatabSetup(QStringView(s.key).toString());
        return out;
    }

    questionbox::Script answers;
    QStringList hotkeyCalls;
    QStringList refusedHotkeys;
    bool autostartOn = false;
    bool refuseAutostart = false;
    // A vector: comparing two empty QList<bool> passes a null pointer to memcmp in Qt 6.4.
    std::vector<bool> autostartCalls;
    std::vector<Applied> applied;
};

using Box = QCheckBox *(SetupDialog::*)() const;

TEST_F(SetupDialogTest, EachBoxShowsItsStoredValueAndStoresTheOtherOne) {
    struct Case {
        const QString &key;
        Box box;
        const char *text;
    };
    const Case cases[] = {
        {setup::ShowIcon, &SetupDialog::showIconBox, "软件运行后自动隐藏到托盘图标"},
        {setup::AutoRun, &SetupDialog::autoRunBox, "软件运行后自动运行未过期任务"},
        {setup::ShowTimer, &SetupDialog::showTimerBox, "软件运行后自动显示已启动任务"},
        {setup::RunShowTimer, &SetupDialog::runShowTimerBox, "启动任务后自动显示启动任务列表"},
        {setup::Welcome, &SetupDialog::welcomeBox, "软件启动时自动显示欢迎窗口"},
        {setup::TipHide1, &SetupDialog::tipHide1Box, "隐藏到托盘图标"},
        {setup::TipHide2, &SetupDialog::tipHide2Box, "完全隐藏"},
    };
    for (const Case &c : cases) {
        for (const int value : {0, 1}) {
            SCOPED_TRACE(c.text + std::string(" stored ") + std::to_string(value));
            for (const Case &other : cases)
                ASSERT_TRUE(updateDbSetup(other.key, 1 - value));
            ASSERT_TRUE(updateDbSetup(c.key, value));
            auto d = open();
            QCheckBox *box = (d.get()->*c.box)();
            EXPECT_EQ(box->text(), QString::fromUtf8(c.text));
            EXPECT_EQ(box->isChecked(), value == 1);
            box->click();
            d->okButton()->click();
            EXPECT_FALSE(d->isVisible());
            EXPECT_EQ(stored(c.key), QString::number(1 - value));
            for (const Case &other : cases) {
                if (&other != &c) {
                    EXPECT_EQ(stored(other.key), QString::number(1 - value)) << other.text;
                }
            }
        }
    }
}

TEST_F(SetupDialogTest, ConfirmingAtOnceStoresWhatWasShown) {
    const QStringList before = allStored();
    EXPECT_EQ(before.count(QString()), before.size()) << "the table starts empty";
    auto d = open();
    EXPECT_EQ(d->windowTitle(), "软件设置");
    EXPECT_EQ(d->hotkeyLabel()->text(), "Ctrl + Alt +   D");
    d->okButton()->click();
    for (const QString &key :
         {setup::TipTime, setup::Welcome, setup::ShowIcon, setup::ShowTimer, setup::AutoRun,
          setup::RunShowTimer, setup::TipHide1, setup::TipHide2, setup::HotKey})
        EXPECT_EQ(stored(key), setup::defaultValue(key)) << key.toStdString();
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].tipTime, 8);
    EXPECT_EQ(applied[0].hotkey, "ctrl+alt+d");
    EXPECT_FALSE(applied[0].autoRun);
    EXPECT_TRUE(hotkeyCalls.isEmpty()) << "an unchanged hotkey is not registered again";
    EXPECT_TRUE(autostartCalls.empty()) << "an unticked box that was unticked changes nothing";
}

TEST_F(SetupDialogTest, TheTooltipTimeIsKeptWithinOneToSixty) {
    const std::pair<int, int> cases[] = {{12, 12}, {0, 1}, {-5, 1}, {61, 60}, {1000, 60}};
    for (const auto &[given, shown] : cases) {
        auto d = open(given);
        EXPECT_EQ(d->tipTimeBox()->value(), shown) << given;
        d->okButton()->click();
        EXPECT_EQ(stored(setup::TipTime), QString::number(shown)) << given;
    }
    auto d = open(30);
    d->tipTimeBox()->selectAll();
    QTest::keyClicks(d->tipTimeBox(), "45");
    d->okButton()->click();
    EXPECT_EQ(stored(setup::TipTime), "45") << "a typed time, not yet taken by the box";
    EXPECT_EQ(applied.back().tipTime, 45);
}

// The time being set shows on the dialog's own tips at once, before it is confirmed.
TEST_F(SetupDialogTest, ItsOwnTipsFollowTheTimeBeingSet) {
    auto d = open(8);
    d->tipTimeBox()->setValue(25);
    for (QWidget *control :
         {static_cast<QWidget *>(d->tipTimeBox()), static_cast<QWidget *>(d->autoRunBox())}) {
        BoundToolTip *tip = nullptr;
        for (QObject *child : control->children())
            if (auto *bound = dynamic_cast<BoundToolTip *>(child))
                tip = bound;
        ASSERT_NE(tip, nullptr);
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(control, &enter);
        EXPECT_EQ(tip->time(), 25000);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(control, &leave);
    }
}

TEST_F(SetupDialogTest, CancelStoresNothingAndCallsNothing) {
    autostartOn = true;
    auto d = open();
    ASSERT_TRUE(d->autostartBox()->isChecked());
    d->tipTimeBox()->setValue(40);
    for (QCheckBox *box : {d->autostartBox(), d->showIconBox(), d->autoRunBox(), d->showTimerBox(),
                           d->welcomeBox(), d->tipHide2Box()})
        box->click();
    bool ran = false;
    chooseInNextChooser(true, "F8", &ran);
    d->hotkeyButton()->click();
    ASSERT_TRUE(ran);
    d->cancelButton()->click();
    EXPECT_FALSE(d->isVisible());
    const QStringList after = allStored();
    EXPECT_EQ(after.count(QString()), after.size());
    EXPECT_TRUE(applied.empty());
    EXPECT_TRUE(hotkeyCalls.isEmpty());
    EXPECT_TRUE(autostartCalls.empty());
    EXPECT_TRUE(autostartOn);
}

TEST_F(SetupDialogTest, TheChosenKeyBecomesTheHotkeyOnlyOnConfirmation) {
    struct Case {
        const char *opened;
        bool shift;
        const char *key;
        bool doubleClick;
        const char *text;
        const char *label;
    };
    const Case cases[] = {
        {"ctrl+alt+d", true, "F8", false, "ctrl+alt+shift+F8", "Ctrl + Alt + Shift +   F8"},
        {"ctrl+alt+d", false, "k", true, "ctrl+alt+k", "Ctrl + Alt +   K"},
        {"alt+shift+x", false, "F2", false, "alt+shift+F2", "Alt + Shift +   F2"},
        {"ctrl+q", true, "q", true, "ctrl+shift+q", "Ctrl + Shift +   Q"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(updateDbSetup(setup::HotKey, QString::fromLatin1(c.opened)));
        hotkeyCalls.clear();
        auto d = open();
        bool ran = false;
        chooseInNextChooser(c.shift, QString::fromLatin1(c.key), &ran);
        if (c.doubleClick)
            QTest::mouseDClick(d->hotkeyLabel(), Qt::LeftButton);
        else
            d->hotkeyButton()->click();
        ASSERT_TRUE(ran);
        EXPECT_EQ(d->hotkey(), c.text);
        EXPECT_EQ(d->hotkeyLabel()->text(), c.label);
        EXPECT_EQ(stored(setup::HotKey), c.opened);
        EXPECT_TRUE(hotkeyCalls.isEmpty());
        d->okButton()->click();
        EXPECT_EQ(hotkeyCalls, QStringList({c.text}));
        EXPECT_EQ(stored(setup::HotKey), c.text);
        EXPECT_EQ(applied.back().hotkey, c.text);
    }
}

TEST_F(SetupDialogTest, AHotkeyThatCannotBeRegisteredKeepsTheDialogOpenAndStoresNothing) {
    refusedHotkeys << "ctrl+alt+shift+F8";
    auto d = open();
    bool ran = false;
    chooseInNextChooser(true, "F8", &ran);
    d->hotkeyButton()->click();
    ASSERT_TRUE(ran);
    d->welcomeBox()->click();
    d->okButton()->click();

    EXPECT_TRUE(d->isVisible());
    ASSERT_EQ(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked()[0].icon, questionbox::Icon::Warning);
    EXPECT_EQ(answers.asked()[0].text,
              "热键已被占用\n原热键 Ctrl + Alt +   D 仍然有效，请另选一个热键。");
    EXPECT_EQ(stored(setup::HotKey), QString());
    EXPECT_EQ(stored(setup::Welcome), QString());
    EXPECT_TRUE(applied.empty());
    EXPECT_TRUE(autostartCalls.empty()) << "nothing else is changed";

    // The chooser opens with the choice shown; another key is taken.
    chooseInNextChooser(true, "k", &ran);
    d->hotkeyButton()->click();
    d->okButton()->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(hotkeyCalls, QStringList({"ctrl+alt+shift+F8", "ctrl+alt+k"}));
    EXPECT_EQ(stored(setup::HotKey), "ctrl+alt+k");
    EXPECT_EQ(stored(setup::Welcome), "0");
}

TEST_F(SetupDialogTest, TheAutostartBoxWritesOrRemovesAndAFailureIsReported) {
    struct Case {
        bool before;
        bool tick; // click the box
        bool refuse;
        std::vector<bool> calls;
        bool closes;
        bool after;
    };
    const Case cases[] = {
        {false, true, false, {true}, true, true},
        {true, false, false, {true}, true, true}, // written again, as a moved program needs
        {true, true, false, {false}, true, false},
        {false, false, false, {}, true, false},
        {false, true, true, {true}, false, false},
        {true, true, true, {false}, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(&c - cases));
        autostartOn = c.before;
        refuseAutostart = c.refuse;
        autostartCalls.clear();
        applied.clear();
        hotkeyCalls.clear();
        const qsizetype boxes = answers.asked().size();
        auto d = open();
        EXPECT_EQ(d->autostartBox()->isChecked(), c.before);
        if (c.tick)
            d->autostartBox()->click();
        bool ran = false;
        chooseInNextChooser(false, "j", &ran);
        d->hotkeyButton()->click();
        d->okButton()->click();
        EXPECT_EQ(autostartCalls, c.calls);
        EXPECT_EQ(autostartOn, c.after);
        EXPECT_EQ(d->isVisible(), !c.closes);
        EXPECT_EQ(applied.size(), c.closes ? 1u : 0u);
        if (c.closes) {
            EXPECT_EQ(answers.asked().size(), boxes);
            EXPECT_EQ(hotkeyCalls, QStringList({"ctrl+alt+j"}));
            EXPECT_EQ(stored(setup::HotKey), "ctrl+alt+j");
        } else {
            ASSERT_EQ(answers.asked().size(), boxes + 1);
            EXPECT_EQ(answers.asked().back().title, "开机自动运行");
            // The hotkey registered for this confirmation is given back.
            EXPECT_EQ(hotkeyCalls, QStringList({"ctrl+alt+j", "ctrl+alt+d"}));
            EXPECT_EQ(stored(setup::HotKey), "ctrl+alt+d");
        }
        ASSERT_TRUE(updateDbSetup(setup::HotKey, setup::DEFAULT_HOTKEY));
    }
}

TEST_F(SetupDialogTest, WithoutAutostartTheBoxIsDisabled) {
    SetupLinks l = links();
    l.autostartRegistered = nullptr;
    l.setAutostart = nullptr;
    SetupDialog d(nullptr, l);
    EXPECT_FALSE(d.autostartBox()->isEnabled());
    EXPECT_FALSE(d.autostartBox()->isChecked());
    d.okButton()->click();
    EXPECT_EQ(applied.size(), 1u);
}

} // namespace

TEST_F(SetupDialogTest, WakingTheComputerIsStoredTurnedOnAndSaysWhyItCannotWork) {
    struct Case {
        const char *name;
        QString unavailable;
        bool stored;
    };
    const Case cases[] = {
        {"it can", {}, false},
        {"no right", QStringLiteral("本软件没有唤醒计算机的权限（需要 CAP_WAKE_ALARM 能力）。"),
         false},
        {"turned off", {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(updateDbSetup(setup::WakeToRun, c.stored ? 1 : 0));
        std::vector<bool> turned;
        SetupLinks l = links();
        l.wakeUnavailable = [&] { return c.unavailable; };
        l.setWakeToRun = [&](bool on) { turned.push_back(on); };
        SetupDialog d(nullptr, l);
        d.show();
        QCheckBox *box = d.wakeToRunBox();
        EXPECT_EQ(box->text(), QStringLiteral("唤醒计算机执行任务"));
        ASSERT_TRUE(box->isEnabled());
        EXPECT_EQ(box->isChecked(), c.stored);
        box->click();
        const bool on = !c.stored;
        EXPECT_EQ(d.wakeNoteLabel()->isVisible(), on && !c.unavailable.isEmpty());
        if (on) {
            EXPECT_EQ(d.wakeNoteLabel()->text(), c.unavailable);
        }
        d.okButton()->click();
        EXPECT_EQ(stored(setup::WakeToRun), on ? "1" : "0");
        EXPECT_EQ(turned, std::vector<bool>({on}));
    }
}

TEST_F(SetupDialogTest, WithoutAWakeTimerTheBoxCannotBeTicked) {
    auto d = open();
    EXPECT_FALSE(d->wakeToRunBox()->isEnabled());
    d->okButton()->click();
    EXPECT_EQ(stored(setup::WakeToRun), "0");
}
