#pragma once

#include "kinds/frame/kindeditorframe.h"
#include "kinds/frame/listpicker.h"

#include <QHash>

#include <memory>

class QPushButton;

// The kind editor of the recycle bin kind: the fixed disks with their usage and bin sizes
// next to the drives of the task, and a test that empties their bins at once.
class setupRecycleBin : public KindEditorFrame {
    Q_OBJECT
public:
    explicit setupRecycleBin(const KindEditorContext &context);
    ~setupRecycleBin() override;

    // Rebuilds the drive table and starts measuring the bins.
    void refresh();
    // Writes the measured sizes that came in; polls again until every row is filled.
    void takeMeasurements();
    void testCommand();
    // Removes the selected drive of the task list, after asking.
    void deleteDrive();
    // Waits for the measuring workers of every window; closing a window does not wait.
    static void joinWorkers();

    ListPicker &picker() const { return *m_picker; }
    QPushButton *testButton() const { return ctrl_test; }
    int filledRows() const { return m_filled; }

protected:
    QString windowTitleText() const override;
    void buildSettings(QVBoxLayout *layout) override;
    void setDefaults() override;
    void loadStored(const TaskRow &row) override;
    bool validate() override;
    QStringList kindValues() override;
    QString autoSummary(int target) override;

private:
    struct Measurements;

    QStringList taskDrives() const;

    ListPicker *m_picker = nullptr;
    QPushButton *ctrl_test = nullptr;
    std::shared_ptr<Measurements> m_measurements;
    int m_filled = 0;
    bool m_polling = false;
};

// "100.00 GB", "1.50 KB", "0 B": the first unit not larger than the size, two decimals.
QString diskSizeText(qint64 bytes);
