#pragma once

#include <QObject>

#include <cstdio>
#include <functional>

class Scheduler;

// Closing the main window cancels no timer: the program ends once the window is closed and
// nothing is armed or running any more.
class ProgramLifetime : public QObject {
public:
    ProgramLifetime(Scheduler &scheduler, std::function<void()> quit, QObject *parent = nullptr);
    ~ProgramLifetime() override;

    // GUI thread.
    void windowClosed();

    // At the very end: writes the log rows that wait if it can, and when some still wait says
    // how many, why and where they are kept, on err and in a box.
    static void finishLogs(std::FILE *err);

private:
    void check();

    Scheduler &m_scheduler;
    std::function<void()> m_quit;
    bool m_windowClosed = false;
    bool m_quitCalled = false;
};
