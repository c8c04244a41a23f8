#include "kinds/frame/questions.h"

#include <QMessageBox>

#include <atomic>

namespace {

class MessageBoxAsker : public QuestionAsker {
public:
    QuestionAnswer ask(QWidget *parent, QuestionBox box, const QString &title,
                       const QString &text) override {
        switch (box) {
        case QuestionBox::YesNo:
            return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::Yes) == QMessageBox::Yes
                       ? QuestionAnswer::Yes
                       : QuestionAnswer::No;
        case QuestionBox::YesNoCancel:
            switch (QMessageBox::question(parent, title, text,
                                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                          QMessageBox::Yes)) {
            case QMessageBox::Yes:
                return QuestionAnswer::Yes;
            case QMessageBox::No:
                return QuestionAnswer::No;
            default:
                return QuestionAnswer::Cancel;
            }
        case QuestionBox::OkCancel:
            return QMessageBox::question(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                                         QMessageBox::Ok) == QMessageBox::Ok
                       ? QuestionAnswer::Ok
                       : QuestionAnswer::Cancel;
        case QuestionBox::Information:
            QMessageBox::information(parent, title, text);
            return QuestionAnswer::Ok;
        case QuestionBox::Warning:
            QMessageBox::warning(parent, title, text);
            return QuestionAnswer::Ok;
        case QuestionBox::Error:
            QMessageBox::critical(parent, title, text);
            return QuestionAnswer::Ok;
        }
        return QuestionAnswer::Cancel;
    }
};

MessageBoxAsker g_messageBoxes;
std::atomic<QuestionAsker *> g_asker{nullptr};

} // namespace

QuestionAsker &questionAsker() {
    QuestionAsker *a = g_asker.load();
    return a ? *a : g_messageBoxes;
}

QuestionAsker *setQuestionAsker(QuestionAsker *asker) {
    return g_asker.exchange(asker);
}

namespace questions {

bool askYesNo(QWidget *parent, const QString &title, const QString &text) {
    return questionAsker().ask(parent, QuestionBox::YesNo, title, text) == QuestionAnswer::Yes;
}

QuestionAnswer askYesNoCancel(QWidget *parent, const QString &title, const QString &text) {
    return questionAsker().ask(parent, QuestionBox::YesNoCancel, title, text);
}

bool askOkCancel(QWidget *parent, const QString &title, const QString &text) {
    return questionAsker().ask(parent, QuestionBox::OkCancel, title, text) == QuestionAnswer::Ok;
}

void showInfo(QWidget *parent, const QString &title, const QString &text) {
    questionAsker().ask(parent, QuestionBox::Information, title, text);
}

void showWarning(QWidget *parent, const QString &title, const QString &text) {
    questionAsker().ask(parent, QuestionBox::Warning, title, text);
}

void showError(QWidget *parent, const QString &title, const QString &text) {
    questionAsker().ask(parent, QuestionBox::Error, title, text);
}

} // namespace questions
