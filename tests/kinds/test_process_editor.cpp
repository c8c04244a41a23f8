#include "core/catalogue.h"
#include "core/taskstore.h"
#include "fakes/fakeprocesses.h"
#include "kinds/process/processeditor.h"
#include "kindtestsupport.h"
#include "support/temphome.h"
#include "widgets/tooltip.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using questionbox::Answer;

ProcessRecord rec(const QString &name, const QString &pid, const QString &title = QString(),
                  qint64 kb = 100, const QString &start = QString()) {
    return {name, pid, title, kb, start};
}

QString plain(QString text) {
    return text.remove(QStringLiteral("@1")).remove(QStringLiteral("@2"));
}

class ProcessEditor : public HomeTest {
protected:
    ProcessEditor() {
        fake.setSystemNames({"explorer.exe"});
        fake.add(rec("notepad.exe", "100", "无标题 - 记事本", 12345, "500"));
        fake.add(rec("微信.exe", "200", "微信", 9000, "600"));
        fake.add(rec("notepad.exe", "300", "", 800, "700"));
        fake.add(rec("explorer.exe", "400"));
        fake.add(rec("子进程.exe", "201"), "200");
        fake.setPath("100", "/usr/bin/notepad.exe");
        services.processes = &fake;
    }

    qint64 store(int kind, const QString &names, const QString &pids,
                 const QString &starts = QString()) {
        qint64 id = 0;
        EXPECT_TRUE(createTask(
            makeTaskValues(basicValues(kind, 2e9), {QString(), names, pids, starts, QString()}),
            &id));
        return id;
    }
    // Opens the editor for a new task (id 0) or a stored one and runs the steps in it.
    void open(int kind, qint64 id, const std::function<void(setupProcess &)> &steps) {
        basic = basicValues(kind, 2e9);
        setupProcess editor({nullptr, id, basic, 8, services});
        driveModal(editor, [&] { steps(editor); });
    }
    static QStringList taskEntries(setupProcess &e) {
        QStringList out;
        for (const PickerRow &r : e.picker().taskRows())
            out.append(r.cells.join(':'));
        return out;
    }
    static QStringList systemNames(setupProcess &e) {
        QStringList out;
        for (const PickerRow &r : e.picker().systemRows())
            out.append(r.cells.value(0));
        return out;
    }
    static void selectSystem(setupProcess &e, const QList<int> &rows) {
        QTreeWidget *t = e.picker().systemTable();
        t->clearSelection();
        for (int r : rows)
            t->topLevelItem(r)->setSelected(true);
        t->setCurrentItem(t->topLevelItem(rows.first()), 0, QItemSelectionModel::NoUpdate);
    }
    static void cancel(setupProcess &e, ScriptedQuestions &q) {
        q.answer(Answer::Yes);
        e.cancelButton()->click();
    }

    FakeProcesses fake;
    Services services;
    TaskValues basic;
    ScriptedQuestions questions;
    ManualDeferrer timers;
};

} // namespace

// The toolbar's tips last as long as the window's own, and the window widens for its columns.
TEST_F(ProcessEditor, ToolbarTipsFollowTheTipTimeAndTheWindowCanBeEnlarged) {
    basic = basicValues(kinds::KillByName, 2e9);
    setupProcess editor({nullptr, 0, basic, 20, services});
    driveModal(editor, [&] {
        int tips = 0;
        for (QPushButton *button : editor.picker().toolbar()->findChildren<QPushButton *>()) {
            for (QObject *child : button->children()) {
                auto *tip = dynamic_cast<BoundToolTip *>(child);
                if (!tip)
                    continue;
                QEvent enter(QEvent::Enter);
                QCoreApplication::sendEvent(button, &enter);
                EXPECT_EQ(tip->time(), 20000) << button->text().toStdString();
                QEvent leave(QEvent::Leave);
                QCoreApplication::sendEvent(button, &leave);
                ++tips;
            }
        }
        EXPECT_GT(tips, 3);
        const int tableWidth = editor.picker().systemTable()->width();
        EXPECT_TRUE(canBeEnlarged(editor));
        editor.resize(editor.size() + QSize(200, 0));
        EXPECT_GT(editor.picker().systemTable()->width(), tableWidth) << "the table takes the room";
        cancel(editor, questions);
    });
}

TEST_F(ProcessEditor, ANewTaskByNameBecomesByPidWithItsSummaryAndValues) {
    qint64 written = 0;
    open(kinds::KillByName, 0, [&](setupProcess &e) {
        EXPECT_EQ(e.windowTitle(), "创建任务——结束进程");
        // By name, same names are shown once; system processes never.
        EXPECT_TRUE(e.filterCheck()->isChecked());
        EXPECT_EQ(systemNames(e), (QStringList{"notepad.exe", "微信.exe", "子进程.exe"}));
        EXPECT_EQ(plain(e.statusLine()->toPlainText()), "已成功获取系统中共3个进行信息。");
        EXPECT_EQ(e.picker().systemRows().first().cells,
                  (QStringList{"notepad.exe", "100", "无标题 - 记事本", "12345 KB"}));
        e.filterCheck()->click();
        EXPECT_EQ(systemNames(e),
                  (QStringList{"notepad.exe", "微信.exe", "notepad.exe", "子进程.exe"}));
        selectSystem(e, {0, 1});
        e.picker().addSelected();
        e.nameInfoButton()->click();
        EXPECT_EQ(e.nameEntry()->text(), "任务〖notepad.exe等2个〗");
        e.setMatchMode(1);
        e.describeInfoButton()->click();
        EXPECT_EQ(e.describeEntry()->text(), "描述〖notepad.exe (100)等2个〗");
        e.okButton()->click();
        written = e.createdId();
    });
    const auto row = readTask(written);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->type, kinds::KillByPid);
    EXPECT_EQ(row->parameter1, "notepad.exe|微信.exe");
    EXPECT_EQ(row->parameter2, "100|200");
    EXPECT_EQ(row->parameter3, "500|600");
    EXPECT_EQ(row->command, "");
    EXPECT_EQ(row->object, "");
}

TEST_F(ProcessEditor, NothingToEndKeepsTheWindowOpen) {
    questions.answer(Answer::Ok);
    open(kinds::KillTreeByPid, 0, [&](setupProcess &e) {
        EXPECT_EQ(e.windowTitle(), "创建任务——结束进程（含子进程）");
        EXPECT_FALSE(e.filterCheck()->isChecked());
        e.testButton()->click();
        EXPECT_EQ(plain(e.statusLine()->toPlainText()), "请先添加要结束的进程！");
        e.okButton()->click();
        EXPECT_TRUE(e.isVisible());
        cancel(e, questions);
    });
    EXPECT_EQ(questions.asked().first().title, "选择进程");
    EXPECT_EQ(questions.asked().first().text, "请先添加要结束的进程！");
    EXPECT_TRUE(fake.calls().isEmpty());
    EXPECT_EQ(taskCount(), 0);
}

TEST_F(ProcessEditor, ReopeningMatchesTheStoredProcessesAndAsksAboutTheMissingOnes) {
    struct Case {
        const char *what;
        int kind;
        QString names, pids;
        QList<Answer> answers;
        QStringList questions; // titles and first lines, in order
        QStringList entries;
    } cases[] = {
        {"by PID, all running: the names the list shows now",
         kinds::KillByPid,
         "old.exe|微信.exe",
         "100|200",
         {},
         {},
         {"notepad.exe:100", "微信.exe:200"}},
        {"by PID, restarted with new ids: matched by name on yes",
         kinds::KillByPid,
         "notepad.exe|微信.exe",
         "11|22",
         {Answer::Yes},
         {"未能按指定 PID 找到以下进程："},
         {"notepad.exe:100", "微信.exe:200"}},
        {"by PID, all gone: listed without ids after two yes",
         kinds::KillTreeByPid,
         "gone.exe|left.exe",
         "11|22",
         {Answer::Yes, Answer::Yes},
         {"未能按指定 PID 找到以下进程：", "未能按指定进程名找到以下进程："},
         {"gone.exe:", "left.exe:"}},
        {"by PID, no to matching by name drops them",
         kinds::KillByPid,
         "notepad.exe",
         "11",
         {Answer::No},
         {"未能按指定 PID 找到以下进程："},
         {}},
        {"by name: the first process of each name, once per id",
         kinds::KillByName,
         "notepad.exe|notepad.exe|nowhere.exe",
         "||",
         {Answer::Yes},
         {"未能按指定进程名找到以下进程："},
         {"notepad.exe:100", "nowhere.exe:"}},
    };
    for (const Case &c : cases) {
        ScriptedQuestions asked;
        for (Answer a : c.answers)
            asked.answer(a);
        const qint64 id = store(c.kind, c.names, c.pids);
        open(c.kind, id, [&](setupProcess &e) {
            EXPECT_EQ(taskEntries(e), c.entries) << c.what;
            cancel(e, asked);
        });
        QStringList seen;
        for (qsizetype i = 0; i + 1 < asked.asked().size(); ++i) {
            EXPECT_EQ(asked.asked()[i].title, "未找到进程") << c.what;
            seen.append(asked.asked()[i].text.section('\n', 0, 0));
        }
        EXPECT_EQ(seen, c.questions) << c.what;
    }
}

TEST_F(ProcessEditor, EntriesWithoutIdsAreWrittenWithEmptyIds) {
    const qint64 id = store(kinds::KillTreeByPid, "gone.exe|left.exe", "11|22");
    questions.answer(Answer::Yes);
    questions.answer(Answer::Yes);
    open(kinds::KillTreeByPid, id, [&](setupProcess &e) { e.okButton()->click(); });
    const auto row = readTask(id);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->type, kinds::KillTreeByPid);
    EXPECT_EQ(row->parameter1, "gone.exe|left.exe");
    EXPECT_EQ(row->parameter2, "|");
    EXPECT_EQ(row->parameter3, "");
}

TEST_F(ProcessEditor, TheTestEndsTheEntriesAsARunWouldAndRefreshesLater) {
    const qint64 id = store(kinds::KillTreeByPid, "微信.exe|notepad.exe", "200|300", "600|1");
    open(kinds::KillTreeByPid, id, [&](setupProcess &e) {
        questions.answer(Answer::No);
        e.testButton()->click();
        EXPECT_TRUE(fake.calls().isEmpty());
        questions.answer(Answer::Yes);
        e.testButton()->click();
        EXPECT_EQ(questions.asked().last().title, "结束进程测试");
        // 300 is running, so its start time is the one the listing shows: both are ended.
        EXPECT_EQ(fake.calls(), (QStringList{"byPid 200 tree", "byPid 300 tree"}));
        EXPECT_EQ(systemNames(e).size(), 4);
        timers.advance(100);
        EXPECT_EQ(systemNames(e), (QStringList{"notepad.exe"}));
        cancel(e, questions);
    });
}

TEST_F(ProcessEditor, EndEndsTheFocusedProcessAtOnceWithoutItsChildren) {
    open(kinds::KillByName, 0, [&](setupProcess &e) {
        e.endButton()->click();
        EXPECT_EQ(plain(e.statusLine()->toPlainText()), "请先选择要结束的进程！");
        selectSystem(e, {1});
        questions.answer(Answer::Yes);
        e.endButton()->click();
        EXPECT_EQ(questions.asked().last().text,
                  "确定要结束“微信.exe”(PID:200)进程吗？\n强制结束可能会导致进程的数据丢失！！！");
        EXPECT_EQ(fake.calls(), (QStringList{"byPid 200"}));
        EXPECT_EQ(plain(e.statusLine()->toPlainText()),
                  "命令已执行，稍等片刻后会自动刷新进程信息！");
        timers.advance(100);
        EXPECT_EQ(systemNames(e), (QStringList{"notepad.exe", "子进程.exe"}));
        cancel(e, questions);
    });
}

TEST_F(ProcessEditor, AnEmptyListingSaysSoAndTheTipShowsThePath) {
    open(kinds::KillByName, 0, [&](setupProcess &e) {
        const QString tip = e.itemTip(e.picker().systemRows().first());
        EXPECT_EQ(tip, "进程名称：@1notepad.exe@1 （PID:@1100@1）\n窗口标题：@2无标题 - 记事本 "
                       "@2\n占用内存：@212345 KB @2\n文件位置：@2/usr/bin/notepad.exe @2");
        fake.setEntries({});
        e.refreshProcessInfos(true);
        EXPECT_EQ(plain(e.statusLine()->toPlainText()),
                  "无能获取当前系统进程，请检查本软件的权限是否足够！");
        cancel(e, questions);
    });
}
