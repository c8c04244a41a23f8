#pragma once

#include "kinds/frame/kindeditorframe.h"
#include "kinds/frame/editortexts.h"

#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The open kinds: open a file, the timed program and file, a text or picture file to the
// clipboard, print.
const EditorTexts &openTexts();

// The file filters of a kind's browse dialog, the first one preselected.
QString openFileFilters(int kind);

// The editor of the kinds that take one path (and, for the timed program, its run time).
class setupFile : public KindEditorFrame {
    Q_OBJECT
public:
    explicit setupFile(const KindEditorContext &context);

    void test();
    // The delay picker under the run time, with its seconds.
    void openDelayPicker();

    QLineEdit *pathEntry() const { return ctrl_path->lineEdit(); }
    QPushButton *browseButton() const { return ctrl_path->browseButton(); }
    QSpinBox *durationBox() const { return ctrl_duration; }
    QComboBox *unitBox() const { return ctrl_unit; }
    QPushButton *testButton() const { return ctrl_test; }

protected:
    QString windowTitleText() const override;
    void buildSettings(QVBoxLayout *layout) override;
    void loadStored(const TaskRow &row) override;
    QStringList kindValues() override;
    QString autoSummary(int target) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    qint64 seconds() const;

    PathRow *ctrl_path = nullptr;
    QSpinBox *ctrl_duration = nullptr;
    QComboBox *ctrl_unit = nullptr;
    QPushButton *ctrl_test = nullptr;
};

// The editor of the timed file: the program (proposed from the file's type), the file and the
// run time, stored as one command line.
class setupOpenFile : public KindEditorFrame {
    Q_OBJECT
public:
    explicit setupOpenFile(const KindEditorContext &context);

    void choosePreset(int index);
    void test();
    void openDelayPicker();
    QString commandLine() const;

    QComboBox *programBox() const { return ctrl_program->comboBox(); }
    QLineEdit *fileEntry() const { return ctrl_file->lineEdit(); }
    QPushButton *programBrowseButton() const { return ctrl_program->browseButton(); }
    QPushButton *fileBrowseButton() const { return ctrl_file->browseButton(); }
    QSpinBox *durationBox() const { return ctrl_duration; }
    QComboBox *unitBox() const { return ctrl_unit; }
    QPushButton *testButton() const { return ctrl_test; }

protected:
    QString kindTitle() const override;
    QString helpText() const override;
    void buildSettings(QVBoxLayout *layout) override;
    void loadStored(const TaskRow &row) override;
    QStringList kindValues() override;
    QString autoSummary(int target) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    qint64 seconds() const;
    // Proposes the program of the chosen file's type where none is given.
    void takeFile(const QString &picked);

    // The open command of each preset, read once when the editor opens.
    QStringList m_presetCommands;
    PathRow *ctrl_program = nullptr;
    PathRow *ctrl_file = nullptr;
    QSpinBox *ctrl_duration = nullptr;
    QComboBox *ctrl_unit = nullptr;
    QPushButton *ctrl_test = nullptr;
};
