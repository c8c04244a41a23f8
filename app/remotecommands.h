#pragma once

#include "app/taskcommands.h"

#include <QPointer>

class Clock;
class MainWindow;
class Scheduler;

// The running program's side of the commands handed over by the command line: they act as the
// task menu's entries do, and the tree, the timer panel and the status line follow at once.
// GUI thread.
class RemoteCommands {
public:
    RemoteCommands(Scheduler &scheduler, const Clock &clock, MainWindow *window);

    CommandAnswer perform(const CommandRequest &request);

private:
    CommandAnswer run(qint64 taskId, bool now);
    CommandAnswer stop(qint64 taskId);
    CommandAnswer import(const QString &file);

    Scheduler &m_scheduler;
    const Clock &m_clock;
    // Closed windows are gone: the program runs on while timers are armed.
    QPointer<MainWindow> m_window;
};

// Arms the enabled main tasks among ids that lie in the future when AutoRun is on, as a new task
// is armed; how many were armed.
int armImportedTasks(Scheduler &scheduler, const QList<qint64> &mainIds, double now);
