#include "widgets/questionbox.h"

#include <QAbstractButton>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

#include <optional>

namespace questionbox {

namespace {

Script *g_script = nullptr;
QList<QPointer<QMessageBox>> g_open;

QMessageBox::Icon toQt(Icon icon) {
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQt(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
        return QMessageBox::Ok;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton toQt(Answer answer) {
    switch (answer) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Cancel;
}

// The questions name their answers 【是】, 【否】 and 【取消】; the buttons must read the same.
QString captionOf(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Ok:
        return QStringLiteral("确定");
    case QMessageBox::Cancel:
        return QStringLiteral("取消");
    case QMessageBox::Yes:
        return QStringLiteral("是");
    case QMessageBox::No:
        return QStringLiteral("否");
    default:
        return QString();
    }
}

std::optional<Answer> fromQt(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return std::nullopt;
    }
}

} // namespace

Answer escapeAnswer(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
        return Answer::Cancel;
    }
    return Answer::Cancel;
}

std::optional<QString> askText(QWidget *parent, const QString &title, const QString &label,
                               const QString &preset) {
    // Named here, so the buttons are Chinese whether or not Qt's translations are installed.
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(preset);
    dialog.setOkButtonText(captionOf(QMessageBox::Ok));
    dialog.setCancelButtonText(captionOf(QMessageBox::Cancel));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

Answer ask(QWidget *parent, Icon icon, Buttons buttons, const QString &title, const QString &text) {
    if (g_script) {
        const Answer a =
            g_script->m_queued.isEmpty() ? escapeAnswer(buttons) : g_script->m_queued.takeFirst();
        g_script->m_asked.append({icon, buttons, title, text, a});
        return a;
    }
    QMessageBox box(toQt(icon), title, text, toQt(buttons), parent);
    for (QAbstractButton *button : box.buttons())
        button->setText(captionOf(box.standardButton(button)));
    box.setEscapeButton(toQt(escapeAnswer(buttons)));
    box.setDefaultButton(buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel
                             ? QMessageBox::Yes
                             : QMessageBox::Ok);
    g_open.append(&box);
    box.exec();
    g_open.removeAll(QPointer<QMessageBox>(&box));
    const std::optional<Answer> chosen =
        box.clickedButton() ? fromQt(box.standardButton(box.clickedButton())) : std::nullopt;
    return chosen.value_or(escapeAnswer(buttons));
}

void closeAll() {
    const QList<QPointer<QMessageBox>> open = g_open;
    for (const QPointer<QMessageBox> &box : open) {
        if (!box)
            continue;
        if (QAbstractButton *escape = box->escapeButton())
            escape->click();
        else
            box->reject();
    }
}

Script::Script() : m_previous(g_script) {
    g_script = this;
}

Script::~Script() {
    g_script = m_previous;
}

} // namespace questionbox
