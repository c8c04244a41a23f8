#include "fakes/fakelauncher.h"

TimedRunOutcome FakeLauncher::runTimed(const TimedCommand &command, qint64 limitMs) {
    TimedRunOutcome out;
    out.error = record(QStringLiteral("runTimed"),
                       {command.commandLine, command.programPath, QString::number(limitMs)});
    return out;
}

QString FakeLauncher::printDocument(const QString &path) {
    return record(QStringLiteral("printDocument"), {path});
}
