#include "kinds/message/messageeditor.h"

#include "core/catalogue.h"
#include "core/markup.h"
#include "core/statusmarkers.h"
#include "core/taskrecord.h"
#include "kinds/message/messagebox.h"
#include "kinds/message/messagecalls.h"
#include "widgets/delaypicker.h"
#include "widgets/fonts.h"
#include "widgets/imageload.h"
#include "widgets/markupview.h"
#include "widgets/questionbox.h"
#include "widgets/statusline.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int PICTURE_WIDTH = 96;
constexpr int PICTURE_HEIGHT = 128;
constexpr int MESSAGE_IMAGE_BOX = 48;
constexpr int MESSAGE_FONT_SIZE = 12;
constexpr int MAX_WIDTH = 1920;
constexpr int MAX_HEIGHT = 1080;
constexpr int MAX_SPIN = 999;
constexpr int DEFAULT_WIDTH = 250;
constexpr int DEFAULT_HEIGHT = 200;
constexpr int DEFAULT_TRIES = 1;
constexpr int TYPED_SORT = 4;
constexpr int CHOSEN_SORT = 5;
constexpr int FLOW_SORT = 6;

const QString STR_WINDOW_TITLE = QStringLiteral("创建任务——消息提示框设置窗口");
const QString STR_PLACEHOLDER = QStringLiteral("notPhoto.png");
const QString STR_DEFAULT_COLOUR = QStringLiteral("#FF0000");
const QString STR_SEPARATOR_REFUSED = QStringLiteral("不能含有分隔符“|”");

bool asksAnswer(int sort) {
    return sort == TYPED_SORT || sort == CHOSEN_SORT;
}
bool hasOptions(int sort) {
    return sort == CHOSEN_SORT || sort == FLOW_SORT;
}

// The stored record joins its pieces with "|": one inside a piece would split it.
bool splitsRecord(const QString &text) {
    return text.contains(STR_MULTI_SEP);
}

QString sortEntry(int sort) {
    return QStringLiteral("%1 【%2】")
        .arg(STRS_COMBOBOX_MESSAGE_TYPES.at(sort),
             STRS_MESSAGE_BUTTONS_TEXT.at(sort).join(QStringLiteral("、")));
}

// A whole number where one is stored, else the default.
int storedNumber(const QStringList &pieces, int index, int fallback) {
    const auto n = markup::parseWholeNumber(pieces.value(index));
    return n ? *n : fallback;
}

// A push button that also tells of a right click.
class ColourButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    std::function<void()> onRightClick;

protected:
    void mousePressEvent(QMouseEvent *event) override {
        if (event->button() == Qt::RightButton) {
            if (onRightClick)
                onRightClick();
            event->accept();
            return;
        }
        QPushButton::mousePressEvent(event);
    }
};

QTextCharFormat linkFormat(const QString &href) {
    QTextCharFormat f;
    f.setForeground(QColor(QStringLiteral("#0000FF")));
    f.setFontUnderline(true);
    f.setAnchor(true);
    f.setAnchorHref(href);
    return f;
}

} // namespace

const QStringList STRS_FONT_NAMES = {
    QStringLiteral("宋体"),
    QStringLiteral("黑体"),
    QStringLiteral("楷体"),
    QStringLiteral("仿宋"),
    QStringLiteral("隶书"),
    QStringLiteral("幼圆"),
    QStringLiteral("微软雅黑"),
    QStringLiteral("等线"),
    QStringLiteral("Arial"),
    QStringLiteral("Arial Black"),
    QStringLiteral("Arial Narrow"),
    QStringLiteral("Arial Rounded MT Bold"),
    QStringLiteral("Arial Unicode MS"),
    QStringLiteral("Bahnschrift"),
    QStringLiteral("Calibri"),
    QStringLiteral("Cambria Math"),
    QStringLiteral("Candara"),
    QStringLiteral("Comic Sans MS"),
    QStringLiteral("Consolas"),
    QStringLiteral("Constantia"),
    QStringLiteral("Corbel"),
    QStringLiteral("Courier New"),
    QStringLiteral("Ebrima"),
    QStringLiteral("Franklin Gothic Medium"),
    QStringLiteral("Gabriola"),
    QStringLiteral("Gadugi"),
    QStringLiteral("Georgia"),
    QStringLiteral("Impact"),
    QStringLiteral("Ink Free"),
    QStringLiteral("Javanese Text"),
    QStringLiteral("Leelawadee UI"),
    QStringLiteral("Lucida Console"),
    QStringLiteral("Lucida Sans Unicode"),
    QStringLiteral("Malgun Gothic"),
    QStringLiteral("Microsoft Sans Serif"),
    QStringLiteral("Mongolian Baiti"),
    QStringLiteral("MS Gothic"),
    QStringLiteral("MV Boli"),
    QStringLiteral("Myanmar Text"),
    QStringLiteral("Nirmala UI"),
    QStringLiteral("Segoe Print"),
    QStringLiteral("Segoe Script"),
    QStringLiteral("Segoe UI"),
    QStringLiteral("Segoe UI Black"),
    QStringLiteral("Segoe UI Historic"),
    QStringLiteral("Segoe UI Light"),
    QStringLiteral("Segoe UI Semibold"),
    QStringLiteral("Segoe UI Symbol"),
    QStringLiteral("Tahoma"),
    QStringLiteral("Times New Roman"),
    QStringLiteral("Trebuchet MS"),
    QStringLiteral("Verdana"),
    QStringLiteral("Webdings"),
    QStringLiteral("Wingdings"),
};

const QList<int> INTS_FONT_SIZES = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48};

const QStringList STRS_MESSAGE_SORT_TIPS = {
    QStringLiteral("只有一个@1确定@1按键的消息框，只需@2查看信息@2时可用本类型。"),
    QStringLiteral("有@1确定@1、@1取消@1两个按键，可用决定是否继续执行@2子任务@2。"),
    QStringLiteral("有@1是@1、@1否@1、@1取消@1三个按键，可进行简单的@2判断回答@2。"),
    QStringLiteral("有@1是@1、@1否@1两个按键，必须进行@2判断回答@2。"),
    QStringLiteral("有一个@1输入框@1和@1确定@1、@1取消@1两按键，只有输入@2正确答案@2后才能继续子任"
                   "务。"),
    QStringLiteral("有一个@1下拉菜单@1和@1确定@1、@1取消@1两按键，需要选择@2正确答案@2后才能继续子"
                   "任务。"),
    QStringLiteral("只有一个@1选择@1按键，可通过选择回答选择支线任务"),
};

const KindFamily &messageFamily() {
    static const KindFamily family("message", {});
    return family;
}

MessagePickers MessagePickers::standard() {
    MessagePickers p;
    p.picture = [](QWidget *parent) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("选择图片文件"), QString(),
                                            QStringLiteral("图片文件 (*.jpg *.jpeg *.png *.gif "
                                                           "*.bmp)"));
    };
    p.colour = [](QWidget *parent, const QColor &current) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(current, parent, QStringLiteral("指定文本颜色"));
        if (!c.isValid())
            return std::nullopt;
        return c;
    };
    p.text = [](QWidget *parent, const QString &title, const QString &label,
                const QString &preset) -> std::optional<QString> {
        bool ok = false;
        const QString answer =
            QInputDialog::getText(parent, title, label, QLineEdit::Normal, preset, &ok);
        if (!ok)
            return std::nullopt;
        return answer;
    };
    return p;
}

setupMessage::setupMessage(const KindEditorContext &context, MessagePickers pickers)
    : KindEditorFrame(context), m_pickers(std::move(pickers)),
      m_colour(STR_DEFAULT_COLOUR) {
    Options options;
    options.settingsTitle.clear();
    options.helpSection = false;
    buildFrame(options);
}

setupMessage::~setupMessage() {
    // The preview is no child of the editor: it must not outlive it.
    delete m_preview.data();
}

QString setupMessage::kindTitle() const {
    return messageFamily().title(kind());
}

QString setupMessage::windowTitleText() const {
    return STR_WINDOW_TITLE;
}

QString setupMessage::windowIconFile() const {
    return QStringLiteral("icon.ico");
}

QString setupMessage::helpRemark() const {
    return QString();
}

void setupMessage::buildSettings(QVBoxLayout *layout) {
    layout->addWidget(buildParameters());
    auto *row = new QHBoxLayout;
    row->addWidget(buildPictureColumn());
    row->addWidget(buildMessageColumn(), 1);
    layout->addLayout(row);
}

QWidget *setupMessage::buildParameters() {
    auto *frame = new QGroupBox(QStringLiteral("消息框参数设置"), this);
    auto *columns = new QHBoxLayout(frame);

    auto *grid = new QGridLayout;
    ctrl_title = new QLineEdit(frame);
    ctrl_title->setMinimumWidth(charsWidth(ctrl_title, 25));
    grid->addWidget(new QLabel(QStringLiteral("标题"), frame), 0, 0);
    grid->addWidget(ctrl_title, 0, 1, 1, 3);

    ctrl_sort = new QComboBox(frame);
    ctrl_sort->setEditable(false);
    for (int s = 0; s < INT_MESSAGE_SORT_COUNT; ++s)
        ctrl_sort->addItem(sortEntry(s));
    grid->addWidget(new QLabel(QStringLiteral("类型"), frame), 1, 0);
    grid->addWidget(ctrl_sort, 1, 1, 1, 3);

    ctrl_width = new QSpinBox(frame);
    ctrl_width->setRange(INT_MIN_MESSAGE_WINDOW_WIDTH, MAX_WIDTH);
    ctrl_height = new QSpinBox(frame);
    ctrl_height->setRange(INT_MIN_MESSAGE_WINDOW_HEIGHT, MAX_HEIGHT);
    grid->addWidget(new QLabel(QStringLiteral("消息框宽度"), frame), 2, 0);
    grid->addWidget(ctrl_width, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral(" 高度"), frame), 2, 2);
    grid->addWidget(ctrl_height, 2, 3);

    ctrl_closeTime = new QSpinBox(frame);
    ctrl_closeTime->setRange(0, MAX_SPIN);
    ctrl_closeTime->installEventFilter(this);
    if (QLineEdit *edit = ctrl_closeTime->findChild<QLineEdit *>())
        edit->installEventFilter(this);
    ctrl_tries = new QSpinBox(frame);
    ctrl_tries->setRange(0, MAX_SPIN);
    grid->addWidget(new QLabel(QStringLiteral("关闭时间(秒)"), frame), 3, 0);
    grid->addWidget(ctrl_closeTime, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral(" 回答次数"), frame), 3, 2);
    grid->addWidget(ctrl_tries, 3, 3);

    ctrl_answer = new QLineEdit(frame);
    ctrl_answer->setMinimumWidth(charsWidth(ctrl_answer, 20));
    grid->addWidget(new QLabel(QStringLiteral("正确答案"), frame), 4, 0);
    grid->addWidget(ctrl_answer, 4, 1, 1, 3);
    columns->addLayout(grid);

    auto *right = new QVBoxLayout;
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("回答/支线任务列表"), frame));
    head->addStretch(1);
    QPushButton *up =
        optionButton(QStringLiteral("up.png"), QStringLiteral("将选中的问题@1上移@1一行"));
    QPushButton *down =
        optionButton(QStringLiteral("down.png"), QStringLiteral("将选中的问题@1下移@1一行"));
    QPushButton *add = optionButton(
        QStringLiteral("add.png"),
        QStringLiteral("@1添加@1新的选择\n@2选择回答@2类时表示为新问题\n流程类时为支线任务的名称"));
    QPushButton *edit =
        optionButton(QStringLiteral("edit.png"), QStringLiteral("@1修改@1选中选的问题"));
    QPushButton *remove =
        optionButton(QStringLiteral("delete.png"), QStringLiteral("@1删除@1选中选的问题"));
    QPushButton *clean =
        optionButton(QStringLiteral("clean.png"), QStringLiteral("@1清空@1列表中所有问题"));
    connect(up, &QPushButton::clicked, this, [this] { moveOption(-1); });
    connect(down, &QPushButton::clicked, this, [this] { moveOption(1); });
    connect(add, &QPushButton::clicked, this, &setupMessage::addOption);
    connect(edit, &QPushButton::clicked, this, &setupMessage::editOption);
    connect(remove, &QPushButton::clicked, this, &setupMessage::deleteOption);
    connect(clean, &QPushButton::clicked, this, &setupMessage::clearOptions);
    for (QPushButton *b : std::as_const(m_optionButtons))
        head->addWidget(b);
    right->addLayout(head);
    ctrl_options = new QListWidget(frame);
    ctrl_options->setSelectionMode(QAbstractItemView::SingleSelection);
    ctrl_options->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ctrl_options->setFixedSize(charsWidth(ctrl_options, 25),
                               ctrl_options->fontMetrics().lineSpacing() * 5 + 8);
    connect(ctrl_options, &QListWidget::itemDoubleClicked, this, &setupMessage::takeOptionAsAnswer);
    right->addWidget(ctrl_options);
    columns->addLayout(right);

    createToolTip(ctrl_title, QStringLiteral("指定消息框的@1标题@1信息"));
    createToolTip(ctrl_sort, QStringLiteral("指定消息框的@1类型@1\n会影响到后序任务的执行方式"));
    createToolTip(ctrl_width, QStringLiteral("指定消息框的@1宽度@1"));
    createToolTip(ctrl_height, QStringLiteral("指定消息框的@1高度@1"));
    createToolTip(ctrl_closeTime, QStringLiteral("设置消息框的@1关闭时间@1\n@10 "
                                                 "@1表示不会自动关闭\n自动关闭时与按下@2取消@"
                                                 "2键同效"));
    createToolTip(ctrl_tries, QStringLiteral("设置允许的@1回答次数@1\n即回答问题@2机会次数@2\n为 "
                                             "@10@1 时表示无次数限制"));
    createToolTip(ctrl_answer, QStringLiteral("设置正确的@1答案内容@1\n为@2选择回答@"
                                              "2时@1双击@1问题可快速填写"));
    createToolTip(ctrl_options, QStringLiteral("@1问题@1/@1支线任务@1列表"));

    connect(ctrl_sort, &QComboBox::currentIndexChanged, this, &setupMessage::changeSort);
    return frame;
}

QPushButton *setupMessage::optionButton(const QString &image, const QString &tip) {
    auto *button = new QPushButton(this);
    button->setIcon(QIcon(loadImage(image)));
    button->setAutoDefault(false);
    createToolTip(button, tip);
    m_optionButtons.append(button);
    return button;
}

QWidget *setupMessage::buildPictureColumn() {
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QGroupBox(QStringLiteral("消息图标"), column);
    auto *inner = new QVBoxLayout(frame);
    auto *buttons = new QHBoxLayout;
    auto *browse = new QPushButton(QStringLiteral("浏览"), frame);
    auto *clear = new QPushButton(QStringLiteral("清除"), frame);
    browse->setObjectName(QStringLiteral("browse"));
    clear->setObjectName(QStringLiteral("clearPicture"));
    for (QPushButton *b : {browse, clear}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    inner->addLayout(buttons);
    ctrl_picture = new QLabel(frame);
    ctrl_picture->setFixedSize(PICTURE_WIDTH, PICTURE_HEIGHT);
    ctrl_picture->setAlignment(Qt::AlignCenter);
    inner->addWidget(ctrl_picture);
    layout->addWidget(frame);
    ctrl_preview = makeTestButton(QStringLiteral("预览"), QStringLiteral("48_message.ico"), 0,
                                  QStringLiteral("@1模拟显示@1当前信息框的设置"));
    layout->addWidget(ctrl_preview);
    layout->addStretch(1);
    createToolTip(browse, QStringLiteral("以@1浏览@1方式选择@2消息图标@2\n消息图标一般与信息内容对"
                                         "应\n会控制在@296*128@2尺寸以内显示在消息左侧"));
    createToolTip(clear, QStringLiteral("@1取消@1消息@2图标@2设置\n即不显示图片"));
    connect(browse, &QPushButton::clicked, this, &setupMessage::browsePicture);
    connect(clear, &QPushButton::clicked, this, &setupMessage::clearPicture);
    connect(ctrl_preview, &QPushButton::clicked, this, &setupMessage::preview);
    return column;
}

QPushButton *setupMessage::toolButton(const QString &caption, const QString &tip) {
    auto *button = new QPushButton(caption, this);
    button->setAutoDefault(false);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(caption) + 16);
    createToolTip(button, tip);
    return button;
}

QWidget *setupMessage::buildMessageColumn() {
    auto *frame = new QGroupBox(QStringLiteral("消息内容"), this);
    auto *layout = new QVBoxLayout(frame);
    auto *bar = new QHBoxLayout;

    ctrl_family = new QComboBox(frame);
    ctrl_family->setEditable(true);
    ctrl_family->addItems(STRS_FONT_NAMES);
    ctrl_family->setCurrentIndex(-1);
    ctrl_family->setMinimumContentsLength(8);
    ctrl_size = new QComboBox(frame);
    ctrl_size->setEditable(true);
    for (int s : INTS_FONT_SIZES)
        ctrl_size->addItem(QString::number(s));
    ctrl_size->setCurrentIndex(-1);
    ctrl_size->setMinimumContentsLength(3);
    for (QComboBox *box : {ctrl_family, ctrl_size})
        box->lineEdit()->installEventFilter(this);
    connect(ctrl_family, &QComboBox::textActivated, this, &setupMessage::setSelectionFamily);
    connect(ctrl_size, &QComboBox::textActivated, this, &setupMessage::setSelectionSize);
    createToolTip(ctrl_family, QStringLiteral("设置@2选中文本@2的@1字体名称@1"));
    createToolTip(ctrl_size, QStringLiteral("设置@2选中文本@2的@1字体尺寸@1"));

    QPushButton *bold =
        toolButton(QStringLiteral("B"), QStringLiteral("切换@2选中文本@2的@1加粗状态@1"));
    QFont f = bold->font();
    f.setBold(true);
    bold->setFont(f);
    QPushButton *underline =
        toolButton(QStringLiteral("U"), QStringLiteral("切换@2选中文本@2的@1下划线状态@1"));
    f = underline->font();
    f.setUnderline(true);
    underline->setFont(f);
    QPushButton *italic =
        toolButton(QStringLiteral("I"), QStringLiteral("切换@2选中文本@2的@1斜体状态@1"));
    f = italic->font();
    f.setItalic(true);
    italic->setFont(f);
    auto *colour = new ColourButton(QStringLiteral("C"), frame);
    colour->setAutoDefault(false);
    colour->setFixedWidth(colour->fontMetrics().horizontalAdvance(QStringLiteral("C")) + 16);
    colour->onRightClick = [this] { applyCurrentColour(); };
    ctrl_colour = colour;
    createToolTip(ctrl_colour, QStringLiteral("设置@2选中文本@2的@1字体颜色@1\n按键背景色表示@"
                                              "2当前颜色@2\n@1右键@1点击可直接设定当前颜色"));
    paintColourButton();
    QPushButton *link =
        toolButton(QStringLiteral("链接"), QStringLiteral("把@2选中文本@2设为@1网页链接@1"));
    QPushButton *picture =
        toolButton(QStringLiteral("插图"), QStringLiteral("在@2光标处@2插入一张@1图片@1"));
    QPushButton *clearSome =
        toolButton(QStringLiteral("✖"),
                   QStringLiteral("@1清除@1@2选中文本@2的格式信息\n即恢复为默认的字体样式"));
    clearSome->setStyleSheet(QStringLiteral("color: blue;"));
    QPushButton *clearAll =
        toolButton(QStringLiteral("✖"), QStringLiteral("@1清除@1@2所有文本@2的格式信息"));
    clearAll->setStyleSheet(QStringLiteral("color: red;"));
    bold->setObjectName(QStringLiteral("bold"));
    underline->setObjectName(QStringLiteral("underline"));
    italic->setObjectName(QStringLiteral("italic"));
    ctrl_colour->setObjectName(QStringLiteral("colour"));
    link->setObjectName(QStringLiteral("link"));
    picture->setObjectName(QStringLiteral("picture"));
    clearSome->setObjectName(QStringLiteral("clearSelection"));
    clearAll->setObjectName(QStringLiteral("clearAll"));
    connect(bold, &QPushButton::clicked, this, &setupMessage::toggleBold);
    connect(underline, &QPushButton::clicked, this, &setupMessage::toggleUnderline);
    connect(italic, &QPushButton::clicked, this, &setupMessage::toggleItalic);
    connect(ctrl_colour, &QPushButton::clicked, this, &setupMessage::chooseColour);
    connect(link, &QPushButton::clicked, this, &setupMessage::makeLink);
    connect(picture, &QPushButton::clicked, this, &setupMessage::insertMessagePicture);
    connect(clearSome, &QPushButton::clicked, this, &setupMessage::clearSelectionFormats);
    connect(clearAll, &QPushButton::clicked, this, &setupMessage::clearAllFormats);

    bar->addWidget(new QLabel(QStringLiteral("字体"), frame));
    bar->addWidget(ctrl_family, 1);
    bar->addWidget(new QLabel(QStringLiteral(" 尺寸"), frame));
    bar->addWidget(ctrl_size);
    for (QPushButton *b : {bold, underline, italic, ctrl_colour, link, picture})
        bar->addWidget(b);
    bar->addSpacing(8);
    bar->addWidget(clearSome);
    bar->addWidget(clearAll);
    layout->addLayout(bar);

    ctrl_text = new QTextEdit(frame);
    ctrl_text->setAcceptRichText(false);
    ctrl_text->setUndoRedoEnabled(true);
    ctrl_text->setFrameShape(QFrame::NoFrame);
    ctrl_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont textFont = ctrl_text->font();
    textFont.setPointSize(MESSAGE_FONT_SIZE);
    ctrl_text->setFont(textFont);
    ctrl_text->setMinimumSize(charsWidth(ctrl_text, 50),
                              ctrl_text->fontMetrics().lineSpacing() * 10);
    layout->addWidget(ctrl_text, 1);
    return frame;
}

bool setupMessage::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == ctrl_closeTime || watched == ctrl_closeTime->findChild<QLineEdit *>()) {
            const QPoint at = ctrl_closeTime->mapToGlobal(
                QPoint(ctrl_closeTime->width() / 2, ctrl_closeTime->height()));
            new delayedTime(
                this, [this](qint64 seconds) { takeCloseTime(seconds); }, at.x(), at.y(),
                ctrl_closeTime->value());
            return true;
        }
        if (watched == ctrl_family->lineEdit()) {
            setSelectionFamily(ctrl_family->currentText());
            return true;
        }
        if (watched == ctrl_size->lineEdit()) {
            setSelectionSize(ctrl_size->currentText());
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == ctrl_family->lineEdit()) {
                setSelectionFamily(ctrl_family->currentText());
                return true;
            }
            if (watched == ctrl_size->lineEdit()) {
                setSelectionSize(ctrl_size->currentText());
                return true;
            }
        }
    }
    return KindEditorFrame::eventFilter(watched, event);
}

void setupMessage::takeCloseTime(qint64 seconds) {
    const int value = static_cast<int>(std::clamp<qint64>(seconds, 0, INT_MAX));
    if (value > ctrl_closeTime->maximum())
        ctrl_closeTime->setMaximum(value);
    ctrl_closeTime->setValue(value);
}

int setupMessage::sort() const {
    return std::max(0, ctrl_sort->currentIndex());
}

void setupMessage::setDefaults() {
    ctrl_width->setValue(DEFAULT_WIDTH);
    ctrl_height->setValue(DEFAULT_HEIGHT);
    ctrl_closeTime->setValue(0);
    ctrl_tries->setValue(DEFAULT_TRIES);
    showPicture(QString());
    const int s = std::clamp(messageSort(kind()), 0, INT_MESSAGE_SORT_COUNT - 1);
    // The signal does not fire when the index stays where it is.
    if (ctrl_sort->currentIndex() == s)
        changeSort(s);
    else
        ctrl_sort->setCurrentIndex(s);
}

void setupMessage::changeSort(int s) {
    if (s < 0)
        return;
    basicDatas[TV_KIND] = INT_MESSAGE_TYPE_FIRST + s;
    const bool answer = asksAnswer(s);
    ctrl_answer->setEnabled(answer);
    ctrl_tries->setEnabled(answer);
    const bool options = hasOptions(s);
    ctrl_options->setEnabled(options);
    for (QPushButton *b : std::as_const(m_optionButtons))
        b->setEnabled(options);
    QPalette pal = ctrl_options->palette();
    pal.setColor(QPalette::Base, options ? QColor(Qt::white) : palette().color(QPalette::Window));
    ctrl_options->setPalette(pal);
    setStatus(STRS_MESSAGE_SORT_TIPS.at(s));
}

void setupMessage::loadStored(const TaskRow &row) {
    ctrl_sort->setEnabled(false);
    textWidgetInsertText(ctrl_text, row.command, 48, 4, MESSAGE_IMAGE_BOX, MESSAGE_IMAGE_BOX, 0);
    const TitlePicture head = splitTitlePicture(row.parameter1);
    ctrl_title->setText(head.title);
    if (!head.picture.isEmpty()) {
        str_picture = head.picture;
        if (QFileInfo(head.picture).isFile()) {
            showPicture(head.picture);
        } else {
            const bool again =
                questionbox::askYesNo(this, QStringLiteral("图片路径错误"),
                                      QStringLiteral("图片未找到，是否重新指定图片？"));
            regrabInput();
            if (again)
                browsePicture();
        }
    }
    const QStringList box = splitMulti(row.parameter2);
    takeCloseTime(std::max(0, storedNumber(box, 0, 0)));
    ctrl_width->setValue(storedNumber(box, 1, DEFAULT_WIDTH));
    ctrl_height->setValue(storedNumber(box, 2, DEFAULT_HEIGHT));
    const int s = sort();
    if (s >= TYPED_SORT) {
        // The tries follow the last separator, so an answer holding one still shows whole.
        const qsizetype sep = row.parameter3.lastIndexOf(STR_MULTI_SEP);
        ctrl_answer->setText(sep < 0 ? row.parameter3 : row.parameter3.left(sep));
        const int tries =
            sep < 0 ? DEFAULT_TRIES : storedNumber({row.parameter3.mid(sep + 1)}, 0, DEFAULT_TRIES);
        ctrl_tries->setValue(tries == -1 ? 0 : std::clamp(tries, 0, MAX_SPIN));
    }
    if (hasOptions(s)) {
        for (const QString &option : splitMulti(row.object)) {
            if (!option.isEmpty())
                ctrl_options->addItem(option);
        }
    }
}

void setupMessage::showPicture(const QString &path) {
    const QPixmap shown = path.isEmpty() ? loadImage(STR_PLACEHOLDER, PICTURE_WIDTH, PICTURE_HEIGHT)
                                         : loadImage(path, PICTURE_WIDTH, PICTURE_HEIGHT);
    ctrl_picture->setPixmap(shown);
}

void setupMessage::browsePicture() {
    const QString path = m_pickers.picture ? m_pickers.picture(this) : QString();
    regrabInput();
    if (path.isEmpty())
        return;
    str_picture = path;
    showPicture(path);
}

void setupMessage::clearPicture() {
    // Clearing means no picture: a stored one must not come back when the task is written.
    str_picture.clear();
    showPicture(QString());
}

QStringList setupMessage::options() const {
    QStringList out;
    for (int i = 0; i < ctrl_options->count(); ++i)
        out.append(ctrl_options->item(i)->text());
    return out;
}

std::optional<QString> setupMessage::askOption(const QString &title, const QString &label,
                                               const QString &preset) {
    if (!m_pickers.text)
        return std::nullopt;
    const std::optional<QString> text = m_pickers.text(this, title, label, preset);
    regrabInput();
    if (!text || text->isEmpty())
        return std::nullopt;
    if (splitsRecord(*text)) {
        setStatus(QStringLiteral("@1选项%1！@1").arg(STR_SEPARATOR_REFUSED), true);
        return std::nullopt;
    }
    return text;
}

void setupMessage::addOption() {
    if (const auto text = askOption(QStringLiteral("添加新答案"),
                                    QStringLiteral("请输入问题的新答案"), QString()))
        ctrl_options->addItem(*text);
}

void setupMessage::editOption() {
    QListWidgetItem *item = ctrl_options->currentItem();
    if (!item)
        return;
    if (const auto text =
            askOption(QStringLiteral("修改问题"), QStringLiteral("请修改当前问题"), item->text()))
        item->setText(*text);
}

void setupMessage::deleteOption() {
    QListWidgetItem *item = ctrl_options->currentItem();
    if (!item)
        return;
    const bool yes =
        questionbox::askYesNo(this, QStringLiteral("删除当前问题"),
                              QStringLiteral("确定要删除“%1”问题吗？").arg(item->text()));
    regrabInput();
    if (yes)
        delete ctrl_options->takeItem(ctrl_options->row(item));
}

void setupMessage::clearOptions() {
    const bool yes = questionbox::askYesNo(this, QStringLiteral("清空所有问题"),
                                           QStringLiteral("清空所有问题吗？"));
    regrabInput();
    if (yes)
        ctrl_options->clear();
}

void setupMessage::moveOption(int step) {
    const int from = ctrl_options->currentRow();
    const int to = from + step;
    if (from < 0 || to < 0 || to >= ctrl_options->count())
        return;
    QListWidgetItem *item = ctrl_options->takeItem(from);
    ctrl_options->insertItem(to, item);
    ctrl_options->setCurrentRow(to);
}

void setupMessage::takeOptionAsAnswer() {
    if (QListWidgetItem *item = ctrl_options->currentItem())
        ctrl_answer->setText(item->text());
}

void setupMessage::mergeIntoSelection(const QTextCharFormat &format) {
    QTextCursor selection = ctrl_text->textCursor();
    if (!selection.hasSelection())
        return;
    selection.mergeCharFormat(format);
    ctrl_text->setFocus();
}

void setupMessage::applyFont(const std::function<void(markup::CharStyle &)> &change) {
    const QTextCursor selection = ctrl_text->textCursor();
    if (!selection.hasSelection())
        return;
    QTextCursor first(ctrl_text->document());
    first.setPosition(selection.selectionStart() + 1);
    markup::CharStyle style = charStyleOf(first.charFormat());
    change(style);
    // A font action sets the whole font, so a mixed selection takes the first character's.
    QTextCharFormat font;
    font.setFontFamilies(fontFamiliesFor(style.family));
    font.setFontPointSize(style.size);
    font.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    font.setFontUnderline(style.underline);
    font.setFontItalic(style.italic);
    mergeIntoSelection(font);
}

void setupMessage::setSelectionFamily(const QString &family) {
    if (family.size() < 2)
        return;
    applyFont([&](markup::CharStyle &s) { s.family = family; });
}

void setupMessage::setSelectionSize(const QString &size) {
    const auto n = markup::parseWholeNumber(size);
    if (!n || *n <= 0)
        return;
    applyFont([&](markup::CharStyle &s) { s.size = *n; });
}

void setupMessage::toggleBold() {
    applyFont([](markup::CharStyle &s) { s.bold = !s.bold; });
}

void setupMessage::toggleUnderline() {
    applyFont([](markup::CharStyle &s) { s.underline = !s.underline; });
}

void setupMessage::toggleItalic() {
    applyFont([](markup::CharStyle &s) { s.italic = !s.italic; });
}

void setupMessage::paintColourButton() {
    ctrl_colour->setStyleSheet(
        QStringLiteral("QPushButton { color: white; background: %1; }").arg(m_colour.name()));
}

void setupMessage::chooseColour() {
    const std::optional<QColor> chosen =
        m_pickers.colour ? m_pickers.colour(this, m_colour) : std::nullopt;
    regrabInput();
    if (!chosen || !chosen->isValid())
        return;
    m_colour = *chosen;
    paintColourButton();
    applyCurrentColour();
}

void setupMessage::applyCurrentColour() {
    QTextCharFormat colour;
    colour.setForeground(m_colour);
    mergeIntoSelection(colour);
}

void setupMessage::clearFormats(QTextCursor range) {
    const int start = range.selectionStart();
    const int end = range.selectionEnd();
    struct Piece {
        int from;
        int to;
        QTextCharFormat format;
    };
    QList<Piece> pieces;
    for (QTextBlock block = ctrl_text->document()->findBlock(start);
         block.isValid() && block.position() < end; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from >= to)
                continue;
            const QTextCharFormat f = fragment.charFormat();
            // Pictures and links are content, not formats: they stay.
            if (f.isImageFormat())
                continue;
            pieces.append(
                {from, to, f.isAnchor() ? linkFormat(f.anchorHref()) : QTextCharFormat()});
        }
    }
    for (const Piece &p : std::as_const(pieces)) {
        QTextCursor c(ctrl_text->document());
        c.setPosition(p.from);
        c.setPosition(p.to, QTextCursor::KeepAnchor);
        c.setCharFormat(p.format);
    }
}

void setupMessage::clearSelectionFormats() {
    const QTextCursor selection = ctrl_text->textCursor();
    if (selection.hasSelection())
        clearFormats(selection);
}

void setupMessage::clearAllFormats() {
    QTextCursor all(ctrl_text->document());
    all.select(QTextCursor::Document);
    clearFormats(all);
}

void setupMessage::makeLink() {
    if (!ctrl_text->textCursor().hasSelection() || !m_pickers.text)
        return;
    const std::optional<QString> href =
        m_pickers.text(this, QStringLiteral("网页链接"), QStringLiteral("请输入链接地址"),
                       QStringLiteral("https://"));
    regrabInput();
    if (!href || href->trimmed().isEmpty())
        return;
    QTextCursor selection = ctrl_text->textCursor();
    selection.setCharFormat(linkFormat(href->trimmed()));
    // Typing on after the link is plain text, not more of the link.
    QTextCursor after(ctrl_text->document());
    after.setPosition(selection.selectionEnd());
    ctrl_text->setTextCursor(after);
    ctrl_text->setCurrentCharFormat(QTextCharFormat());
    ctrl_text->setFocus();
}

void setupMessage::insertMessagePicture() {
    const QString path = m_pickers.picture ? m_pickers.picture(this) : QString();
    regrabInput();
    if (path.isEmpty())
        return;
    QTextCursor cursor = ctrl_text->textCursor();
    const QImage image = loadImageRaw(path, MESSAGE_IMAGE_BOX, MESSAGE_IMAGE_BOX);
    if (image.isNull()) {
        setStatus(QStringLiteral("@1图片无法读取：@1%1").arg(path), true);
        return;
    }
    insertTextImage(cursor, image);
    QTextCursor placed(cursor);
    placed.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    markTextImage(placed, path);
    ctrl_text->setTextCursor(cursor);
    ctrl_text->setFocus();
}

QString setupMessage::messageMarkup() const {
    return getFormatText(ctrl_text->document());
}

QString setupMessage::invalidText() const {
    const int s = sort();
    if (ctrl_text->document()->isEmpty())
        return QStringLiteral("@1请输入消息内容！@1");
    if (asksAnswer(s) && ctrl_answer->text().isEmpty())
        return QStringLiteral("@1请输入正确答案！@1");
    if (hasOptions(s) && ctrl_options->count() == 0)
        return QStringLiteral("@1请输入至少一个问题！@1");
    if (splitsRecord(ctrl_title->text()))
        return QStringLiteral("@1标题%1！@1").arg(STR_SEPARATOR_REFUSED);
    if (splitsRecord(ctrl_answer->text()))
        return QStringLiteral("@1正确答案%1！@1").arg(STR_SEPARATOR_REFUSED);
    for (const QString &option : options()) {
        if (splitsRecord(option))
            return QStringLiteral("@1选项%1！@1").arg(STR_SEPARATOR_REFUSED);
    }
    return QString();
}

bool setupMessage::validate() {
    const QString invalid = invalidText();
    if (invalid.isEmpty())
        return true;
    questionbox::ask(this, questionbox::Icon::Warning, questionbox::Buttons::Ok,
                     QStringLiteral("设置不正确"), statusmarkers::strip(invalid));
    regrabInput();
    setStatus(invalid, true);
    return false;
}

MessageRequest setupMessage::request() const {
    MessageRequest r;
    r.title = ctrl_title->text();
    r.message = messageMarkup();
    r.picture = str_picture;
    r.sort = sort();
    r.closeTime = ctrl_closeTime->value();
    r.options = hasOptions(r.sort) ? joinMulti(options()) : QString();
    r.answer = ctrl_answer->text();
    r.tries = ctrl_tries->value() == 0 ? -1 : ctrl_tries->value();
    r.width = ctrl_width->value();
    r.height = ctrl_height->value();
    return r;
}

QStringList setupMessage::kindValues() {
    const MessageRequest r = request();
    basicDatas[TV_KIND] = INT_MESSAGE_TYPE_FIRST + r.sort;
    return {
        r.message,
        r.title + STR_MULTI_SEP + r.picture,
        joinMulti(
            {QString::number(r.closeTime), QString::number(r.width), QString::number(r.height)}),
        r.answer + STR_MULTI_SEP + QString::number(r.tries),
        r.options,
    };
}

void setupMessage::preview() {
    const QString invalid = invalidText();
    if (!invalid.isEmpty()) {
        setStatus(invalid, true);
        return;
    }
    delete m_preview.data();
    m_preview = new messageBox(this, request());
    m_preview->setAttribute(Qt::WA_DeleteOnClose);
    m_preview->show();
}

QString setupMessage::autoSummary(int target) {
    const QString title = ctrl_title->text();
    if (title.isEmpty())
        return QString();
    if (target == 0)
        return QStringLiteral("〖%1〗").arg(title);
    const QString count = QStringLiteral(" 消息共%1个字符");
    // The count stands after the brackets: drop the one an earlier summary left there.
    QString text = ctrl_describe->text();
    static const QRegularExpression oldCount(QStringLiteral("〗 消息共\\d+个字符"));
    text.replace(oldCount, QStringLiteral("〗"));
    ctrl_describe->setText(text);
    const QString name = ctrl_sort->currentText().section(QLatin1Char(' '), 0, 0);
    return QStringLiteral("〖%1〗").arg(name) +
           count.arg(ctrl_text->toPlainText().remove(QChar::ObjectReplacementCharacter).size());
}
