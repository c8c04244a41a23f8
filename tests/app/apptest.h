#pragma once

#include "app/apphost.h"
#include "app/mainwindow.h"
#include "widgets/questionbox.h"
#include "core/database.h"
#include "core/settings.h"
#include "core/statusmarkers.h"
#include "core/taskstore.h"
#include "engine/scheduler.h"
#include "fakes/fakeexecutor.h"
#include "fakes/manualclock.h"
#include "fakes/manualdeferrer.h"
#include "support/qstringprint.h"
#include "support/temphome.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

// A task to store; main tasks start startIn seconds after the clock's start.
struct NewTask {
    QString name = QStringLiteral("任务");
    qint64 parent = 0;
    double startIn = 3600;
    qint64 afterTime = 0;
    int status = 1;
    qint64 period = 0;
    qint64 timec = 1;
    int kind = 13;
    QString describe = QStringLiteral("描述");
    QString note = QString();
};

// A main window on a manual clock with the real scheduler and a recording executor; every
// question box is answered from the script.
class MainWindowTest : public HomeTest {
protected:
    ManualClock clock;
    FakeExecutor executor{&clock};
    AppHost host;
    Scheduler scheduler{clock, executor, host};
    questionbox::Script answers;
    WindowOpeners openers;
    std::unique_ptr<MainWindow> window;
    const double t0 = clock.wallNow();

    ~MainWindowTest() override {
        window.reset();
        scheduler.shutdown();
    }

    qint64 add(const NewTask &t) {
        const TaskValues values = {
            t.name,   t.parent, t.kind,      t.describe, t.parent == 0 ? t0 + t.startIn : 0.0,
            t.period, t.timec,  t.afterTime, QString(),  QString(),
            t.note,   t.status, "c",         "p1",       "p2",
            "p3",     "o"};
        qint64 id = 0;
        EXPECT_TRUE(createTask(values, &id));
        return id;
    }

    static void setSetting(const QString &key, int value) { updateDbSetup(key, value); }

    MainWindow &open() {
        MainWindowContext context;
        context.scheduler = &scheduler;
        context.clock = &clock;
        context.host = &host;
        context.openers = openers;
        window = std::make_unique<MainWindow>(context);
        return *window;
    }

    // The status line's text as shown (markers removed).
    QString status() const { return window->statusLine()->toPlainText(); }
    static QString shown(const QString &marked) { return statusmarkers::strip(marked); }

    QStringList topLevelTexts() const {
        QStringList out;
        for (int i = 0; i < window->taskTree()->topLevelItemCount(); ++i)
            out << window->taskTree()->topLevelItem(i)->text(0);
        return out;
    }

    QTreeWidgetItem *row(qint64 id) const { return window->taskRow(id); }

    void focus(qint64 id) {
        window->taskTree()->setCurrentItem(row(id));
        ASSERT_EQ(window->focusedTaskId(), id);
    }

    QList<qint64> armedTaskIds() const {
        QList<qint64> ids;
        for (const RunningEntry &e : scheduler.snapshot())
            ids << e.taskId;
        return ids;
    }

    static int taskCount() {
        const DbRows r = getDatabFromSQL(QStringLiteral("SELECT COUNT(*) FROM task"), {}, DB_TASK);
        return r.ok ? r.rows.first().value(0).toInt() : -1;
    }

    // Lets the runs in progress finish and delivers what they asked of the GUI.
    void settle() {
        ASSERT_TRUE(scheduler.waitSettled(std::chrono::seconds(10)));
        QCoreApplication::processEvents();
    }
};

inline QString foregroundOf(const QTreeWidgetItem *row, int column = 0) {
    const QVariant v = row->data(column, Qt::ForegroundRole);
    return v.isValid() ? v.value<QColor>().name().toUpper() : QString();
}

inline QString backgroundOf(const QTreeWidgetItem *row, int column = 0) {
    const QVariant v = row->data(column, Qt::BackgroundRole);
    return v.isValid() ? v.value<QColor>().name().toUpper() : QString();
}
