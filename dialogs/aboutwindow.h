#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QPushButton;
class QTextEdit;

namespace aboutinfo {
inline const QString PRODUCT_NAME = QStringLiteral("《Vellorin...》");
inline const QString VERSION = QStringLiteral("V1.2.1");
inline const QString RELEASE_DATE = QStringLiteral("2026年12月24日");
// The welcome text beside the executable.
inline const QString README_FILE = QStringLiteral("readme.txt");
} // namespace aboutinfo

// The about window: the program's name, version and release date, and what it does.
class aboutWindow : public QDialog {
public:
    explicit aboutWindow(QWidget *mainWindow);

    QTextEdit *supportText() const { return m_text; }
    QPushButton *closeButton() const { return m_close; }

private:
    QTextEdit *m_text = nullptr;
    QPushButton *m_close = nullptr;
};

// The welcome window: readme.txt from the program folder rendered as formatted text. F5 reads
// the file again; closing stores whether it opens at the next start.
class readmeWindow : public QDialog {
public:
    explicit readmeWindow(QWidget *mainWindow);

    // Whether readme.txt was there when the window was built.
    bool hasText() const { return m_found; }
    QTextEdit *text() const { return m_text; }
    QCheckBox *dontShow() const { return m_dontShow; }
    QPushButton *closeButton() const { return m_close; }
    // Reads readme.txt again and shows it anew; false when it cannot be read.
    bool reload();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void done(int r) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void store();

    bool m_found = false;
    bool m_stored = false;
    QTextEdit *m_text = nullptr;
    QCheckBox *m_dontShow = nullptr;
    QPushButton *m_close = nullptr;
};

// Opens the about window over the main window and returns when it has been closed.
void about(QWidget *mainWindow);
// Opens the welcome window and returns when it has been closed; without readme.txt in the
// program folder it shows nothing.
void readme(QWidget *mainWindow);
