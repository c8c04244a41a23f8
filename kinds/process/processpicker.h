#pragma once

#include "core/processrecord.h"
#include "kinds/frame/listpicker.h"

#include <QList>
#include <QString>
#include <QStringList>

class QTreeWidgetItem;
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

} // namespace processpicker
