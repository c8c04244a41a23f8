#include "editor/setbuttonresult.h"

#include "widgets/accessnames.h"
#include "core/catalogue.h"
#include "core/diag.h"
#include "core/taskstore.h"
#include "widgets/placement.h"
#include "widgets/fonts.h"
#include "widgets/markupview.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int INT_MESSAGE_CHARS = 30;
constexpr int INT_MESSAGE_LINES = 8;

} // namespace

namespace taskeditor {

setButtonResult::setButtonResult(QWidget *owner, qint64 parentId, const QString &current,
                                 int tipTime)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    (void)tipTime;
    setWindowTitle(QStringLiteral("消息结果动作设置"));
    setModal(true);

    QString error;
    const std::optional<TaskRow> parent = readTask(parentId, &error);
    if (!parent)
        diag::write(QStringLiteral("result selector: parent %1 not read%2")
                        .arg(parentId)
                        .arg(error.isEmpty() ? QString() : QStringLiteral(": ") + error));
    const int kind = parent ? parent->type : -1;
    m_choices = resultChoices(kind, parent ? parent->object : QString());

    auto *top = new QVBoxLayout(this);
    top->setSizeConstraint(QLayout::SetFixedSize);

    const int sort = messageSort(kind);
    m_messageFrame =
        new QGroupBox(QStringLiteral("信息内容【%1】")
                          .arg(sort >= 0 ? STRS_COMBOBOX_MESSAGE_TYPES.at(sort) : QString()),
                      this);
    auto *messageLayout = new QVBoxLayout(m_messageFrame);
    m_message = new QTextEdit(m_messageFrame);
    m_message->setReadOnly(true);
    setAccessible(m_message, QStringLiteral("父任务的消息内容"));
    m_message->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pal = m_message->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Window));
    m_message->setPalette(pal);
    m_message->setFixedSize(charsWidth(m_message, INT_MESSAGE_CHARS) +
                                m_message->verticalScrollBar()->sizeHint().width(),
                            INT_MESSAGE_LINES * m_message->fontMetrics().lineSpacing() +
                                2 * static_cast<int>(m_message->document()->documentMargin()));
    if (parent)
        textWidgetInsertText(m_message, parent->command);
    m_message->moveCursor(QTextCursor::Start);
    messageLayout->addWidget(m_message);
    top->addWidget(m_messageFrame);

    auto *choiceFrame = new QGroupBox(QStringLiteral("挂接按键（执行子任务条件）"), this);
    auto *choiceLayout = new QVBoxLayout(choiceFrame);
    m_group = new QButtonGroup(this);
    for (qsizetype i = 0; i < m_choices.size(); ++i) {
        auto *button = new QRadioButton(m_choices.at(i).caption, choiceFrame);
        // Told apart from the dialog's own "确定" and "取消".
        setAccessible(button, QStringLiteral("挂接：%1").arg(m_choices.at(i).caption));
        m_group->addButton(button, static_cast<int>(i));
        m_buttons.append(button);
        choiceLayout->addWidget(button);
    }
    if (m_choices.isEmpty())
        choiceLayout->addWidget(new QLabel(STR_NO_RESULT_CHOICE, choiceFrame));
    const int preset = preselectedChoice(m_choices, current);
    if (preset >= 0)
        m_buttons.at(preset)->setChecked(true);
    top->addWidget(choiceFrame);

    auto *buttons = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("确定"), this);
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_ok->setEnabled(!m_choices.isEmpty());
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    top->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, [this] { confirm(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { cancel(); });
}

int setButtonResult::chosenIndex() const {
    return m_group->checkedId();
}

void setButtonResult::confirm() {
    const int index = chosenIndex();
    if (index < 0 || index >= m_choices.size())
        return;
    m_isOK = true;
    m_result = m_choices.at(index).value;
    accept();
}

void setButtonResult::cancel() {
    reject();
}

void setButtonResult::show() {
    adjustSize();
    if (const QScreen *s = screen())
        placement::centreIn(this, s->geometry());
    activateWindow();
    exec();
}

} // namespace taskeditor
