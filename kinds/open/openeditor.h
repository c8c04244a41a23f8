#pragma once

#include "kinds/frame/kindeditorframe.h"
#include "kinds/frame/editortexts.h"

#include <QStringList>

#include <functional>

class QComboBox;
class QFileDialog;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The open kinds: open a file, the timed program and file, a text or picture file to the
// clipboard, print.
const EditorTexts &openTexts();

// The file dialog the editors ask with; tests answer it instead of a user. Empty when
// cancelled.
using OpenFilePicker =
    std::function<QString(QWidget *parent, const QString &title, const QString &filters)>;
OpenFilePicker standardOpenFilePicker();
// The filter of a program to start: .exe files on Windows, executable files elsewhere.
QString programsFilter();
// Sets the dialog to list the system's programs where they have no suffix to filter on.
void showExecutables(QFileDialog &dialog);

// The file filters of a kind's browse dialog, the first one preselected.
QString openFileFilters(int kind);

// The editor of the kinds that take one path (and, for the timed program, its run time).
class setupFile : public KindEditorFrame {
    Q_OBJECT
public:
    explicit setupFile(const KindEditorContext &context);

    void setPicker(OpenFilePicker picker) { m_picker = std::move(picker); }

    void browse();
    void test();
    // The delay picker under the run time, with its seconds.
    void openDelayPicker();

    QLineEdit *pathEntry() const { return ctrl_path; }
    QPushButton *browseButton() const { return ctrl_browse; }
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

    OpenFilePicker m_picker;
    QLineEdit *ctrl_path = nullptr;
    QPushButton *ctrl_browse = nullptr;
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

    void setPicker(OpenFilePicker picker) { m_picker = std::move(picker); }

    void choosePreset(int index);
    void browseProgram();
    void browseFile();
    void test();
    void openDelayPicker();
    QString commandLine() const;

    QComboBox *programBox() const { return ctrl_program; }
    QLineEdit *fileEntry() const { return ctrl_file; }
    QPushButton *programBrowseButton() const { return ctrl_programBrowse; }
    QPushButton *fileBrowseButton() const { return ctrl_fileBrowse; }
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

    OpenFilePicker m_picker;
    // The open command of each preset, read once when the editor opens.
    QStringList m_presetCommands;
    QComboBox *ctrl_program = nullptr;
    QLineEdit *ctrl_file = nullptr;
    QPushButton *ctrl_programBrowse = nullptr;
    QPushButton *ctrl_fileBrowse = nullptr;
    QSpinBox *ctrl_duration = nullptr;
    QComboBox *ctrl_unit = nullptr;
    QPushButton *ctrl_test = nullptr;
};
