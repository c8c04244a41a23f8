#pragma once

#include "engine/actionexecutor.h"
#include "engine/dispatchdecoder.h"
#include "kinds/family/actiontable.h"
#include "platform/services.h"

// executeCommand: decodes a task's kind values through the kind's family, performs its calls
// through the action table, combines their results by the family's rule and writes the error
// log row where the rule asks for one. Keeps no state of its own; any thread may call it at the
// same time.
class Dispatcher : public ActionExecutor {
public:
    // Performs with every family's actions.
    explicit Dispatcher(const Services &services);
    // Performs with the given actions instead, e.g. recording ones.
    Dispatcher(const Services &services, ActionTable table);

    ActionResult executeCommand(int kind, const QStringList &kindValues, const QString &name,
                                qint64 taskId) override;
    void playBeep(int frequency, int durationMs) override;
    bool waitsForAnswer(int kind) const override;

    // The action result of a decoded run; writes no log row.
    ActionResult perform(const DecodedRun &run) const;

private:
    ActionResult performCall(const DecodedRun &run, const ActionCall &call) const;

    Services m_services;
    ActionTable m_table;
};
