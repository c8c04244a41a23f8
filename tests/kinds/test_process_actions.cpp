#include "fakes/fakeprocesses.h"
#include "kinds/process/processactions.h"
#include "kinds/process/processcalls.h"
#include "platform/services.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

using action::KillProcess;

ProcessRecord rec(const QString &name, const QString &pid, const QString &start = QString()) {
    return {name, pid, QString(), 100, start};
}

class ProcessActions : public ::testing::Test {
protected:
    ProcessActions() {
        fake.add(rec("notepad.exe", "100", "500"));
        fake.add(rec("child.exe", "101"), "100");
        fake.add(rec("notepad.exe", "200", "600"));
        fake.add(rec("calc.exe", "300"));
        services.processes = &fake;
    }
    FakeProcesses fake;
    Services services;
};

} // namespace

TEST_F(ProcessActions, ByPidEndsOnlyTheProcessThatWasStored) {
    const QString self = QString::number(QCoreApplication::applicationPid());
    struct Case {
        const char *what;
        KillProcess call;
        QString calls; // what reached the platform
        QString named; // in the error text; empty for success
    } cases[] = {
        {"same name and start", {"", "100", false, "notepad.exe", "500"}, "byPid 100", ""},
        {"with its tree", {"", "100", true, "notepad.exe", "500"}, "byPid 100 tree", ""},
        {"no start time stored", {"", "300", false, "calc.exe", ""}, "byPid 300", ""},
        {"id now held by another program", {"", "300", false, "notepad.exe", ""}, "", "300"},
        {"same name, started later", {"", "200", false, "notepad.exe", "550"}, "", "200"},
        {"process gone", {"", "999", false, "notepad.exe", ""}, "", "999"},
        {"stored without a name", {"", "300", false, "", ""}, "", "300"},
        {"stored without an id", {"", "", false, "notepad.exe", ""}, "", "notepad.exe"},
        {"the init process", {"", "1", true, "init", ""}, "", "PID 1"},
        {"this program", {"", self, false, "tests", ""}, "", self},
    };
    for (const Case &c : cases) {
        FakeProcesses fresh;
        for (const ProcessRecord &r : fake.list())
            fresh.add(r);
        Services s;
        s.processes = &fresh;
        const ActionResult r = killProcess(s, c.call);
        EXPECT_EQ(fresh.calls().join(';'), c.calls) << c.what;
        if (c.named.isEmpty()) {
            EXPECT_TRUE(r.ok()) << c.what << ": " << r.error.toStdString();
        } else {
            EXPECT_TRUE(r.error.startsWith(STR_KILL_LABEL)) << c.what;
            EXPECT_TRUE(r.error.contains(c.named)) << c.what << ": " << r.error.toStdString();
        }
    }
}

TEST_F(ProcessActions, ByNameEndsEveryProcessOfTheNameButNeverShortNames) {
    EXPECT_TRUE(killProcess(services, {"notepad.exe", "", true, "", ""}).ok());
    EXPECT_EQ(fake.pids(), (QStringList{"300"}));
    // Nothing of that name is running: no failure.
    EXPECT_TRUE(killProcess(services, {"gone.exe", "", false, "", ""}).ok());
    for (const QString &shortName : {QString("a"), QString("abc"), QString()}) {
        const ActionResult r = killProcess(services, {shortName, "", false, "", ""});
        EXPECT_FALSE(r.ok()) << shortName.toStdString();
    }
    EXPECT_EQ(fake.calls(), (QStringList{"byName notepad.exe tree", "byName gone.exe"}));
    fake.setEndError("【结束进程】无权结束 PID 300 的进程");
    EXPECT_EQ(killProcess(services, {"calc.exe", "", false, "", ""}).error,
              "【结束进程】无权结束 PID 300 的进程");
}

TEST_F(ProcessActions, ListingLeavesOutSystemNamesAndRepeatsWhenAsked) {
    fake.setEntries({{rec("System", "4"), ""},
                     {rec("b.exe", "10"), ""},
                     {rec("a.exe", "11"), ""},
                     {rec("b.exe", "12"), ""},
                     {rec("", "13"), ""},
                     {rec("explorer.exe", "14"), ""}});
    fake.setSystemNames({"System", "explorer.exe"});
    auto pids = [](const QList<ProcessRecord> &records) {
        QStringList out;
        for (const ProcessRecord &r : records)
            out.append(r.pid);
        return out.join(',');
    };
    EXPECT_EQ(pids(getTaskInfos(services)), "10,11,12");
    EXPECT_EQ(pids(getTaskInfos(services, true, true)), "10,11");
    EXPECT_EQ(pids(getTaskInfos(services, false, false)), "4,10,11,12,14");
}
