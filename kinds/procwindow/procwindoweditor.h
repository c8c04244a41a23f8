#pragma once

#include "core/actionresult.h"
#include "kinds/process/processpicker.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The kind editor of the three process window kinds: the running processes next to the
// processes of the task, the match mode, the kind's one setting and the test.
class setupWindows : public ProcessPickerEditor {
    Q_OBJECT
public:
    explicit setupWindows(const KindEditorContext &context);

    // Applies the setting now in the controls to the windows of the task's processes.
    void testTask();
    QPushButton *testButton() const { return ctrl_test; }
    QComboBox *stateList() const { return ctrl_state; }
    QSpinBox *transparencyBox() const { return ctrl_trans; }
    // X, Y, width, height.
    QSpinBox *placeBox(int i) const { return ctrl_place[i]; }

protected:
    QString windowTitleText() const override;
    void buildSettings(QVBoxLayout *layout) override;
    void setDefaults() override;
    void loadStored(const TaskRow &row) override;
    bool validate() override;
    QStringList kindValues() override;
    QString autoSummary(int target) override;

private:
    QString titlePart() const;
    QSpinBox *spin(QWidget *parent, int max, const QString &tip);
    ActionResult apply(const QString &name, const QString &pid);
    QPushButton *ctrl_test = nullptr;
    QComboBox *ctrl_state = nullptr;
    QSpinBox *ctrl_trans = nullptr;
    QSpinBox *ctrl_place[4] = {};
};
