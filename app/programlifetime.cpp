#include "app/programlifetime.h"

#include "core/logbacklog.h"
#include "engine/scheduler.h"
#include "widgets/questionbox.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

ProgramLifetime::ProgramLifetime(Scheduler &scheduler, std::function<void()> quit, QObject *parent)
    : QObject(parent), m_scheduler(scheduler), m_quit(std::move(quit)) {
    QPointer<ProgramLifetime> self(this);
    // The idle report comes from the thread of the last run; the decision is taken on the GUI
    // thread, through the application object, which outlives this one.
    m_scheduler.setOnIdle([self] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self] {
                if (self)
                    self->check();
            },
            Qt::QueuedConnection);
    });
}

ProgramLifetime::~ProgramLifetime() {
    m_scheduler.setOnIdle({});
}

void ProgramLifetime::windowClosed() {
    m_windowClosed = true;
    check();
}

void ProgramLifetime::check() {
    if (!m_windowClosed || m_quitCalled || m_scheduler.isBusy())
        return;
    m_quitCalled = true;
    if (m_quit)
        m_quit();
}

void ProgramLifetime::finishLogs(std::FILE *err) {
    const QString waiting = logbacklog::finish();
    if (waiting.isEmpty())
        return;
    std::fprintf(err, "%s\n", qPrintable(waiting));
    std::fflush(err);
    questionbox::ask(nullptr, questionbox::Icon::Warning, questionbox::Buttons::Ok,
                     QStringLiteral("日志未写完"), waiting);
}
