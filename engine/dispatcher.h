#pragma once

#include "engine/actionexecutor.h"
#include "engine/dispatchtable.h"
#include "platform/services.h"

// executeCommand: decodes a task's kind values, performs its action through the family table
// and writes the error log row of a failed run. Keeps no state of its own; any thread may call
// it at the same time.
class Dispatcher : public ActionExecutor {
public:
    // Performs with every family's actions.
    explicit Dispatcher(const Services &services);
    Dispatcher(const Services &services, ActionTable table);

    ActionResult executeCommand(int kind, const QStringList &kindValues, const QString &name,
                                qint64 taskId) override;
    void playBeep(int frequency, int durationMs) override;

    // The action result of a decoded run; writes no log row.
    ActionResult perform(const DecodedRun &run) const;

private:
    ActionResult performCall(int kind, const ActionCall &call) const;

    Services m_services;
    ActionTable m_table;
};
