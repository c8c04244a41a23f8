#include "kinds/message/messagebox.h"

#include "widgets/accessnames.h"
#include "core/programfolder.h"
#include "core/taskrecord.h"
#include "widgets/deferred.h"
#include "widgets/fonts.h"
#include "widgets/imageload.h"
#include "widgets/markupview.h"
#include "widgets/windowicon.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

constexpr int PICTURE_WIDTH = 96;
constexpr int PICTURE_HEIGHT = 128;
constexpr int MESSAGE_IMAGE_BOX = 48;
constexpr int MESSAGE_FONT_SIZE = 12;
// A picture takes the room of this many characters of the message area.
constexpr int CHARS_FOR_PICTURE = PICTURE_WIDTH / 8;
constexpr int MESSAGE_CHARS = 20;
constexpr int MESSAGE_LINES = 4;
constexpr int BOTTOM_MARGIN = 30;

// What a box shows of its stored values, so that none holds the GUI thread for long: laying out
// text grows faster than its length, and a message of a megabyte took minutes.
constexpr qsizetype MESSAGE_SHOWN_CHARS = 4000;
constexpr qsizetype TITLE_SHOWN_CHARS = 200;
constexpr qsizetype OPTION_SHOWN_CHARS = 200;
constexpr qsizetype OPTIONS_SHOWN = 1000;

// The start of a long text, cut before a markup tag it would split and never inside a
// character of two code units.
QString cutAt(const QString &text, qsizetype limit) {
    qsizetype cut = limit;
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    const qsizetype open = text.lastIndexOf(QLatin1Char('<'), cut - 1);
    if (open >= 0 && text.indexOf(QLatin1Char('>'), open) >= cut)
        cut = open;
    return text.left(cut);
}

QString elided(const QString &text, qsizetype limit) {
    return text.size() <= limit ? text : cutAt(text, limit) + QStringLiteral("…");
}

enum Sort { OkOnly, OkCancel, YesNoCancel, YesNo, TypedAnswer, ChosenAnswer, ChosenBranch };

// A read-only text area that asks for a number of characters and lines but may be squeezed
// into a smaller box (it scrolls).
class MessageText : public QTextEdit {
public:
    MessageText(int chars, int lines, QWidget *parent)
        : QTextEdit(parent), m_chars(chars), m_lines(lines) {}
    QSize sizeHint() const override {
        const QFontMetrics fm(font());
        return {charsWidth(this, m_chars) + 2 * frameWidth(),
                fm.lineSpacing() * m_lines + 2 * frameWidth()};
    }
    QSize minimumSizeHint() const override { return {20, 20}; }

private:
    int m_chars;
    int m_lines;
};

QIcon buttonIcon(const QString &image) {
    return QIcon(loadImage(QDir(programfolder::imagesFolder()).filePath(image)));
}

QScreen *screenFor(const QWidget *owner) {
    if (owner && owner->screen())
        return owner->screen();
    return QGuiApplication::primaryScreen();
}

} // namespace

messageBox::messageBox(QWidget *owner, const MessageRequest &request)
    : QDialog(nullptr), str_title(request.title), str_message(request.message),
      int_sort(std::clamp(request.sort, 0, INT_MESSAGE_SORT_COUNT - 1)),
      int_remaining(std::max(0, request.closeTime)), str_picture(request.picture),
      str_options(request.options), str_answer(request.answer), int_tries(request.tries),
      int_width(std::max(request.width, INT_MIN_MESSAGE_WINDOW_WIDTH)),
      int_height(std::max(request.height, INT_MIN_MESSAGE_WINDOW_HEIGHT)),
      str_result(STR_MESSAGE_CANCEL) {
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowIcon(programWindowIcon());
    updateTitle();

    auto *column = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    column->addLayout(top, 1);
    buildPicture(top);
    buildMessage(top);
    buildAnswerRow(column);
    buildButtons(column);
    setAccessible(ctrl_message, QStringLiteral("消息内容"));
    nameControlsByLabels(this);

    setFixedSize(int_width, int_height);
    if (owner && owner->window()) {
        // Stacked with its owner without being its child.
        winId();
        if (QWindow *mine = windowHandle())
            mine->setTransientParent(owner->window()->windowHandle());
    }
    if (QScreen *screen = screenFor(owner)) {
        const QRect area = screen->geometry();
        move(area.center() - QPoint(int_width / 2, int_height / 2));
    }
}

messageBox::~messageBox() = default;

QMessageBox *messageBox::errorBox() const {
    return ctrl_error.data();
}

void messageBox::buildPicture(QLayout *row) {
    if (str_picture.isEmpty())
        return;
    if (!QFileInfo(str_picture).isFile()) {
        str_errInfo = QStringLiteral("图片不存在：%1").arg(str_picture);
        return;
    }
    imgPicture = loadImage(str_picture, PICTURE_WIDTH, PICTURE_HEIGHT);
    ctrl_picture = new QLabel(this);
    ctrl_picture->setObjectName(QStringLiteral("ctrl_picture"));
    ctrl_picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    ctrl_picture->setPixmap(imgPicture);
    row->addWidget(ctrl_picture);
}

void messageBox::buildMessage(QLayout *row) {
    const int chars = ctrl_picture ? MESSAGE_CHARS - CHARS_FOR_PICTURE : MESSAGE_CHARS;
    ctrl_message = new MessageText(chars, MESSAGE_LINES, this);
    ctrl_message->setObjectName(QStringLiteral("ctrl_message"));
    ctrl_message->setFrameShape(QFrame::NoFrame);
    ctrl_message->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont font = ctrl_message->font();
    font.setPointSize(MESSAGE_FONT_SIZE);
    ctrl_message->setFont(font);
    QPalette palette = ctrl_message->palette();
    palette.setColor(QPalette::Base, this->palette().color(QPalette::Window));
    ctrl_message->setPalette(palette);
    imgsMessage = textWidgetInsertText(ctrl_message, shownMessage(str_message), 48, 4,
                                       MESSAGE_IMAGE_BOX, MESSAGE_IMAGE_BOX, 1);
    row->addWidget(ctrl_message);
}

void messageBox::buildAnswerRow(QLayout *column) {
    if (int_sort < TypedAnswer)
        return;
    auto *row = new QHBoxLayout;
    column->addItem(row);
    if (int_sort == TypedAnswer) {
        row->addWidget(new QLabel(QStringLiteral("回答："), this));
        ctrl_answer = new QLineEdit(this);
        ctrl_answer->setObjectName(QStringLiteral("ctrl_answer"));
        ctrl_answer->setMinimumWidth(0);
        row->addWidget(ctrl_answer, 1);
        ctrl_answer->setFocus();
        return;
    }
    row->addWidget(new QLabel(QStringLiteral("请选择："), this));
    ctrl_options = new QComboBox(this);
    ctrl_options->setObjectName(QStringLiteral("ctrl_options"));
    ctrl_options->setEditable(false);
    // The answer is the option's whole text; the list shows its start.
    const QStringList options = splitMulti(str_options);
    for (qsizetype i = 0; i < options.size() && i < OPTIONS_SHOWN; ++i)
        ctrl_options->addItem(elided(options.at(i), OPTION_SHOWN_CHARS), options.at(i));
    ctrl_options->setCurrentIndex(-1);
    ctrl_options->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ctrl_options->setMinimumContentsLength(4);
    row->addWidget(ctrl_options, 1);
    if (int_sort == ChosenBranch) {
        auto *choose = new QPushButton(QStringLiteral("选择"), this);
        choose->setObjectName(QStringLiteral("ctrl_choose"));
        QFont font = choose->font();
        font.setPointSize(10);
        choose->setFont(font);
        connect(choose, &QPushButton::clicked, this, &messageBox::choose);
        row->addWidget(choose);
    }
}

QPushButton *messageBox::addButton(QLayout *row, const QString &text, const QString &image,
                                   const QString &name) {
    auto *button = new QPushButton(buttonIcon(image), text, this);
    button->setObjectName(name);
    row->addWidget(button);
    return button;
}

void messageBox::buildButtons(QLayout *column) {
    if (int_sort == ChosenBranch)
        return;
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    column->addItem(row);
    const bool hasOk = int_sort == OkOnly || int_sort == OkCancel || int_sort == TypedAnswer ||
                       int_sort == ChosenAnswer;
    const bool hasCancel = int_sort == OkCancel || int_sort == YesNoCancel ||
                           int_sort == TypedAnswer || int_sort == ChosenAnswer;
    if (hasOk) {
        QPushButton *ok =
            addButton(row, QStringLiteral(" 确定"), QStringLiteral("ok.png"), QStringLiteral("ok"));
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &messageBox::confirm);
    }
    if (int_sort == YesNoCancel || int_sort == YesNo) {
        QPushButton *yes =
            addButton(row, QStringLiteral(" 是"), QStringLiteral("yes.png"), QStringLiteral("yes"));
        connect(yes, &QPushButton::clicked, this, [this] { decide(STR_MESSAGE_YES); });
        QPushButton *no =
            addButton(row, QStringLiteral(" 否"), QStringLiteral("not.png"), QStringLiteral("not"));
        connect(no, &QPushButton::clicked, this, [this] { decide(STR_MESSAGE_NOT); });
    }
    if (hasCancel) {
        QPushButton *cancel = addButton(row, QStringLiteral(" 取消"), QStringLiteral("cancel2.png"),
                                        QStringLiteral("cancel"));
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }
    row->addStretch(1);
}

void messageBox::updateTitle() {
    const QString title = elided(str_title, TITLE_SHOWN_CHARS);
    if (int_remaining > 0)
        setWindowTitle(QStringLiteral("%1- (剩 %2 秒)").arg(title, QString::number(int_remaining)));
    else
        setWindowTitle(title);
}

QString messageBox::shownMessage(const QString &message) {
    if (message.size() <= MESSAGE_SHOWN_CHARS)
        return message;
    const QString shown = cutAt(message, MESSAGE_SHOWN_CHARS);
    return shown + QStringLiteral("\n……（消息过长，其余 %1 个字符未显示）")
                       .arg(message.size() - shown.size());
}

void messageBox::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (m_opened)
        return;
    m_opened = true;
    // The window manager places the box first; only later moves are the user's.
    callLater(this, 1000, [this] { m_moveAllowed = true; });
    if (int_remaining > 0)
        callLater(this, 1000, [this] { countDown(); });
}

void messageBox::countDown() {
    if (m_closing)
        return;
    --int_remaining;
    if (int_remaining <= 0) {
        done(QDialog::Rejected);
        return;
    }
    updateTitle();
    callLater(this, 1000, [this] { countDown(); });
}

void messageBox::moveEvent(QMoveEvent *event) {
    QDialog::moveEvent(event);
    keepOnScreen();
}

void messageBox::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    keepOnScreen();
}

void messageBox::keepOnScreen() {
    if (!m_moveAllowed || m_closing)
        return;
    QScreen *onScreen = screen();
    if (!onScreen)
        return;
    const QRect area = onScreen->geometry();
    const QRect frame = frameGeometry();
    int x = frame.x();
    int y = frame.y();
    // The left and top edges win over the right and bottom ones, so a box larger than the
    // screen settles instead of being pushed back and forth.
    if (x < area.left())
        x = area.left();
    else if (x + frame.width() > area.left() + area.width())
        x = std::max(area.left(), area.left() + area.width() - frame.width());
    if (y < area.top())
        y = area.top();
    else if (y + frame.height() > area.top() + area.height() + BOTTOM_MARGIN)
        y = std::max(area.top(), area.top() + area.height() - BOTTOM_MARGIN - frame.height());
    if (x != frame.x() || y != frame.y())
        move(x, y);
}

void messageBox::confirm() {
    if (int_sort == OkOnly || int_sort == OkCancel) {
        decide(STR_MESSAGE_OK);
        return;
    }
    const QString given = ctrl_answer ? ctrl_answer->text()
                          : ctrl_options && ctrl_options->currentIndex() >= 0
                              ? ctrl_options->currentData().toString()
                              : QString();
    if (given == str_answer) {
        decide(STR_MESSAGE_OK);
        return;
    }
    wrongAnswer();
}

void messageBox::wrongAnswer() {
    QString text;
    bool usedUp = false;
    if (int_tries == -1) {
        text = QStringLiteral("请继续回答！");
    } else {
        --int_tries;
        usedUp = int_tries <= 0;
        text = usedUp ? QStringLiteral("抱歉，你已经没有机会了！")
                      : QStringLiteral("还有%1次机会！").arg(int_tries);
    }
    if (ctrl_error)
        ctrl_error->deleteLater();
    ctrl_error = new QMessageBox(QMessageBox::Critical, QStringLiteral("回答错误"),
                                 QStringLiteral("回答错误，%1").arg(text), QMessageBox::Ok, this);
    ctrl_error->setObjectName(QStringLiteral("ctrl_error"));
    ctrl_error->button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    ctrl_error->setAttribute(Qt::WA_DeleteOnClose);
    connect(ctrl_error, &QDialog::finished, this, [this, usedUp] {
        ctrl_error = nullptr;
        if (usedUp)
            done(QDialog::Rejected);
    });
    // Not exec(): the box and every other one keep running while the error is read.
    ctrl_error->open();
}

void messageBox::choose() {
    decide(ctrl_options && ctrl_options->currentIndex() >= 0
               ? ctrl_options->currentData().toString()
               : QString());
}

void messageBox::decide(const QString &result) {
    if (m_closing)
        return;
    str_result = result;
    done(QDialog::Accepted);
}

void messageBox::done(int r) {
    if (m_closing)
        return;
    m_closing = true;
    if (ctrl_error) {
        ctrl_error->disconnect(this);
        ctrl_error->close();
    }
    QDialog::done(r);
}
