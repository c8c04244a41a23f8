#pragma once

#include "core/messagerequest.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;
class QTextEdit;

// The box a message task shows when it runs: formatted text, an optional picture and, by its
// sort, buttons, an answer entry or a list of options. It stays on top, holds the input of the
// program's windows while shown and closes with its result: 'ok', 'cancel', 'yes', 'not' or
// the chosen option. Its countdown and the move correction run on the GUI deferrer
// (widgets/deferred.h). GUI thread only.
class messageBox : public QDialog {
    Q_OBJECT
public:
    // owner: the window the box belongs to (stacking and screen); the box is not its child, so
    // it outlives a closed main window. May be null.
    messageBox(QWidget *owner, const MessageRequest &request);
    ~messageBox() override;

    // The answer; 'cancel' until a button decided otherwise. Fixed once the box has closed.
    const QString &messageResult() const { return str_result; }
    // "图片不存在：{}" for a picture path that names no file, else empty.
    const QString &errInfo() const { return str_errInfo; }
    // The error box of a wrong answer while it is open, else null.
    QMessageBox *errorBox() const;

    // Closes the box with the result it has then.
    void done(int r) override;

    // The part of a stored message a box shows: a long one is cut, with a note of how much was
    // left out.
    static QString shownMessage(const QString &message);

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildPicture(QLayout *row);
    void buildMessage(QLayout *row);
    void buildAnswerRow(QLayout *column);
    void buildButtons(QLayout *column);
    QPushButton *addButton(QLayout *row, const QString &text, const QString &image,
                           const QString &name);
    void updateTitle();
    void countDown();
    void keepOnScreen();
    void confirm();
    void wrongAnswer();
    void choose();
    void decide(const QString &result);

    QString str_title;
    QString str_message;
    int int_sort = 0;
    int int_remaining = 0;
    QString str_picture;
    QString str_options;
    QString str_answer;
    int int_tries = 0;
    int int_width = 0;
    int int_height = 0;
    QString str_result;
    QString str_errInfo;
    bool m_moveAllowed = false;
    bool m_opened = false;
    bool m_closing = false;

    QLabel *ctrl_picture = nullptr;
    QTextEdit *ctrl_message = nullptr;
    QLineEdit *ctrl_answer = nullptr;
    QComboBox *ctrl_options = nullptr;
    QPointer<QMessageBox> ctrl_error;
    QPixmap imgPicture;
    QList<QImage> imgsMessage;
};
