#pragma once

#include "core/processrecord.h"
#include "kinds/frame/kindeditorframe.h"
#include "kinds/frame/listpicker.h"

#include <QList>
#include <QString>
#include <QStringList>

class QBoxLayout;
class QCheckBox;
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

// What the process and process-window editors share: the picker over the system process list,
// its filter box and the match mode (0 by image name, 1 by PID).
class ProcessPickerEditor : public KindEditorFrame {
    Q_OBJECT
public:
    using KindEditorFrame::KindEditorFrame;

    // Refills the system process list; with info the status line tells how many were read.
    void refreshProcessInfos(bool info = true);
    int matchMode() const;
    void setMatchMode(int mode);

    ListPicker &picker() const { return *m_picker; }
    QCheckBox *filterCheck() const { return ctrl_filter; }

protected:
    // The records of a listing, as they came, for an editor that keeps more than the rows.
    virtual void listed(const QList<ProcessRecord> &records) { (void)records; }
    // The first system row of an image name, null when there is none.
    QTreeWidgetItem *firstByName(const QString &name) const;

    ListPicker *m_picker = nullptr;
    QCheckBox *ctrl_filter = nullptr;
    QRadioButton *ctrl_byName = nullptr;
    QRadioButton *ctrl_byPid = nullptr;
};
