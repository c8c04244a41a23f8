#pragma once

#include <QObject>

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

private:
    void check();

    Scheduler &m_scheduler;
    std::function<void()> m_quit;
    bool m_windowClosed = false;
    bool m_quitCalled = false;
};
