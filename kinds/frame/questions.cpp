#include "kinds/frame/questions.h"

#include "widgets/questionbox.h"

#include <atomic>

namespace {

// The real boxes go through the program's one box wrapper, so that quitting can answer them.
class MessageBoxAsker : public QuestionAsker {
public:
    QuestionAnswer ask(QWidget *parent, QuestionBox box, const QString &title,
                       const QString &text) override {
        using questionbox::Buttons;
        using questionbox::Icon;
        Icon icon = Icon::Question;
        Buttons buttons = Buttons::Ok;
        switch (box) {
        case QuestionBox::YesNo:
            buttons = Buttons::YesNo;
            break;
        case QuestionBox::YesNoCancel:
            buttons = Buttons::YesNoCancel;
            break;
        case QuestionBox::OkCancel:
            buttons = Buttons::OkCancel;
            break;
        case QuestionBox::Information:
            icon = Icon::Information;
            break;
        case QuestionBox::Warning:
            icon = Icon::Warning;
            break;
        case QuestionBox::Error:
            icon = Icon::Critical;
            break;
        }
        switch (questionbox::ask(parent, icon, buttons, title, text)) {
        case questionbox::Answer::Yes:
            return QuestionAnswer::Yes;
        case questionbox::Answer::No:
            return QuestionAnswer::No;
        case questionbox::Answer::Ok:
            return QuestionAnswer::Ok;
        case questionbox::Answer::Cancel:
            return QuestionAnswer::Cancel;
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
