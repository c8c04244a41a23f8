// Waking the computer for tasks, and the word after a sleep about the runs that came late.

#include "apptest.h"

#include "app/lateruns.h"
#include "app/setupopener.h"
#include "dialogs/setupdialog.h"
#include "fakes/fakewaketimer.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr qint64 SECOND_NS = 1000000000;

class WakeWindowTest : public MainWindowTest {};

} // namespace

TEST(LateRunsText, SaysHowLateInItsTwoLargestUnits) {
    const std::pair<qint64, const char *> cases[] = {
        {0, "不到1秒"},
        {999999999, "不到1秒"},
        {40 * SECOND_NS, "40秒"},
        {(5 * 60 + 7) * SECOND_NS, "5分7秒"},
        {3600 * SECOND_NS, "1小时"},
        {(3600 + 5 * 60 + 7) * SECOND_NS, "1小时5分"},
        {(2 * 86400 + 3600) * SECOND_NS, "2天1小时"},
        {(86400 + 30) * SECOND_NS, "1天"},
    };
    for (const auto &[ns, text] : cases)
        EXPECT_EQ(lateText(ns), QString::fromUtf8(text)) << ns;
}

TEST(LateRunsText, NamesEachTaskAndCountsTheRest) {
    QList<LateRun> runs;
    QHash<qint64, QString> names;
    for (qint64 id = 1; id <= 7; ++id) {
        runs.append({id, id * 60 * SECOND_NS});
        if (id != 2)
            names.insert(id, QStringLiteral("任务%1号").arg(id));
    }
    EXPECT_EQ(
        lateRunsText(runs.mid(0, 2), names),
        QStringLiteral("计算机休眠期间有2个任务延迟执行：任务1号（延迟1分）、任务2（延迟2分）"));
    EXPECT_EQ(
        lateRunsText(runs, names),
        QStringLiteral("计算机休眠期间有7个任务延迟执行：任务1号（延迟1分）、任务2（延迟2分）、"
                       "任务3号（延迟3分）、任务4号（延迟4分）、任务5号（延迟5分）等"));
}

TEST_F(WakeWindowTest, RunsTheComputerSleptThroughAreNamedInTheStatusLine) {
    add({.name = QStringLiteral("早饭提醒"), .startIn = 10});
    add({.name = QStringLiteral("吃药"), .startIn = 20});
    open();
    scheduler.startRunTask();
    clock.advance(5);
    settle();
    clock.sleep(25);
    settle();
    EXPECT_EQ(status(), QStringLiteral("计算机休眠期间有2个任务延迟执行：早饭提醒（延迟20秒）、"
                                       "吃药（延迟10秒）"));
}

TEST_F(WakeWindowTest, TurningItOnInTheSettingsKeepsAWakeUpForTheArmedRun) {
    FakeWakeTimer wake;
    openers.settings =
        settingsOpener(nullptr, QCoreApplication::applicationFilePath(), {&wake, &scheduler});
    add({.startIn = 600});
    open();
    scheduler.startRunTask();
    ASSERT_FALSE(wake.armedNs().has_value()) << "off by default";
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<SetupDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ran = true;
        dialog->wakeToRunBox()->click();
        dialog->okButton()->click();
    });
    window->toolButton(QStringLiteral("setup"))->click();
    ASSERT_TRUE(ran);
    EXPECT_EQ(getDatabSetup(setup::WakeToRun), "1");
    EXPECT_TRUE(wake.armedNs().has_value());
    EXPECT_EQ(wake.armedNs().value_or(-1), scheduler.snapshot().first().deadlineNs);
    scheduler.setWakeTimer(nullptr); // the fake goes before the scheduler
    EXPECT_FALSE(wake.armedNs().has_value());
}
