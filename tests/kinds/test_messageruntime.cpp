#include "core/database.h"
#include "core/taskstore.h"
#include "engine/dispatcher.h"
#include "engine/scheduler.h"
#include "fakes/fakedesktopset.h"
#include "fakes/manualclock.h"
#include "kinds/message/messagebox.h"
#include "platform/services.h"

#include "kindtestsupport.h"
#include "messagetestsupport.h"
#include "support/temphome.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace {

constexpr qint64 CHILD_DELAY = 60;

struct StoredMessage {
    int kind = 31;
    QString title = QStringLiteral("会议提醒");
    QString sizes = QStringLiteral("0|250|200");
    QString answer; // parameter3
    QString options;
};

StoredMessage stored(int kind, const QString &title = QStringLiteral("会议提醒"),
                     const QString &sizes = QStringLiteral("0|250|200"),
                     const QString &answer = QString(), const QString &options = QString()) {
    return {kind, title, sizes, answer, options};
}

QPushButton *button(messageBox *box, const char *name) {
    return box ? box->findChild<QPushButton *>(QLatin1String(name)) : nullptr;
}
void click(messageBox *box, const char *name) {
    QPushButton *b = button(box, name);
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}
void answer(messageBox *box, const QString &text) {
    ASSERT_NE(box, nullptr);
    auto *entry = box->findChild<QLineEdit *>(QStringLiteral("ctrl_answer"));
    ASSERT_NE(entry, nullptr);
    entry->clear();
    QTest::keyClicks(entry, text);
    click(box, "ok");
}
// The text of the error box a wrong answer opened; acknowledges it.
QString acknowledgeError(messageBox *box) {
    QMessageBox *error = box ? box->errorBox() : nullptr;
    if (!error)
        return QStringLiteral("(no error box)");
    const QString text = error->text();
    QTest::mouseClick(error->button(QMessageBox::Ok), Qt::LeftButton);
    return text;
}

// Message tasks stored in task.db, run by the scheduler on a manual clock through the real
// dispatcher, with their boxes shown on the GUI thread and answered through Qt Test.
class MessageRunTest : public MessageRunFixture {
protected:
    qint64 store(const QVariantList &values) {
        qint64 id = 0;
        EXPECT_TRUE(createTask(values, &id));
        return id;
    }
    qint64 addMessage(const StoredMessage &m, double startIn = START_IN) {
        return store({m.title, 0, m.kind, "描述", clock.wallNow() + startIn, 0, 1, 0, "", "", "", 1,
                      QStringLiteral("请<font color=red>准时</font>参加"), m.title, m.sizes,
                      m.answer, m.options});
    }
    // A sub-task bound to one result of its parent, far enough out not to run in the test.
    qint64 addChild(qint64 parent, const QString &result) {
        return store({QStringLiteral("子任务") + result, parent, 29, "描述", 0, 0, 1, CHILD_DELAY,
                      result, "", "", 1, "子", "子", "0|250|200", "", ""});
    }
    QMap<QString, qint64> addChildren(qint64 parent, const QStringList &results) {
        QMap<QString, qint64> out;
        for (const QString &r : results)
            out.insert(r, addChild(parent, r));
        return out;
    }
    QList<qint64> idsOf(const QMap<QString, qint64> &children, const QStringList &results) const {
        QList<qint64> ids;
        for (const QString &r : results)
            ids.append(children.value(r));
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

struct BranchCase {
    const char *name;
    StoredMessage message;
    QStringList children;
    std::function<void(messageBox *)> steps;
    QStringList armed;
};

void PrintTo(const BranchCase &c, std::ostream *os) {
    *os << c.name;
}

class MessageBranches : public MessageRunTest, public ::testing::WithParamInterface<BranchCase> {};

TEST_P(MessageBranches, AnswerArmsItsSubTasksAndTheUnboundOnes) {
    const BranchCase &c = GetParam();
    const qint64 parent = addMessage(c.message);
    const auto children = addChildren(parent, c.children);
    messageBox *box = runToBox();
    ASSERT_NE(box, nullptr);
    c.steps(box);
    settle();
    EXPECT_EQ(armedIds(), idsOf(children, c.armed));
    ASSERT_EQ(runLogs().size(), 1);
    EXPECT_EQ(runLogs().first().status, 0);
    EXPECT_TRUE(errorTexts().isEmpty());
}

const QStringList YES_NO_CANCEL = {"yes", "not", "cancel", ""};
const QStringList OK_CANCEL = {"ok", "cancel", ""};
const QStringList OPTIONS = {"甲", "乙", "丙", ""};

StoredMessage typed() {
    return stored(33, QStringLiteral("会议提醒"), QStringLiteral("0|250|200"),
                  QStringLiteral("42|2"));
}
StoredMessage branches() {
    return stored(35, QStringLiteral("会议提醒"), QStringLiteral("0|250|200"), QString(),
                  QStringLiteral("甲|乙|丙"));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, MessageBranches,
    ::testing::Values(
        BranchCase{
            "yes", stored(31), YES_NO_CANCEL, [](messageBox *b) { click(b, "yes"); }, {"yes", ""}},
        BranchCase{"cancel",
                   stored(31),
                   YES_NO_CANCEL,
                   [](messageBox *b) { click(b, "cancel"); },
                   {"cancel", ""}},
        BranchCase{
            "closed", stored(31), YES_NO_CANCEL, [](messageBox *b) { b->close(); }, {"cancel", ""}},
        BranchCase{"right after a wrong answer",
                   typed(),
                   OK_CANCEL,
                   [](messageBox *b) {
                       answer(b, QStringLiteral("41"));
                       EXPECT_EQ(acknowledgeError(b), QStringLiteral("回答错误，还有1次机会！"));
                       answer(b, QStringLiteral("42"));
                   },
                   {"ok", ""}},
        BranchCase{"two wrong answers",
                   typed(),
                   OK_CANCEL,
                   [](messageBox *b) {
                       answer(b, QStringLiteral("1"));
                       acknowledgeError(b);
                       answer(b, QStringLiteral("2"));
                       EXPECT_EQ(acknowledgeError(b),
                                 QStringLiteral("回答错误，抱歉，你已经没有机会了！"));
                   },
                   {"cancel", ""}},
        BranchCase{
            "option chosen",
            branches(),
            OPTIONS,
            [](messageBox *b) {
                b->findChild<QComboBox *>(QStringLiteral("ctrl_options"))->setCurrentIndex(1);
                click(b, "ctrl_choose");
            },
            {"乙", ""}},
        BranchCase{"nothing chosen",
                   branches(),
                   OPTIONS,
                   [](messageBox *b) { click(b, "ctrl_choose"); },
                   {""}}));

TEST_F(MessageRunTest, CloseTimeCountsDownAndCancels) {
    const qint64 parent =
        addMessage(stored(30, QStringLiteral("限时"), QStringLiteral("5|250|200")));
    const auto children = addChildren(parent, OK_CANCEL);
    messageBox *box = runToBox();
    ASSERT_NE(box, nullptr);
    QStringList titles{box->windowTitle()};
    for (int i = 0; i < 4; ++i) {
        timers.advance(1000);
        titles.append(box->windowTitle());
    }
    EXPECT_EQ(titles, QStringList({"限时- (剩 5 秒)", "限时- (剩 4 秒)", "限时- (剩 3 秒)",
                                   "限时- (剩 2 秒)", "限时- (剩 1 秒)"}));
    EXPECT_TRUE(scheduler->isBusy());
    timers.advance(1000);
    settle();
    EXPECT_EQ(armedIds(), idsOf(children, {"cancel", ""}));
}

TEST_F(MessageRunTest, MissingPictureFailsTheRunButTheAnswerStillChooses) {
    const QString missing = home.file(QStringLiteral("images/没有.png"));
    const qint64 parent = addMessage(stored(31, QStringLiteral("标题|") + missing));
    const auto children = addChildren(parent, YES_NO_CANCEL);
    messageBox *box = runToBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("标题"));
    click(box, "yes");
    settle();
    EXPECT_EQ(armedIds(), idsOf(children, {"yes", ""}));
    EXPECT_EQ(errorTexts(), QStringList{QStringLiteral("图片不存在：") + missing});
    ASSERT_EQ(runLogs().size(), 1);
    EXPECT_EQ(runLogs().first().status, 1);
}

TEST_F(MessageRunTest, UnreadableRecordEndsTheRunWithAnErrorAndNoBox) {
    struct {
        StoredMessage message;
        QString named;
    } cases[] = {
        // A "|" typed into the answer splits it.
        {stored(33, QStringLiteral("回答"), QStringLiteral("0|250|200"), QStringLiteral("4|2|3")),
         QStringLiteral("回答设置")},
        {stored(29, QStringLiteral("尺寸"), QStringLiteral("5|250")), QStringLiteral("消息框参数")},
        {stored(34, QStringLiteral("次数"), QStringLiteral("0|250|200"), QStringLiteral("红|两次")),
         QStringLiteral("回答次数")},
    };
    for (const auto &c : cases) {
        const qint64 parent = addMessage(c.message);
        addChildren(parent, {"cancel"});
        EXPECT_EQ(scheduler->startRunTask(parent).count, 1);
        clock.advance(START_IN);
        settle();
    }
    EXPECT_EQ(host.asked(), 0);
    EXPECT_TRUE(host.boxes.openBoxes().isEmpty());
    const QStringList errors = errorTexts();
    ASSERT_EQ(errors.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(errors[i].contains(QStringLiteral("任务数据有误"))) << errors[i].toStdString();
        EXPECT_TRUE(errors[i].contains(cases[i].named)) << errors[i].toStdString();
    }
    for (const LogRow &row : runLogs())
        EXPECT_EQ(row.status, 1);
    EXPECT_EQ(runLogs().size(), 3);
    // No box, no answer: the sub-task bound to 'cancel' does not follow.
    EXPECT_TRUE(armedIds().isEmpty());
}

TEST_F(MessageRunTest, WhileOneBoxWaitsOtherTasksRunOnTime) {
    FakeDesktopSet desktop;
    desktop.install(services);
    dispatcher = std::make_unique<Dispatcher>(services);
    scheduler = std::make_unique<Scheduler>(clock, *dispatcher, host);

    const qint64 first = addMessage(stored(30, QStringLiteral("先")));
    const qint64 saver = store({QStringLiteral("屏保"), 0, 5, "描述", clock.wallNow() + 20, 0, 1, 0,
                                "", "", "", 1, "", "", "", "", ""});
    const qint64 second = addMessage(stored(29, QStringLiteral("后")), START_IN + 20);
    const auto firstChildren = addChildren(first, {"cancel"});
    const auto secondChildren = addChildren(second, {"ok"});
    messageBox *waiting = runToBox();
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->windowTitle(), QStringLiteral("先"));

    // Another task runs at its time, and the GUI thread redraws the timer panel for it.
    const int refreshedBefore = host.refreshed();
    clock.advance(10);
    WAIT_FOR(runLogs().size() == 1);
    EXPECT_EQ(runLogs().first().taskId, saver);
    EXPECT_EQ(desktop.calls(), QStringList{QStringLiteral("startScreenSaver")});
    WAIT_FOR(host.refreshed() > refreshedBefore);

    // A second box opens beside the waiting one.
    clock.advance(10);
    WAIT_FOR(host.boxes.openBoxes().size() == 2);
    messageBox *later = host.boxes.openBoxes().last();
    EXPECT_EQ(later->windowTitle(), QStringLiteral("后"));
    click(later, "ok");
    // The waiting run keeps its timer on the panel until its box closes.
    WAIT_FOR(armedIds() == (QList<qint64>{first, secondChildren.value("ok")}));
    EXPECT_TRUE(waiting->isVisible());
    click(waiting, "cancel");
    settle();
    EXPECT_EQ(armedIds(),
              (QList<qint64>{firstChildren.value("cancel"), secondChildren.value("ok")}));
    EXPECT_EQ(runLogs().size(), 3);
}

} // namespace
