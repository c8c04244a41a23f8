#pragma once

#include <QDialog>
#include <QList>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTextEdit;
class QVBoxLayout;

// The overview of all kinds in display order, as an icon grid (view 0) or a list with each
// kind's note (view 1), at 20, 32 or 48 pixels. View and size are read from and stored in the
// settings. Built hidden with the stored view drawn.
class showTaskType : public QDialog {
public:
    explicit showTaskType(QWidget *mainWindow, int tipTime = 8);

    int view() const { return m_view; }
    int iconSize() const { return m_size; }
    QRadioButton *viewButton(int view) const;
    QRadioButton *sizeButton(int size) const;
    // The frame of the view shown, and its parts: the icon and name labels of the icon view in
    // order, the text area of the description view.
    QGroupBox *frame() const { return m_frame; }
    QList<QLabel *> iconLabels() const { return m_icons; }
    QList<QLabel *> nameLabels() const { return m_names; }
    QTextEdit *notes() const { return m_notes; }

    // The note line of a kind in the description view: the blanks after the short name.
    static int blanksAfter(int kind);

protected:
    void done(int r) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void redraw();
    void store();

    int m_view = 0;
    int m_size = 32;
    bool m_stored = false;
    QButtonGroup *m_views = nullptr;
    QButtonGroup *m_sizes = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QGroupBox *m_frame = nullptr;
    QList<QLabel *> m_icons;
    QList<QLabel *> m_names;
    QTextEdit *m_notes = nullptr;
};

// Opens the overview over the main window and returns when it has been closed.
void openTaskType(QWidget *owner, int tipTime);
