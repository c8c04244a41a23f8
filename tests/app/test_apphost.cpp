#include "app/apphost.h"
#include "support/waitfor.h"
#include "widgets/questionbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(AppHost, RunsACallOnTheGuiThreadAndWaitsForIt) {
    AppHost host;
    std::atomic<bool> finished{false};
    bool result = false;
    QThread *ranOn = nullptr;
    int value = 0;
    std::thread run([&] {
        int local = 1;
        result = host.runOnGui([&] {
            ranOn = QThread::currentThread();
            local = 42;
        });
        value = local;
        finished = true;
    });
    ASSERT_TRUE(serveUntil(finished));
    run.join();
    EXPECT_TRUE(result);
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
    EXPECT_EQ(value, 42);
}

TEST(AppHost, AtQuitWaitingCallsAreLetGoWithoutRunning) {
    AppHost host;
    std::atomic<bool> ran{false};
    std::atomic<bool> finished{false};
    bool result = true;
    std::thread run([&] {
        result = host.runOnGui([&] { ran = true; });
        finished = true;
    });
    // The GUI thread is busy elsewhere and never serves the call before quitting.
    host.answerOpenBoxes();
    run.join();
    QCoreApplication::processEvents();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(result);
    EXPECT_FALSE(ran);
    // Later calls from other threads are refused at once.
    std::thread late([&] { result = host.runOnGui([&] { ran = true; }); });
    late.join();
    QCoreApplication::processEvents();
    EXPECT_FALSE(result);
    EXPECT_FALSE(ran);
}

TEST(QuestionBox, AnOpenBoxIsAnsweredWithItsEscapeButtonAtQuit) {
    AppHost host;
    QTimer::singleShot(0, &host, [&host] { host.answerOpenBoxes(); });
    const questionbox::Answer answer =
        questionbox::ask(nullptr, questionbox::Icon::Question, questionbox::Buttons::YesNoCancel,
                         QStringLiteral("修改任务"), QStringLiteral("是否继续修改？"));
    EXPECT_EQ(answer, questionbox::Answer::Cancel);
}

TEST(QuestionBox, ButtonsCarryTheChineseAnswersTheQuestionsName) {
    const struct {
        questionbox::Buttons buttons;
        QStringList captions;
    } cases[] = {
        {questionbox::Buttons::YesNoCancel, {"是", "否", "取消"}},
        {questionbox::Buttons::OkCancel, {"确定", "取消"}},
        {questionbox::Buttons::Ok, {"确定"}},
    };
    for (const auto &c : cases) {
        QStringList shown;
        QTimer::singleShot(0, [&shown] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(top);
                if (!box || !box->isVisible())
                    continue;
                for (QAbstractButton *b : box->buttons())
                    shown << b->text().remove(QLatin1Char('&'));
            }
            questionbox::closeAll();
        });
        questionbox::ask(nullptr, questionbox::Icon::Question, c.buttons, QStringLiteral("t"),
                         QStringLiteral("q"));
        shown.sort();
        QStringList expected = c.captions;
        expected.sort();
        EXPECT_EQ(shown, expected);
    }
}

TEST(QuestionBox, AScriptAnswersInOrderThenWithTheEscapeAnswer) {
    questionbox::Script script;
    script.answer(questionbox::Answer::Yes);
    EXPECT_TRUE(questionbox::askYesNo(nullptr, "t", "a"));
    EXPECT_FALSE(questionbox::askYesNo(nullptr, "t", "b"));
    EXPECT_FALSE(questionbox::askOkCancel(nullptr, "t", "c"));
    ASSERT_EQ(script.asked().size(), 3);
    EXPECT_EQ(script.asked().at(1).answer, questionbox::Answer::No);
    EXPECT_EQ(script.asked().at(2).answer, questionbox::Answer::Cancel);
}

} // namespace
