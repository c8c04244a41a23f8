#pragma once

#include "kinds/frame/kindeditorframe.h"
#include "kinds/frame/listpicker.h"

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class ServiceDetailFill;

// The kind editor of the system service kind: the system's services, whose start type and
// description are read in the background, next to the services of the task and the action
// done to all of them.
class setupService : public KindEditorFrame {
    Q_OBJECT
public:
    // How often the rows take the details read so far.
    static constexpr int INT_DETAIL_POLL_MS = 1000;

    explicit setupService(const KindEditorContext &context);
    ~setupService() override;

    // Reads the system list again and starts reading the details of its services.
    void refreshServicsInfos();
    // Reads the start type of every service of the task again.
    void refreshTaskInfos();
    void deleteCurrent();
    void testTask();
    int action() const;
    void setAction(int op);
    // Details are still being read.
    bool filling() const { return m_fill != nullptr; }

    ListPicker &picker() const { return *m_picker; }
    QPushButton *systemRefreshButton() const { return ctrl_refresh; }
    QPushButton *taskRefreshButton() const { return ctrl_taskRefresh; }
    QPushButton *testButton() const { return ctrl_test; }
    QComboBox *actionList() const { return ctrl_action; }
    QLabel *countLabel() const { return ctrl_count; }
    QString itemTip(const PickerRow &row) const;

protected:
    QString windowTitleText() const override;
    void buildSettings(QVBoxLayout *layout) override;
    void setDefaults() override;
    void loadStored(const TaskRow &row) override;
    bool validate() override;
    QStringList kindValues() override;
    QString autoSummary(int target) override;

private:
    void testDone(const QString &verb, const QStringList &errors);
    void pollDetails();

    ListPicker *m_picker = nullptr;
    QPushButton *ctrl_refresh = nullptr;
    QPushButton *ctrl_taskRefresh = nullptr;
    QPushButton *ctrl_test = nullptr;
    QComboBox *ctrl_action = nullptr;
    QLabel *ctrl_count = nullptr;
    std::unique_ptr<ServiceDetailFill> m_fill;
};
