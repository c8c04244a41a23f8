#pragma once

#include "kinds/frame/kindeditorframe.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The kind editor of the screenshot kind: mode, region, target and file name pattern; the last
// folder, pattern and format are remembered as settings; the test shoots after its delay.
class setupScreenshot : public KindEditorFrame {
    Q_OBJECT
public:
    explicit setupScreenshot(const KindEditorContext &context);

    int mode() const;
    void setMode(int mode);
    // 0 to a file, 1 to the clipboard.
    int saveMode() const;
    void setSaveMode(int mode);
    void testShot();
    // Applies the enabling rules to the controls.
    void applyRules();

    QCheckBox *regionCheck() const { return ctrl_region; }
    // X, Y, width, height.
    QSpinBox *regionBox(int i) const { return ctrl_area[i]; }
    QLineEdit *folderEntry() const { return ctrl_folder->lineEdit(); }
    QPushButton *browseButton() const { return ctrl_folder->browseButton(); }
    QComboBox *patternBox() const { return ctrl_pattern; }
    QComboBox *formatBox() const { return ctrl_format; }
    QPushButton *testButton() const { return ctrl_test; }
    // Shown after a test that saves to a file; opens the folder the shot went to.
    QPushButton *openFolderButton() const { return ctrl_openFolder; }

protected:
    QString windowTitleText() const override;
    QString helpText() const override;
    void buildSettings(QVBoxLayout *layout) override;
    void setDefaults() override;
    void loadStored(const TaskRow &row) override;
    bool validate() override;
    QStringList kindValues() override;
    QString autoSummary(int target) override;

private:
    // The path a shot goes to: empty for the clipboard.
    QString shotPath() const;

    QRadioButton *ctrl_modes[3] = {};
    QCheckBox *ctrl_region = nullptr;
    QSpinBox *ctrl_area[4] = {};
    QRadioButton *ctrl_toClipboard = nullptr;
    QRadioButton *ctrl_toFile = nullptr;
    PathRow *ctrl_folder = nullptr;
    QComboBox *ctrl_pattern = nullptr;
    QComboBox *ctrl_format = nullptr;
    QPushButton *ctrl_test = nullptr;
    QPushButton *ctrl_openFolder = nullptr;
    QString m_testedFolder;
};
