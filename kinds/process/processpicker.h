#pragma once

#include "core/processrecord.h"
#include "kinds/frame/listpicker.h"

#include <QList>
#include <QString>
#include <QStringList>

class QBoxLayout;
class QGroupBox;
class QHBoxLayout;
class QRadioButton;
class QTreeWidgetItem;
class QVBoxLayout;
class QWidget;

// The system process list that the process kinds and the process-window kinds both pick from.
namespace processpicker {

// The columns (number, name, PID, window title, memory), the task columns and the texts.
ListPicker::Options options();
// One system row per process, keyed by its PID.
QList<PickerRow> rows(const QList<ProcessRecord> &records);
// What the status line says after the list was read.
QString listedText(qsizetype count);
// The first system row of that image name, or nullptr.
QTreeWidgetItem *firstByName(const ListPicker &picker, const QString &name);
// The questions when a stored task's processes are gone: match these by name instead, and add
// these names that match no process anyway.
bool askMatchByName(QWidget *owner, const QStringList &names);
bool askAddUnmatched(QWidget *owner, const QStringList &names);

// The picker's toolbar, the system list on the left and, on the right, the task frame with its
// list under taskLabel and the match mode (by name, by PID); the caller adds its own settings to
// taskBox and then the frame to row.
struct Frames {
    QHBoxLayout *row = nullptr;
    QGroupBox *taskFrame = nullptr;
    QVBoxLayout *taskBox = nullptr;
    QRadioButton *byName = nullptr;
    QRadioButton *byPid = nullptr;
};
Frames addFrames(QWidget *owner, ListPicker &picker, QBoxLayout *layout, const QString &taskLabel);

} // namespace processpicker
