#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

class QComboBox;
class QFileDialog;
class QLineEdit;
class QPushButton;

// What a browse button asks the user for.
struct PathQuestion {
    enum class Sort {
        OpenFile, // an existing file
        Program,  // a program to start, among the system's executables
        Folder,   // an existing folder
    };
    explicit PathQuestion(Sort sort = Sort::OpenFile, QString title = {}, QString filters = {},
                          QString start = {})
        : sort(sort), title(std::move(title)), filters(std::move(filters)),
          start(std::move(start)) {}

    Sort sort;
    QString title;
    // The file filters, ";;" between them, the first preselected; a folder has none.
    QString filters;
    // Where the dialog opens; empty leaves it to the dialog.
    QString start;

    bool operator==(const PathQuestion &) const = default;
};

// Asks the user for a path; empty when cancelled. Tests answer in place of a user.
using PathChooser = std::function<QString(QWidget *parent, const PathQuestion &question)>;
// The system's file and folder dialogs.
PathChooser standardPathChooser();

// The filter of a program to start: .exe files on Windows, executable files elsewhere.
QString programsFilter();
// Sets the dialog to list the system's programs where they have no suffix to filter on.
void showExecutables(QFileDialog &dialog);

// A path field with its browse button: what the chooser answers lands in the field, a
// cancelled dialog leaves the field as it was.
class PathRow : public QWidget {
    Q_OBJECT
public:
    enum class Field {
        Line,  // a line edit
        Combo, // an editable drop-down, for a field that also offers presets
        None,  // only the button: the owner shows the path its own way
    };
    // The label goes left of the field; none when empty.
    PathRow(const QString &label, Field field, PathQuestion question, PathChooser chooser,
            QWidget *parent);

    // The start folder, worked out at each browse; without it the question's own.
    void setStart(std::function<QString()> start) { m_start = std::move(start); }
    // The chosen path is written with the system's separators.
    void setNativeSeparators(bool native) { m_native = native; }

    QString path() const;
    void setPath(const QString &path);
    void browse();
    // The field and the button; the label stays as it is.
    void setInputEnabled(bool enabled);

    QLineEdit *lineEdit() const { return m_line; }
    QComboBox *comboBox() const { return m_combo; }
    // The line edit or the drop-down; nullptr for a row without a field.
    QWidget *field() const;
    QPushButton *browseButton() const { return m_browse; }

signals:
    // The dialog has closed, whatever it answered.
    void dialogClosed();
    // A path was chosen; it is in the field already, in the field's form.
    void chosen(const QString &path);

private:
    PathQuestion m_question;
    PathChooser m_chooser;
    std::function<QString()> m_start;
    bool m_native = false;
    QString m_path; // a row without a field keeps the path here
    QLineEdit *m_line = nullptr;
    QComboBox *m_combo = nullptr;
    QPushButton *m_browse = nullptr;
};
