#pragma once

#include "app/windowopeners.h"

#include <QStringList>

class Autostart;

// The name of the program's entry among the programs started with the system.
inline const QString STR_AUTOSTART_NAME = QStringLiteral("Vellorin");

// Opens the settings dialog over the main window. The start with the system goes through
// autostart (null: the box is disabled) for the program at executablePath, started with
// arguments.
std::function<void(QWidget *, int, HotkeyChanger, SetupCallback)>
settingsOpener(Autostart *autostart, const QString &executablePath,
               const QStringList &arguments = {});
