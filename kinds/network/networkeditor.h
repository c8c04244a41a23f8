#pragma once

#include "kinds/frame/kindeditorframe.h"
#include "kinds/frame/listpicker.h"

class QPushButton;
class QRadioButton;

// The kind editor of the two network kinds: the system's adapters with their details next to
// the adapters of the task, the action (enable or disable), switching one adapter at once and
// the test.
class setupNetword : public KindEditorFrame {
    Q_OBJECT
public:
    explicit setupNetword(const KindEditorContext &context);

    // Refills the system table; with info the status line tells how many adapters there are.
    void refreshNetworkInfos(int info = 1);
    // The connection filter: 0 none, 1 connected only, 2 disconnected only; the state filter:
    // 0 none, 1 enabled only, 2 disabled only. all takes every row, else the selection.
    void addNetwork(bool all, int connection = 0, int state = 0);
    void onDeleteNetwork();
    void onCleanNetwork();
    // Switches the focused system adapter on (1) or off (0) at once.
    void onChangeNewStatus(int state);
    void onNetworkTest();
    // Applies the action of the radio buttons to the test button, the icon and the texts.
    void changeButton();
    // 0 disable, 1 enable.
    int action() const;
    void setAction(int state);

    ListPicker &picker() const { return *m_picker; }
    QPushButton *testButton() const { return ctrl_test; }
    QRadioButton *enableRadio() const { return ctrl_enable; }
    QRadioButton *disableRadio() const { return ctrl_disable; }
    QPushButton *tool(const QString &icon) const;
    QString itemTip(const PickerRow &row) const;

protected:
    QString windowTitleText() const override;
    QString windowIconFile() const override;
    void buildSettings(QVBoxLayout *layout) override;
    void setDefaults() override;
    void loadStored(const TaskRow &row) override;
    bool validate() override;
    QStringList kindValues() override;
    QString autoSummary(int target) override;

private:
    QStringList taskNames() const;

    ListPicker *m_picker = nullptr;
    QRadioButton *ctrl_enable = nullptr;
    QRadioButton *ctrl_disable = nullptr;
    QPushButton *ctrl_test = nullptr;
    QHash<QString, QPushButton *> m_tools;
};
