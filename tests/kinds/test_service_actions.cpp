#include "core/catalogue.h"
#include "engine/dispatcher.h"
#include "fakes/fakeservices.h"
#include "fakes/manualclock.h"
#include "kinds/family/familyregistry.h"
#include "kinds/service/serviceactions.h"
#include "kinds/service/servicecalls.h"
#include "kindtestsupport.h"
#include "support/temphome.h"
#include "support/waitfor.h"

#include <gtest/gtest.h>

namespace {

using Change = FakeServiceControl::Change;
using S = ServiceState;
using V = ServiceVerb;

class ServiceActions : public HomeTest {
protected:
    ServiceActions() {
        services.serviceControl = &fake;
        services.clock = &clock;
        // Every look at a state takes a poll's time, so a restart's wait moves on.
        fake.onState([this] { clock.advanceMs(INT_SERVICE_STOP_POLL_MS); });
    }

    ActionResult run(const QString &name, int op) {
        return setServiceStatus(services, action::SetServiceStatus{name, op});
    }

    ManualClock clock;
    FakeServiceControl fake;
    Services services;
};

} // namespace

TEST_F(ServiceActions, EachActionNumberGivesItsChange) {
    const std::pair<int, QList<Change>> cases[] = {
        {0, {{"ssh", V::Start}}},
        {1, {{"ssh", V::Stop}}},
        {2, {{"ssh", V::Pause}}},
        {3, {{"ssh", V::Continue}}},
        {5, {}},
        {-1, {}},
    };
    for (const auto &[op, changes] : cases) {
        FakeServiceControl one;
        services.serviceControl = &one;
        EXPECT_TRUE(run("ssh", op).ok()) << op;
        EXPECT_EQ(one.changes(), changes) << op;
    }
}

// A restart is done only once the service has stopped and started again; anything else is
// reported and nothing is started behind a service that would not stop.
TEST_F(ServiceActions, RestartStopsWaitsAndStartsOrSaysWhyNot) {
    const struct {
        const char *what;
        QList<S> states;
        QString stopError;
        QString startError;
        QList<Change> changes;
        QString error;
    } cases[] = {
        {"running",
         {S::Running, S::StopPending, S::StopPending, S::Stopped},
         "",
         "",
         {{"ssh", V::Stop}, {"ssh", V::Start}},
         ""},
        {"stopped already", {S::Stopped}, "", "", {{"ssh", V::Start}}, ""},
        {"never stops",
         {S::Running},
         "",
         "",
         {{"ssh", V::Stop}},
         "“ssh”在 30 秒内没有停止，未能重新启动"},
        {"stop refused", {S::Running}, "拒绝访问", "", {{"ssh", V::Stop}}, "拒绝访问"},
        {"start refused",
         {S::Running, S::Stopped},
         "",
         "无法启动",
         {{"ssh", V::Stop}, {"ssh", V::Start}},
         "无法启动"},
    };
    for (const auto &c : cases) {
        FakeServiceControl one;
        one.onState([this] { clock.advanceMs(INT_SERVICE_STOP_POLL_MS); });
        one.scriptStates("ssh", c.states);
        one.failWith("ssh", V::Stop, c.stopError);
        one.failWith("ssh", V::Start, c.startError);
        services.serviceControl = &one;
        const qint64 before = clock.elapsedMs();
        EXPECT_EQ(run("ssh", 4).error, c.error) << c.what;
        EXPECT_EQ(one.changes(), c.changes) << c.what;
        // The wait ends at its limit, not later.
        EXPECT_LE(clock.elapsedMs() - before,
                  INT_SERVICE_STOP_WAIT_MS + 2 * INT_SERVICE_STOP_POLL_MS)
            << c.what;
    }
}

TEST_F(ServiceActions, ARunJoinsTheFailuresAndWritesThemToTheErrorLog) {
    fake.failWith("b", V::Stop, "b 拒绝访问");
    fake.failWith("c", V::Stop, "c 未安装");
    Dispatcher dispatcher(services);
    const ActionResult failed = dispatcher.executeCommand(
        kinds::Service, {"a|b|c", "1", "", "", "a|b|c"}, QStringLiteral("服务"), 7);
    EXPECT_EQ(failed.value, "");
    EXPECT_EQ(failed.error, "【服务设置】b 拒绝访问;c 未安装");
    EXPECT_EQ(fake.changes(), (QList<Change>{{"a", V::Stop}, {"b", V::Stop}, {"c", V::Stop}}));
    const ActionResult done = dispatcher.executeCommand(kinds::Service, {"a|d", "0", "", "", "a|d"},
                                                        QStringLiteral("服务"), 8);
    EXPECT_EQ(done.value, "");
    EXPECT_EQ(done.error, "");
    EXPECT_EQ(errorTexts(), QStringList({failed.error}));
}

TEST_F(ServiceActions, DetailsArriveAsTextsForEveryName) {
    fake.setDetails("a", {"甲服务", ServiceStartType::AutoDelayed});
    fake.setDetails("b", {"", ServiceStartType::Disabled});
    ServiceDetailFill fill(services, {"a", "b", "c"}, 2);
    QList<ServiceDetailRow> rows;
    ASSERT_TRUE(waitFor([&] {
        rows += fill.take();
        return fill.finished();
    }));
    rows += fill.take();
    std::sort(rows.begin(), rows.end(),
              [](const ServiceDetailRow &x, const ServiceDetailRow &y) { return x.name < y.name; });
    EXPECT_EQ(rows, (QList<ServiceDetailRow>{
                        {"a", "甲服务", "自动(延迟)"}, {"b", "", "已禁用"}, {"c", "", "未知"}}));
}

// The queued names are dropped at once; the queries under way end into the shared state.
TEST_F(ServiceActions, CancellingDropsTheQueuedNames) {
    QStringList names;
    for (int i = 0; i < 200; ++i)
        names.append(QStringLiteral("svc%1").arg(i));
    fake.closeDetails();
    {
        ServiceDetailFill fill(services, names);
        ASSERT_TRUE(waitFor([&] { return fake.detailsBegun() == ServiceDetailFill::WORKERS; }));
        fill.cancel();
        EXPECT_TRUE(fill.finished());
    }
    // The program waits, through the families' shutdown waits, for the queries under way before
    // the service objects go at exit.
    EXPECT_FALSE(families().waitAtShutdown(50));
    fake.openDetails();
    ASSERT_TRUE(ServiceDetailFill::waitForWorkers(30000));
    EXPECT_EQ(fake.detailsEnded(), ServiceDetailFill::WORKERS);
    EXPECT_EQ(fake.detailsBegun(), ServiceDetailFill::WORKERS);
}
