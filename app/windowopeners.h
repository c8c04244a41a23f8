#pragma once

#include <QString>

#include <functional>

class QWidget;

// What the task editor hands back when it closes.
struct TaskEditResult {
    bool isOK = false;      // the user confirmed
    bool isSuccess = false; // the database write succeeded
    QString name;           // the task's name as entered
};

// The settings dialog calls this after it has stored its values.
using SetupCallback = std::function<void(int tipTime, const QString &hotkey, bool autoRun)>;
// Registers a new hotkey in place of the current one. Returns why it cannot be, empty on success;
// after a failure the current one is still registered.
using HotkeyChanger = std::function<QString(const QString &hotkey)>;

// Asks for a task file to write (save) or to read; empty when the user cancels.
using TaskFileChooser = std::function<QString(QWidget *owner, bool save)>;
// The standard file dialog.
QString chooseTaskFile(QWidget *owner, bool save);

// The modal windows the main window opens. Each waits until its window is closed; one that is
// not set is reported in the status line as not available.
struct WindowOpeners {
    std::function<TaskEditResult(QWidget *owner, qint64 parentId, qint64 taskId, int tipTime)>
        taskEditor;
    std::function<void(QWidget *owner, qint64 mainTaskId)> taskTree;
    std::function<void(QWidget *owner, int tipTime)> logManager;
    std::function<void(QWidget *owner, int tipTime, HotkeyChanger changeHotkey,
                       SetupCallback callback)>
        settings;
    // Opens nothing when readme.txt is missing.
    std::function<void(QWidget *owner)> welcome;
    std::function<void(QWidget *owner, int tipTime)> kindOverview;
    std::function<void(QWidget *owner)> about;
    TaskFileChooser taskFile = chooseTaskFile;
};
