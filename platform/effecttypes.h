#pragma once

#include <QString>

// Values that the effects of keys, cursor, windows and screenshots take.

// A process addressed by its image name or, when the name is empty, by its id.
struct ProcessTarget {
    QString name;
    QString pid;
};

// Where the cursor moves to.
enum class CursorMove { InWindow = 0, OnScreen = 1, Relative = 2 };

// The window states a task can give the windows of a process, in their stored order.
enum class WindowState { Minimize = 0, Maximize = 1, Normal = 2, Hide = 3, Show = 4, Activate = 5 };

// What a screenshot takes.
enum class ShotArea { Region = 0, AllScreens = 1, ActiveWindow = 2 };
