#pragma once

#include "kinds/frame/kindeditorframe.h"
#include "kinds/frame/editortexts.h"
#include "kinds/values/valuescommands.h"

#include <QHash>
#include <QList>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QTextEdit;

// The kinds that keep their one value in the command column: volume, beep, link, clipboard
// text, batch commands and brightness.
const EditorTexts &valuesTexts();

// The summary of a link: the host of the first web address in it, "〖host〗"; empty when the
// text holds none.
QString linkSummary(const QString &text);
// A link as it is stored and opened: trimmed, without line breaks.
QString cleanLink(const QString &text);

// Their kind editor.
class standardSetup2 : public KindEditorFrame {
    Q_OBJECT
public:
    explicit standardSetup2(const KindEditorContext &context);

    // The tests of the kinds.
    void adjustVolume();
    void playBeep();
    void testCommand();
    void setBrightness();
    // Fills the name (0) or the description (1) with the summary of the settings.
    void onAI_TaskName(int target);
    // Puts the chosen common command and a line break at the start of the cursor's line.
    void insertCommonCommand();

    QSlider *bothScale() const { return ctrl_both; }
    QSlider *leftScale() const { return ctrl_left; }
    QSlider *rightScale() const { return ctrl_right; }
    QSpinBox *frequencyBox() const { return ctrl_frequency; }
    QSpinBox *durationBox() const { return ctrl_duration; }
    QTextEdit *textBox() const { return ctrl_text; }
    QComboBox *commandsBox() const { return ctrl_commands; }
    QPushButton *insertButton() const { return ctrl_insert; }
    QSlider *brightnessScale() const { return ctrl_brightness; }
    // The number shown under a scale.
    QLabel *scaleValue(const QSlider *scale) const { return m_scaleValues.value(scale); }
    QPushButton *testButton() const { return ctrl_test; }
    // What the common commands list offers, in its order.
    QList<CommonCommand> commonCommands() const { return m_commands; }

protected:
    void buildSettings(QVBoxLayout *layout) override;
    void setDefaults() override;
    void loadStored(const TaskRow &row) override;
    QStringList kindValues() override;
    QString autoSummary(int target) override;

private:
    void buildVolume(QVBoxLayout *layout);
    void buildBeep(QVBoxLayout *layout);
    void buildText(QVBoxLayout *layout);
    void buildBrightness(QVBoxLayout *layout);
    QSlider *addScale(QHBoxLayout *row, const QString &label, const QString &tip);
    QPushButton *addTest(QHBoxLayout *row, const QString &label, int width, const QString &tip,
                         void (standardSetup2::*test)());
    QString text() const;
    void setText(const QString &text);
    // True on success; a failure is shown in the status line.
    bool report(const QString &what, const QString &error);

    QSlider *ctrl_both = nullptr;
    QSlider *ctrl_left = nullptr;
    QSlider *ctrl_right = nullptr;
    QSpinBox *ctrl_frequency = nullptr;
    QSpinBox *ctrl_duration = nullptr;
    QTextEdit *ctrl_text = nullptr;
    QComboBox *ctrl_commands = nullptr;
    QPushButton *ctrl_insert = nullptr;
    QSlider *ctrl_brightness = nullptr;
    QPushButton *ctrl_test = nullptr;
    QList<CommonCommand> m_commands;
    QHash<const QSlider *, QLabel *> m_scaleValues;
    // While set, moving the common scale leaves the channels where they are.
    bool m_holdChannels = false;
};
