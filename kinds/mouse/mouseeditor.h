#pragma once

#include "kinds/frame/kindeditorframe.h"
#include "kinds/frame/editortexts.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The mouse action kind.
const EditorTexts &mouseTexts();

// Its kind editor: an optional move of the cursor, then a button action or a wheel turn.
class setupMouse : public KindEditorFrame {
    Q_OBJECT
public:
    explicit setupMouse(const KindEditorContext &context);

    void testMouse();

    QCheckBox *moveBox() const { return ctrl_move; }
    QSpinBox *xBox() const { return ctrl_x; }
    QSpinBox *yBox() const { return ctrl_y; }
    // 窗口坐标, 屏幕坐标, 相对移动.
    QRadioButton *modeButton(int mode) const { return ctrl_modes[mode]; }
    QComboBox *buttonBox() const { return ctrl_button; }
    QComboBox *actionBox() const { return ctrl_action; }
    QSpinBox *wheelBox() const { return ctrl_wheel; }
    QPushButton *testButton() const { return ctrl_test; }

protected:
    QString helpText() const override;
    void buildSettings(QVBoxLayout *layout) override;
    void setDefaults() override;
    void loadStored(const TaskRow &row) override;
    QStringList kindValues() override;
    QString autoSummary(int target) override;

private:
    int mode() const;
    void setMode(int mode);
    // The enabled states and bounds that follow from the move box, the mode and the object.
    void applyStates();

    QCheckBox *ctrl_move = nullptr;
    QSpinBox *ctrl_x = nullptr;
    QSpinBox *ctrl_y = nullptr;
    QRadioButton *ctrl_modes[3] = {};
    QComboBox *ctrl_button = nullptr;
    QComboBox *ctrl_action = nullptr;
    QSpinBox *ctrl_wheel = nullptr;
    QPushButton *ctrl_test = nullptr;
};
