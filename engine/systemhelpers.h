#pragma once

#include <QString>
#include <QStringList>

class Autostart;
class CommandRunner;
class Environment;

// Operating-system helpers shared by the kind editors, the actions and the settings dialog.

// Runs a console line through the shell. The lines that hold at least one non-blank character,
// in order and unchanged.
QStringList getCommandInfos(CommandRunner &runner, const QString &commandLine);
// The same output as one text with every carriage return removed.
QString getCommandInfosText(CommandRunner &runner, const QString &commandLine);

// The shaping of console output used above.
QStringList consoleLines(const QString &output);
QString consoleText(const QString &output);

// The value of an environment variable, given as NAME or %NAME%; an undefined one yields the
// name in percent signs, as the shell's echo prints it.
QString getEnvironmentVariable(Environment &environment, const QString &name);

// 0 when value equals tag exactly, 1 otherwise.
int getTagValue(const QString &value, const QString &tag = QStringLiteral("否"));

inline const QString STR_AUTORUN_NAME = QStringLiteral("Vellorin");

// The running executable, links resolved.
QString currentExecutablePath();
bool isAutonRun(Autostart &autostart, const QString &path = currentExecutablePath(),
                const QString &name = STR_AUTORUN_NAME);
bool setAutonRun(Autostart &autostart, const QString &path = currentExecutablePath(),
                 const QString &name = STR_AUTORUN_NAME);
bool removeAutonRun(Autostart &autostart, const QString &name = STR_AUTORUN_NAME);
