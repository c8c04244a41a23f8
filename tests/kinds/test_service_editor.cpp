#include "core/catalogue.h"
#include "core/taskstore.h"
#include "fakes/fakeservices.h"
#include "kinds/service/serviceactions.h"
#include "kinds/service/serviceeditor.h"
#include "kindtestsupport.h"
#include "support/temphome.h"
#include "support/waitfor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

#include <atomic>
#include <future>

namespace {

using questionbox::Answer;
using Change = FakeServiceControl::Change;

QString plain(QString text) {
    return text.remove(QStringLiteral("@1")).remove(QStringLiteral("@2"));
}

class ServiceEditor : public HomeTest {
protected:
    ServiceEditor() {
        fake.setList({{"Spooler", "打印后台处理程序", "110", ServiceState::Running},
                      {"BITS", "后台智能传送服务", "20", ServiceState::Stopped},
                      {"wuauserv", "Windows Update", "20", ServiceState::Paused}});
        fake.setDetails("Spooler", {"该服务在后台执行打印作业。", ServiceStartType::Auto});
        fake.setDetails("BITS", {"使用空闲网络带宽传输文件。", ServiceStartType::AutoDelayed});
        services.serviceControl = &fake;
    }

    qint64 store(const QString &names, const QString &op) {
        qint64 id = 0;
        EXPECT_TRUE(createTask(makeTaskValues(basicValues(kinds::Service, 2e9),
                                              {names, op, QString(), QString(), names}),
                               &id));
        return id;
    }
    void open(qint64 id, const std::function<void(setupService &)> &steps) {
        basic = basicValues(kinds::Service, 2e9);
        setupService editor({nullptr, id, basic, 8, services});
        driveModal(editor, [&] { steps(editor); });
    }
    // Moves the poll timer on until the details are in.
    void fillDetails(setupService &e) {
        ASSERT_TRUE(waitFor([&] {
            timers.advance(setupService::INT_DETAIL_POLL_MS);
            return e.systemRefreshButton()->isEnabled();
        }));
    }
    static QStringList keys(const QList<PickerRow> &rows) {
        QStringList out;
        for (const PickerRow &r : rows)
            out.append(r.key);
        return out;
    }
    static void select(setupService &e, const QList<int> &rows) {
        QTreeWidget *t = e.picker().systemTable();
        t->clearSelection();
        for (int r : rows)
            t->topLevelItem(r)->setSelected(true);
    }

    FakeServiceControl fake;
    Services services;
    ManualDeferrer timers;
    ScriptedQuestions questions;
    TaskValues basic;
};

} // namespace

// States that cannot be read are said to be unknown, never shown as stopped; the start type the
// list gives stays when the details cannot be read either.
TEST_F(ServiceEditor, AListWhoseStatesCannotBeReadSaysSo) {
    fake.setList(
        {{"ssh.service", "ssh.service", "service", ServiceState::Unknown, ServiceStartType::Auto},
         {"cron.service", "cron.service", "service", ServiceState::Unknown,
          ServiceStartType::Disabled}},
        "无法读取服务状态：systemctl 执行失败（退出码 1）System has not been booted");
    open(0, [&](setupService &e) {
        EXPECT_EQ(plain(e.statusLine()->toPlainText()),
                  "无法读取服务状态：systemctl 执行失败（退出码 1）System has not been booted");
        fillDetails(e);
        const QList<PickerRow> rows = e.picker().systemRows();
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows.at(0).cells,
                  (QStringList{"ssh.service", "ssh.service", "未知", "自动", ""}));
        EXPECT_EQ(rows.at(1).cells,
                  (QStringList{"cron.service", "cron.service", "未知", "已禁用", ""}));
        questions.answer(Answer::Yes);
        e.cancelButton()->click();
    });
}

TEST_F(ServiceEditor, ANewTaskListsTheServicesFillsTheirDetailsAndWritesItsValues) {
    qint64 written = 0;
    open(0, [&](setupService &e) {
        EXPECT_EQ(e.windowTitle(), "创建任务——系统服务设置");
        EXPECT_EQ(e.picker().systemRows().first().cells,
                  (QStringList{"Spooler", "打印后台处理程序", "已启动", "", ""}));
        EXPECT_EQ(plain(e.statusLine()->toPlainText()),
                  "系统中共有3个服务，请选择要操作的服务。列表中服务详细信息稍后更新");
        EXPECT_EQ(e.countLabel()->text(), "列表服务数量：3");
        EXPECT_FALSE(e.systemRefreshButton()->isEnabled());
        fillDetails(e);
        const QList<PickerRow> rows = e.picker().systemRows();
        EXPECT_EQ(rows.at(0).cells, (QStringList{"Spooler", "打印后台处理程序", "已启动", "自动",
                                                 "该服务在后台执行打印作业。"}));
        EXPECT_EQ(rows.at(1).cells, (QStringList{"BITS", "后台智能传送服务", "已停止", "自动(延迟)",
                                                 "使用空闲网络带宽传输文件。"}));
        EXPECT_EQ(rows.at(2).cells,
                  (QStringList{"wuauserv", "Windows Update", "暂停", "未知", ""}));
        EXPECT_EQ(plain(e.itemTip(rows.at(1))),
                  "服务描述：后台智能传送服务 \t\t状态：已停止 \t\t启动类型：自动(延迟) "
                  "\n服务说明：使用空闲网络带宽传输文件。 ");

        select(e, {0});
        e.picker().addSelected();
        e.nameInfoButton()->click();
        EXPECT_EQ(e.nameEntry()->text(), "任务〖Spooler〗");
        select(e, {0, 1});
        e.picker().addSelected();
        EXPECT_EQ(plain(e.statusLine()->toPlainText()), "已添加1个服务！");
        e.picker().addSelected();
        EXPECT_EQ(plain(e.statusLine()->toPlainText()), "已添加0个服务！");
        e.nameInfoButton()->click();
        EXPECT_EQ(e.nameEntry()->text(), "任务〖2个服务〗");
        e.describeInfoButton()->click();
        EXPECT_EQ(e.describeEntry()->text(), "描述〖Spooler、BITS〗");
        select(e, {2});
        e.picker().addSelected();
        e.nameInfoButton()->click();
        EXPECT_EQ(e.nameEntry()->text(), "任务〖所有服务〗");
        e.actionList()->setCurrentIndex(4);
        e.okButton()->click();
        written = e.createdId();
    });
    const auto row = readTask(written);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->type, kinds::Service);
    EXPECT_EQ(row->command, "Spooler|BITS|wuauserv");
    EXPECT_EQ(row->parameter1, "4");
    EXPECT_EQ(row->parameter2, "");
    EXPECT_EQ(row->parameter3, "");
    EXPECT_EQ(row->object, "Spooler|BITS|wuauserv");
    EXPECT_TRUE(fake.changes().isEmpty());
}

// Left: the system list's 刷新 and 添加; from the right edge: 清空, 删除, the task's 刷新, the
// count.
TEST_F(ServiceEditor, TheToolbarKeepsItsTwoGroupsInOrder) {
    open(0, [&](setupService &e) {
        QStringList order;
        QList<QWidget *> tools = e.picker().toolbar()->findChildren<QWidget *>();
        std::sort(tools.begin(), tools.end(),
                  [](const QWidget *a, const QWidget *b) { return a->x() < b->x(); });
        for (const QWidget *w : tools) {
            if (const auto *b = qobject_cast<const QPushButton *>(w))
                order.append(b == e.taskRefreshButton() ? "任务刷新" : b->text());
            else if (w == e.countLabel())
                order.append("数量");
        }
        EXPECT_EQ(order, QStringList({"刷新", "添加", "数量", "任务刷新", "删除", "清空"}));
        const QWidget *clear = e.picker().toolbar()->findChildren<QPushButton *>().last();
        EXPECT_GE(clear->geometry().right() + 12, e.picker().toolbar()->width())
            << "the right group stands at the right edge";
        questions.answer(Answer::Yes);
        e.cancelButton()->click();
    });
}

TEST_F(ServiceEditor, AStoredTaskComesBackWithItsServicesAndAction) {
    const qint64 id = store("BITS|gone", "2");
    questions.answer(Answer::Yes);
    open(id, [&](setupService &e) {
        EXPECT_EQ(keys(e.picker().taskRows()), (QStringList{"BITS", "gone"}));
        EXPECT_EQ(e.action(), 2);
        fillDetails(e);
        // After a test the start types of the task's services are read again; a service
        // without a row is passed over.
        fake.setDetails("BITS", {"x", ServiceStartType::Disabled});
        e.taskRefreshButton()->click();
        EXPECT_EQ(e.picker().systemItem("BITS")->text(3), "已禁用");
        EXPECT_EQ(plain(e.statusLine()->toPlainText()), "成更新任务列表的服务的状态信息！");
        e.picker().taskTable()->setCurrentItem(e.picker().taskTable()->topLevelItem(1));
        e.deleteCurrent();
        EXPECT_EQ(questions.asked().last().text, "确定要删除任务中的“gone”服务吗？");
        EXPECT_EQ(keys(e.picker().taskRows()), QStringList{"BITS"});
        e.okButton()->click();
    });
    const auto row = readTask(id);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->command, "BITS");
    EXPECT_EQ(row->parameter1, "2");
}

TEST_F(ServiceEditor, NoServiceKeepsTheWindowOpenAndTheTestAsksBeforeStopping) {
    questions.answer(Answer::No);
    questions.answer(Answer::Yes);
    questions.answer(Answer::Ok);
    questions.answer(Answer::Yes);
    open(0, [&](setupService &e) {
        e.okButton()->click();
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(plain(e.statusLine()->toPlainText()), "请先添加要操作的服务！");
        // Stopping asks first, even with nothing to stop.
        e.setAction(1);
        e.testButton()->click();
        EXPECT_EQ(questions.asked().at(0).title, "停止服务");
        EXPECT_EQ(questions.asked().at(0).text,
                  "确定要停止吗？\n停止服务可能导致系统无法正常运行！");
        EXPECT_TRUE(fake.changes().isEmpty());
        select(e, {0, 1});
        e.picker().addSelected();
        e.testButton()->click();
        ASSERT_TRUE(waitFor([&] { return questions.asked().size() == 3; }));
        EXPECT_EQ(fake.changes(),
                  (QList<Change>{{"Spooler", ServiceVerb::Stop}, {"BITS", ServiceVerb::Stop}}));
        EXPECT_EQ(questions.asked().at(2).text,
                  "命令已发出，因为停止服务需要时间，稍后请手动刷新查看测试是否成功！");
        fillDetails(e);
        e.cancelButton()->click();
    });
}

// A restart waits on the system beside the window: the window answers meanwhile, with the test
// button off until the result is told.
TEST_F(ServiceEditor, ARestartWaitsBesideTheWindow) {
    std::atomic<bool> inside{false};
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    fake.scriptStates("Spooler", {ServiceState::Running, ServiceState::Stopped});
    fake.onState([&inside, released] {
        inside = true;
        released.wait();
    });
    questions.answer(Answer::Yes);
    questions.answer(Answer::Ok);
    questions.answer(Answer::Yes);
    open(0, [&](setupService &e) {
        select(e, {0});
        e.picker().addSelected();
        e.setAction(4);
        e.testButton()->click();
        ASSERT_TRUE(serveUntil(inside));
        EXPECT_FALSE(e.testButton()->isEnabled());
        EXPECT_EQ(plain(e.statusLine()->toPlainText()), "正在重新启动任务列表的服务，请稍等...");
        release.set_value();
        ASSERT_TRUE(waitFor([&] { return e.testButton()->isEnabled(); }));
        EXPECT_EQ(fake.changes(),
                  (QList<Change>{{"Spooler", ServiceVerb::Stop}, {"Spooler", ServiceVerb::Start}}));
        EXPECT_EQ(questions.asked().last().text,
                  "命令已发出，因为重新启动服务需要时间，稍后请手动刷新查看测试是否成功！");
        fillDetails(e);
        e.cancelButton()->click();
    });
}

// The editor goes while every worker is inside a query and 180 names wait: nothing of it is
// reached afterwards, the queued names are dropped, and the queries under way end into the
// workers' own state (the thread sanitizer build checks the rest).
TEST_F(ServiceEditor, ClosingWhileDetailsAreReadLosesNothingAndCrashesNothing) {
    QList<ServiceRecord> many;
    for (int i = 0; i < 200; ++i)
        many.append({QStringLiteral("svc%1").arg(i), QStringLiteral("服务%1").arg(i), "20",
                     ServiceState::Running});
    fake.setList(many);
    fake.closeDetails();
    questions.answer(Answer::Yes);
    open(0, [&](setupService &e) {
        ASSERT_TRUE(waitFor([&] { return fake.detailsBegun() == ServiceDetailFill::WORKERS; }));
        EXPECT_TRUE(e.filling());
        timers.advance(setupService::INT_DETAIL_POLL_MS);
        EXPECT_FALSE(e.systemRefreshButton()->isEnabled());
        e.cancelButton()->click();
    });
    fake.openDetails();
    ASSERT_TRUE(waitFor([&] { return fake.detailsEnded() == ServiceDetailFill::WORKERS; }));
    // The poll that was due dies with the window.
    timers.advance(10 * setupService::INT_DETAIL_POLL_MS);
    EXPECT_EQ(timers.pending(), 0);
    EXPECT_EQ(fake.detailsBegun(), ServiceDetailFill::WORKERS);
}
