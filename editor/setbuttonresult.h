#pragma once

#include "editor/resultchoices.h"

#include <QDialog>
#include <QList>
#include <QString>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace taskeditor {

inline const QString STR_NO_RESULT_CHOICE = QStringLiteral("父任务没有可挂接的应答选项");

// Binds a sub-task to one outcome of its parent's message box: shows the parent's message and
// one choice per outcome. Confirming needs a choice.
class setButtonResult : public QDialog {
public:
    setButtonResult(QWidget *owner, qint64 parentId, const QString &current = QString(),
                    int tipTime = 8);

    // Modal; returns when the dialog has closed.
    void show();

    // Confirmed through 确定.
    bool isOK() const { return m_isOK; }
    // The chosen value after confirmation.
    QString result() const { return m_result; }

    const QList<ResultChoice> &choices() const { return m_choices; }
    // The index of the selected choice, -1 when none is.
    int chosenIndex() const;
    QList<QRadioButton *> choiceButtons() const { return m_buttons; }
    QGroupBox *messageFrame() const { return m_messageFrame; }
    QTextEdit *messageBox() const { return m_message; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    void confirm();
    void cancel();

private:
    QList<ResultChoice> m_choices;
    QList<QRadioButton *> m_buttons;
    QButtonGroup *m_group;
    QGroupBox *m_messageFrame;
    QTextEdit *m_message;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    bool m_isOK = false;
    QString m_result;
};

} // namespace taskeditor
