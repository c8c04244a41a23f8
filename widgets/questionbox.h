#pragma once

#include <QList>
#include <QString>

#include <optional>

class QWidget;

// The standard question and message boxes of the program. Every box goes through here, so that
// tests can answer them in advance and the program can answer open boxes when it quits.
namespace questionbox {

enum class Icon { Information, Question, Warning, Critical };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

// Shows a modal box and returns the button chosen; closing the box gives its escape answer
// (Cancel, or No for yes/no boxes, or Ok for a box with one button).
Answer ask(QWidget *parent, Icon icon, Buttons buttons, const QString &title, const QString &text);

inline Answer askYesNoCancel(QWidget *parent, const QString &title, const QString &text) {
    return ask(parent, Icon::Question, Buttons::YesNoCancel, title, text);
}
inline bool askYesNo(QWidget *parent, const QString &title, const QString &text) {
    return ask(parent, Icon::Question, Buttons::YesNo, title, text) == Answer::Yes;
}
inline bool askOkCancel(QWidget *parent, const QString &title, const QString &text) {
    return ask(parent, Icon::Question, Buttons::OkCancel, title, text) == Answer::Ok;
}
inline void showInfo(QWidget *parent, const QString &title, const QString &text) {
    ask(parent, Icon::Information, Buttons::Ok, title, text);
}

Answer escapeAnswer(Buttons buttons);

// Asks for one line of text, preset given; nothing when the user cancels.
std::optional<QString> askText(QWidget *parent, const QString &title, const QString &label,
                               const QString &preset);

// Answers every box that is open with its escape answer.
void closeAll();

// One box as it was asked.
struct Asked {
    Icon icon;
    Buttons buttons;
    QString title;
    QString text;
    Answer answer;
};

// While a script exists no box is shown: each takes the next queued answer, or its escape
// answer when none is left, and is recorded. GUI thread only.
class Script {
public:
    Script();
    ~Script();
    Script(const Script &) = delete;
    Script &operator=(const Script &) = delete;

    void answer(Answer a) { m_queued.append(a); }
    const QList<Asked> &asked() const { return m_asked; }
    // Queued answers that no box has taken.
    qsizetype unused() const { return m_queued.size(); }

private:
    friend Answer ask(QWidget *, Icon, Buttons, const QString &, const QString &);
    Script *m_previous;
    QList<Answer> m_queued;
    QList<Asked> m_asked;
};

} // namespace questionbox
