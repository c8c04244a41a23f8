#pragma once

#include "kinds/frame/kindeditorframe.h"

#include <QHash>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QLabel;
class QSlider;
class QTextEdit;

// The kind editor of the speech kind: the text typed or a text file, the speed and volume,
// and a test that speaks the first characters.
class setupSpeak : public KindEditorFrame {
    Q_OBJECT
public:
    explicit setupSpeak(const KindEditorContext &context);

    // 0 the text box, 1 a text file.
    int textMode() const;
    void setTextMode(int mode);
    // Enables the controls of the mode.
    void setObjectStatue();
    void testCommand();

    QRadioButton *textModeButton() const { return ctrl_modeText; }
    QRadioButton *fileModeButton() const { return ctrl_modeFile; }
    QTextEdit *textBox() const { return ctrl_text; }
    QLineEdit *pathEntry() const { return ctrl_path->lineEdit(); }
    QPushButton *browseButton() const { return ctrl_path->browseButton(); }
    QSlider *speedScale() const { return ctrl_speed; }
    QSlider *volumeScale() const { return ctrl_volume; }
    QSlider *testLengthScale() const { return ctrl_testLength; }
    // The label that shows a scale's value.
    QLabel *scaleValue(QSlider *scale) const { return m_scaleValues.value(scale); }
    QPushButton *testButton() const { return ctrl_test; }

protected:
    QString windowTitleText() const override;
    void buildSettings(QVBoxLayout *layout) override;
    void setDefaults() override;
    void loadStored(const TaskRow &row) override;
    QStringList kindValues() override;
    QString autoSummary(int target) override;

private:
    QRadioButton *ctrl_modeText = nullptr;
    QRadioButton *ctrl_modeFile = nullptr;
    QTextEdit *ctrl_text = nullptr;
    PathRow *ctrl_path = nullptr;
    QSlider *ctrl_speed = nullptr;
    QSlider *ctrl_volume = nullptr;
    QSlider *ctrl_testLength = nullptr;
    QHash<QSlider *, QLabel *> m_scaleValues;
    QPushButton *ctrl_test = nullptr;
};
