// The window kinds' editor: defaults and stored values of each kind's setting, the match mode
// read back, and the test applying the controls' setting to the task's processes.

#include "core/catalogue.h"
#include "core/taskstore.h"
#include "fakes/fakeprocesses.h"
#include "fakes/fakewindows.h"
#include "kinds/procwindow/procwindoweditor.h"
#include "kindtestsupport.h"
#include "support/temphome.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

QString plain(QString text) {
    return text.remove(QStringLiteral("@1")).remove(QStringLiteral("@2"));
}

class WindowsEditor : public HomeTest {
protected:
    WindowsEditor() {
        processes.add({"notepad.exe", "100", "记事本", 10, QString()});
        processes.add({"gedit", "200", "", 10, QString()});
        services.processes = &processes;
        services.windows = &windows;
    }
    qint64 store(int kind, const QVariantList &kindValues) {
        qint64 id = 0;
        EXPECT_TRUE(createTask(makeTaskValues(basicValues(kind, 2e9), kindValues), &id));
        return id;
    }
    void open(int kind, qint64 id, const std::function<void(setupWindows &)> &steps) {
        basic = basicValues(kind, 2e9);
        setupWindows editor({nullptr, id, basic, 8, services});
        driveModal(editor, [&] { steps(editor); });
    }
    static QStringList entries(setupWindows &e) {
        QStringList out;
        for (const PickerRow &r : e.picker().taskRows())
            out.append(r.cells.join(':'));
        return out;
    }
    static void cancel(setupWindows &e, ScriptedQuestions &q) {
        q.answer(questionbox::Answer::Yes);
        e.cancelButton()->click();
    }

    FakeProcesses processes;
    FakeWindows windows;
    Services services;
    TaskValues basic;
    ScriptedQuestions questions;
    ManualDeferrer timers;
};

TEST_F(WindowsEditor, ANewPlaceTaskStoresTheDefaultPlaceAndSize) {
    qint64 written = 0;
    open(kinds::WindowPlace, 0, [&](setupWindows &e) {
        EXPECT_EQ(e.windowTitle(), "创建任务——进程窗口移动");
        QStringList values;
        for (int i = 0; i < 4; ++i)
            values.append(QString::number(e.placeBox(i)->value()));
        EXPECT_EQ(values, QStringList({"200", "150", "1200", "800"}));
        e.picker().systemItem("200")->setSelected(true);
        e.picker().addSelected();
        e.okButton()->click();
        written = e.createdId();
    });
    const auto row = readTask(written);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->type, kinds::WindowPlace);
    EXPECT_EQ(row->command, "200|150");
    EXPECT_EQ(row->parameter3, "1200|800");
    EXPECT_EQ(row->parameter1, "gedit");
    EXPECT_EQ(row->parameter2, "200");
    EXPECT_EQ(row->object, "0");
}

TEST_F(WindowsEditor, AStoredByPidTaskReopensAndItsTestUsesTheControls) {
    const qint64 id = store(kinds::WindowTransparency, {"77", "notepad.exe", "100", "", "1"});
    open(kinds::WindowTransparency, id, [&](setupWindows &e) {
        EXPECT_EQ(e.matchMode(), 1);
        EXPECT_EQ(e.transparencyBox()->value(), 77);
        EXPECT_EQ(entries(e), QStringList({"notepad.exe:100"}));
        e.transparencyBox()->setValue(30);
        e.testButton()->click();
        EXPECT_EQ(windows.calls(), QStringList({"opacity 30 |100"}));
        EXPECT_EQ(plain(e.statusLine()->toPlainText()),
                  "命令已执行，注意查看进程窗口是否已发生变化！");
        e.setMatchMode(0);
        e.testButton()->click();
        EXPECT_EQ(windows.calls().last(), "opacity 30 notepad.exe|");
        cancel(e, questions);
    });
}

// A stored PID that is gone: declining the match by name leaves the entry out, since an entry
// without a PID fails every run of a by-PID task.
TEST_F(WindowsEditor, AnEntryWhosePidIsGoneIsMatchedByNameOrLeftOut) {
    struct Case {
        const char *name;
        QList<questionbox::Answer> answers;
        QStringList questions;
        QStringList entries;
    };
    const QString byName = "未能按指定 PID 找到以下进程：\n%1\n是否按进程名匹配？";
    const QString addAnyway = "未能按指定进程名找到以下进程：\n%1\n是否继续添加到任务列表？";
    const Case cases[] = {
        {"notepad.exe", {questionbox::Answer::No}, {byName.arg("notepad.exe")}, {}},
        {"notepad.exe",
         {questionbox::Answer::Yes},
         {byName.arg("notepad.exe")},
         {"notepad.exe:100"}},
        {"ghost",
         {questionbox::Answer::Yes, questionbox::Answer::No},
         {byName.arg("ghost"), addAnyway.arg("ghost")},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = questions.asked().size();
        for (questionbox::Answer a : c.answers)
            questions.answer(a);
        const qint64 id = store(kinds::WindowTransparency, {"77", c.name, "999", "", "1"});
        open(kinds::WindowTransparency, id, [&](setupWindows &e) {
            QStringList asked;
            for (qsizetype i = before; i < questions.asked().size(); ++i)
                asked.append(questions.asked().at(i).text);
            EXPECT_EQ(asked, c.questions);
            EXPECT_EQ(entries(e), c.entries);
            cancel(e, questions);
        });
    }
}

// The test button's label, two blanks after the icon, is not cut by the width asked for.
TEST_F(WindowsEditor, TheTestButtonShowsItsWholeLabel) {
    const std::pair<int, QString> cases[] = {{kinds::WindowState, "  进程窗口状态测试"},
                                             {kinds::WindowTransparency, "  进程窗口透明度测试"},
                                             {kinds::WindowPlace, "  进程窗口移动测试"}};
    for (const auto &[kind, label] : cases) {
        open(kind, 0, [&, label = label](setupWindows &e) {
            EXPECT_EQ(e.testButton()->text(), label);
            EXPECT_GE(e.testButton()->width(), e.testButton()->sizeHint().width())
                << label.toStdString();
            EXPECT_TRUE(canBeEnlarged(e));
            cancel(e, questions);
        });
    }
}

TEST_F(WindowsEditor, TheStateTestWithoutProcessesRunsNothing) {
    const qint64 id = store(kinds::WindowState, {"3", "gedit", "200", "", "0"});
    open(kinds::WindowState, id, [&](setupWindows &e) {
        EXPECT_EQ(e.matchMode(), 0);
        EXPECT_EQ(e.stateList()->currentIndex(), 3);
        EXPECT_FALSE(e.stateList()->isEditable()) << "a read-only drop-down";
        EXPECT_EQ(e.stateList()->count(), 6);
        questions.answer(questionbox::Answer::Yes);
        e.picker().clearTask();
        e.testButton()->click();
        EXPECT_EQ(plain(e.statusLine()->toPlainText()), "请先添加进程到任务列表！");
        EXPECT_EQ(windows.calls(), QStringList());
        cancel(e, questions);
    });
}

} // namespace
