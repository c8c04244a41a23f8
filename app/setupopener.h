#pragma once

#include "app/windowopeners.h"

#include <QStringList>

class Autostart;
class Scheduler;
class WakeTimer;

// The wake-ups of the computer for tasks: where they come from and who keeps them.
struct WakeLinks {
    WakeTimer *timer = nullptr; // null: the system cannot wake the computer for us
    Scheduler *scheduler = nullptr;
};

// Turns the kept wake-up on (the stored setting's value) or off.
void applyWakeToRun(const WakeLinks &wake, bool on);

// The name of the program's entry among the programs started with the system.
inline const QString STR_AUTOSTART_NAME = QStringLiteral("Vellorin");

// Opens the settings dialog over the main window. The start with the system goes through
// autostart (null: the box is disabled) for the program at executablePath started with
// arguments; the wake-ups of the computer through wake.
std::function<void(QWidget *, int, HotkeyChanger, SetupCallback)>
settingsOpener(Autostart *autostart, const QString &executablePath, WakeLinks wake = {},
               const QStringList &arguments = {});
