#pragma once

#include <QString>

class QWidget;

// The standard question and message boxes of the kind editors. Every box goes through the
// process-wide asker, so a test can answer in advance and no modal box ever waits for a hand.
enum class QuestionBox { YesNo, YesNoCancel, OkCancel, Information, Warning, Error };
enum class QuestionAnswer { Yes, No, Cancel, Ok };

class QuestionAsker {
public:
    virtual ~QuestionAsker() = default;
    virtual QuestionAnswer ask(QWidget *parent, QuestionBox box, const QString &title,
                               const QString &text) = 0;
};

// The asker in use: QMessageBox unless a test installed its own.
QuestionAsker &questionAsker();
// Installs an asker (nullptr restores the message boxes); returns the one installed before.
QuestionAsker *setQuestionAsker(QuestionAsker *asker);

namespace questions {

bool askYesNo(QWidget *parent, const QString &title, const QString &text);
// Yes, No or Cancel.
QuestionAnswer askYesNoCancel(QWidget *parent, const QString &title, const QString &text);
bool askOkCancel(QWidget *parent, const QString &title, const QString &text);
void showInfo(QWidget *parent, const QString &title, const QString &text);
void showWarning(QWidget *parent, const QString &title, const QString &text);
void showError(QWidget *parent, const QString &title, const QString &text);

} // namespace questions
