#pragma once

#include "kinds/process/processpicker.h"
#include "core/processrecord.h"

#include <QHash>

class QCheckBox;
class QPushButton;
class QRadioButton;

// The kind editor of the four process kinds: the running processes next to the processes of
// the task, the match mode (by name or by PID), the on-the-spot end and the test.
class setupProcess : public ProcessPickerEditor {
    Q_OBJECT
public:
    explicit setupProcess(const KindEditorContext &context);

    // Ends the focused system process at once, after asking.
    void endFocused();
    // Ends the processes of the task as a run would, after asking.
    void testTask();
    QPushButton *testButton() const { return ctrl_test; }
    QPushButton *endButton() const { return ctrl_end; }
    // The item tip text of a system row.
    QString itemTip(const PickerRow &row);

protected:
    QString windowTitleText() const override;
    void buildSettings(QVBoxLayout *layout) override;
    void setDefaults() override;
    void loadStored(const TaskRow &row) override;
    bool validate() override;
    QStringList kindValues() override;
    QString autoSummary(int target) override;
    void listed(const QList<ProcessRecord> &records) override;

private:
    bool withChildren() const;
    // The kind the user picked with the match mode taken out: 17 or 19.
    int baseKind() const;
    void endEntries(const QList<PickerRow> &rows, bool children);
    QPushButton *ctrl_test = nullptr;
    QPushButton *ctrl_end = nullptr;
    // The records of the last listing and the start times read back from the task, by PID.
    QHash<QString, ProcessRecord> m_records;
    QHash<QString, QString> m_storedStarts;
};
