#pragma once

#include "core/actionresult.h"

#include <QString>
#include <QStringList>

// What the scheduler calls to perform one run's action; the dispatcher implements it.
class ActionExecutor {
public:
    virtual ~ActionExecutor() = default;
    // kindValues: command, parameter1, parameter2, parameter3, object as stored. Writes the
    // error log row itself where the kind asks for it.
    virtual ActionResult executeCommand(int kind, const QStringList &kindValues,
                                        const QString &name, qint64 taskId) = 0;
    // The beep sounded just before a task's action; returns at once.
    virtual void playBeep(int frequency, int durationMs) = 0;
    // The action of the kind waits on the user's answer, for as long as the user takes.
    virtual bool waitsForAnswer(int kind) const {
        (void)kind;
        return false;
    }
};
