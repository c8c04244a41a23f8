#include "kinds/message/messagebox.h"
#include "kinds/message/messagehost.h"

#include "kindtestsupport.h"
#include "messagetestsupport.h"
#include "support/temphome.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

namespace {

MessageRequest request(int sort, const QString &title) {
    MessageRequest r;
    r.title = title;
    r.message = QStringLiteral("消息");
    r.sort = sort;
    return r;
}

class MessageHostTest : public HomeTest {
protected:
    ManualDeferrer timers;
    MessageHost host;

    // Asks from a thread of its own, the way a run does.
    std::future<MessageAnswer> ask(const MessageRequest &r) {
        return std::async(std::launch::async, [this, r] { return host.showMessage(r); });
    }
    messageBox *boxTitled(const QString &title) const {
        for (messageBox *box : host.openBoxes())
            if (box->windowTitle() == title)
                return box;
        return nullptr;
    }
    static void click(messageBox *box, const char *name) {
        ASSERT_NE(box, nullptr);
        QPushButton *b = box->findChild<QPushButton *>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The answer once the thread has it; the GUI thread keeps running meanwhile.
    static MessageAnswer answerOf(std::future<MessageAnswer> &f) {
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return f.wait_for(0s) == std::future_status::ready; }, 20000))
            << "the asking thread never got its answer";
        return f.get();
    }
};

TEST_F(MessageHostTest, RunThreadWaitsUntilTheBoxIsAnswered) {
    auto answer = ask(request(2, QStringLiteral("问")));
    WAIT_FOR(host.openBoxes().size() == 1);
    EXPECT_EQ(answer.wait_for(0s), std::future_status::timeout);
    EXPECT_EQ(host.waitingCount(), 1);
    click(boxTitled(QStringLiteral("问")), "not");
    const MessageAnswer got = answerOf(answer);
    EXPECT_EQ(got.value, QStringLiteral("not"));
    EXPECT_TRUE(got.error.isEmpty());
    EXPECT_EQ(host.waitingCount(), 0);
    // The box is gone, not just hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(host.openBoxes().isEmpty());
}

TEST_F(MessageHostTest, SeveralBoxesAreOpenAtOnceEachWithItsOwnRun) {
    auto first = ask(request(1, QStringLiteral("第一")));
    WAIT_FOR(host.openBoxes().size() == 1);
    auto second = ask(request(3, QStringLiteral("第二")));
    WAIT_FOR(host.openBoxes().size() == 2);
    // The newer box holds the input, so it is answered first.
    click(boxTitled(QStringLiteral("第二")), "yes");
    EXPECT_EQ(answerOf(second).value, QStringLiteral("yes"));
    EXPECT_EQ(first.wait_for(0s), std::future_status::timeout);
    click(boxTitled(QStringLiteral("第一")), "ok");
    EXPECT_EQ(answerOf(first).value, QStringLiteral("ok"));
}

TEST_F(MessageHostTest, MissingPictureTravelsAsTheErrorBesideTheAnswer) {
    MessageRequest r = request(0, QStringLiteral("图"));
    r.picture = home.file(QStringLiteral("不存在.png"));
    auto answer = ask(r);
    WAIT_FOR(host.openBoxes().size() == 1);
    click(boxTitled(QStringLiteral("图")), "ok");
    const MessageAnswer got = answerOf(answer);
    EXPECT_EQ(got.value, QStringLiteral("ok"));
    EXPECT_EQ(got.error, QStringLiteral("图片不存在：") + r.picture);
}

TEST_F(MessageHostTest, CloseAllCancelsTheOpenBoxesOnly) {
    MessageRequest timed = request(2, QStringLiteral("甲"));
    auto a = ask(timed);
    auto b = ask(request(4, QStringLiteral("乙")));
    WAIT_FOR(host.openBoxes().size() == 2);
    host.closeAll();
    EXPECT_EQ(answerOf(a).value, QStringLiteral("cancel"));
    EXPECT_EQ(answerOf(b).value, QStringLiteral("cancel"));
    // Later boxes still show.
    auto c = ask(request(0, QStringLiteral("丙")));
    WAIT_FOR(host.openBoxes().size() == 1);
    click(boxTitled(QStringLiteral("丙")), "ok");
    EXPECT_EQ(answerOf(c).value, QStringLiteral("ok"));
}

TEST_F(MessageHostTest, ShutdownLetsEveryWaitingRunGoOn) {
    auto open = ask(request(1, QStringLiteral("开着")));
    WAIT_FOR(host.openBoxes().size() == 1);
    // A request whose box has not been built yet: its queued call waits for the event loop.
    auto queued = ask(request(1, QStringLiteral("排队")));
    while (host.waitingCount() < 2)
        std::this_thread::yield();
    QSignalSpy opened(&host, &MessageHost::boxOpened);
    host.shutdown();

    const MessageAnswer closed = answerOf(open);
    EXPECT_EQ(closed.value, QStringLiteral("cancel"));
    EXPECT_TRUE(closed.error.isEmpty());
    const MessageAnswer never = answerOf(queued);
    EXPECT_EQ(never.value, QStringLiteral("cancel"));
    EXPECT_EQ(never.error, QStringLiteral("消息框未显示：程序正在退出"));
    QCoreApplication::processEvents();
    EXPECT_EQ(opened.count(), 0);
    EXPECT_TRUE(host.openBoxes().isEmpty());

    // Runs that ask afterwards are answered at once.
    const MessageAnswer late = host.showMessage(request(0, QStringLiteral("迟到")));
    EXPECT_EQ(late.value, QStringLiteral("cancel"));
    EXPECT_FALSE(late.error.isEmpty());
}

TEST_F(MessageHostTest, DestroyingTheHostAnswersTheWaitingRuns) {
    auto owned = std::make_unique<MessageHost>();
    auto answer = std::async(std::launch::async, [&owned] {
        return owned->showMessage(request(0, QStringLiteral("最后")));
    });
    WAIT_FOR(owned->openBoxes().size() == 1);
    owned.reset();
    EXPECT_EQ(answerOf(answer).value, QStringLiteral("cancel"));
}

TEST_F(MessageHostTest, BoxesBelongToTheOwnerWhileItLives) {
    auto owner = std::make_unique<QWidget>();
    owner->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(owner.get()));
    host.setOwner(owner.get());

    auto owned = ask(request(0, QStringLiteral("有主")));
    WAIT_FOR(host.openBoxes().size() == 1);
    messageBox *box = boxTitled(QStringLiteral("有主"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parent(), nullptr);
    EXPECT_EQ(box->windowHandle()->transientParent(), owner->windowHandle());
    // The main window closing does not take the box with it.
    owner.reset();
    QCoreApplication::processEvents();
    ASSERT_EQ(host.openBoxes().size(), 1);
    EXPECT_EQ(owned.wait_for(0s), std::future_status::timeout);
    click(host.openBoxes().first(), "ok");
    EXPECT_EQ(answerOf(owned).value, QStringLiteral("ok"));

    auto ownerless = ask(request(0, QStringLiteral("无主")));
    WAIT_FOR(host.openBoxes().size() == 1);
    EXPECT_EQ(host.openBoxes().first()->windowHandle()->transientParent(), nullptr);
    click(host.openBoxes().first(), "ok");
    EXPECT_EQ(answerOf(ownerless).value, QStringLiteral("ok"));
}

TEST_F(MessageHostTest, AskingOnTheGuiThreadKeepsTheEventLoopRunning) {
    QObject::connect(&host, &MessageHost::boxOpened, &host, [](messageBox *box) {
        QMetaObject::invokeMethod(
            box, [box] { click(box, "yes"); }, Qt::QueuedConnection);
    });
    const MessageAnswer got = host.showMessage(request(2, QStringLiteral("同线程")));
    EXPECT_EQ(got.value, QStringLiteral("yes"));
    EXPECT_EQ(host.waitingCount(), 0);
}

} // namespace
