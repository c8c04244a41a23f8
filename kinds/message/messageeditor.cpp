#include "kinds/message/messageeditor.h"

#include "kinds/frame/editorregistry.h"

#include "core/catalogue.h"
#include "core/markup.h"
#include "core/statusmarkers.h"
#include "core/taskrecord.h"
#include "kinds/message/messagebox.h"
#include "kinds/message/messagecalls.h"
#include "widgets/delaypicker.h"
#include "widgets/fonts.h"
#include "widgets/imageload.h"
#include "widgets/questionbox.h"
#include "widgets/windowicon.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int PICTURE_WIDTH = 96;
constexpr int PICTURE_HEIGHT = 128;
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

} // namespace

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

const EditorTexts &messageTexts() {
    static const EditorTexts family("message", {});
    return family;
}

setupMessage::setupMessage(const KindEditorContext &context, MessagePickers pickers)
    : KindEditorFrame(context), m_pickers(std::move(pickers)) {
    Options options;
    options.settingsTitle.clear();
    options.helpSection = false;
    buildFrame(options);
    setWindowIcon(programWindowIcon());
}

setupMessage::~setupMessage() {
    // The preview is no child of the editor: it must not outlive it.
    delete m_preview.data();
}

QString setupMessage::windowTitleText() const {
    return STR_WINDOW_TITLE;
}

QString setupMessage::windowIconFile() const {
    return QStringLiteral("icon.ico");
}

void setupMessage::buildSettings(QVBoxLayout *layout) {
    layout->addWidget(buildParameters());
    auto *row = new QHBoxLayout;
    row->addWidget(buildPictureColumn());
    MessageContent::Hooks hooks;
    hooks.pickers = m_pickers;
    hooks.paths = pathChooser();
    hooks.status = [this](const QString &text, bool flash) { setStatus(text, flash); };
    hooks.regrab = [this] { regrabInput(); };
    hooks.tipTime = tipTime;
    ctrl_content = new MessageContent(std::move(hooks), this);
    row->addWidget(ctrl_content, 1);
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
    ctrl_picturePath =
        makePathRow(QString(), PathRow::Field::None, messagePictureQuestion(), QString(),
                    QStringLiteral("以@1浏览@1方式选择@2消息图标@2\n消息图标一般与信息内容对应\n"
                                   "会控制在@296*128@2尺寸以内显示在消息左侧"),
                    frame);
    QPushButton *browse = ctrl_picturePath->browseButton();
    auto *clear = new QPushButton(QStringLiteral("清除"), frame);
    browse->setObjectName(QStringLiteral("browse"));
    clear->setObjectName(QStringLiteral("clearPicture"));
    browse->setAutoDefault(false);
    clear->setAutoDefault(false);
    buttons->addWidget(ctrl_picturePath);
    buttons->addWidget(clear);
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
    createToolTip(clear, QStringLiteral("@1取消@1消息@2图标@2设置\n即不显示图片"));
    connect(ctrl_picturePath, &PathRow::dialogClosed, this, [this] { regrabInput(); });
    connect(ctrl_picturePath, &PathRow::chosen, this, &setupMessage::showPicture);
    connect(clear, &QPushButton::clicked, this, &setupMessage::clearPicture);
    connect(ctrl_preview, &QPushButton::clicked, this, &setupMessage::preview);
    return column;
}

bool setupMessage::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == ctrl_closeTime || watched == ctrl_closeTime->findChild<QLineEdit *>())) {
        const QPoint at = ctrl_closeTime->mapToGlobal(
            QPoint(ctrl_closeTime->width() / 2, ctrl_closeTime->height()));
        new delayedTime(
            this, [this](qint64 seconds) { takeCloseTime(seconds); }, at.x(), at.y(),
            ctrl_closeTime->value());
        return true;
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
    ctrl_content->load(row.command);
    const TitlePicture head = splitTitlePicture(row.parameter1);
    ctrl_title->setText(head.title);
    if (!head.picture.isEmpty()) {
        ctrl_picturePath->setPath(head.picture);
        if (QFileInfo(head.picture).isFile()) {
            showPicture(head.picture);
        } else {
            const bool again =
                questionbox::askYesNo(this, QStringLiteral("图片路径错误"),
                                      QStringLiteral("图片未找到，是否重新指定图片？"));
            regrabInput();
            if (again)
                ctrl_picturePath->browse();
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

void setupMessage::clearPicture() {
    // Clearing means no picture: a stored one must not come back when the task is written.
    ctrl_picturePath->setPath(QString());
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

QString setupMessage::messageMarkup() const {
    return ctrl_content->markup();
}

QString setupMessage::invalidText() const {
    const int s = sort();
    if (messageText()->document()->isEmpty())
        return QStringLiteral("@1请输入消息内容！@1");
    // The box shows these brackets as "<" and ">", and no markup writes them otherwise.
    const QString plain = messageText()->toPlainText();
    if (plain.contains(markup::STRS_OLD_TAGS2.at(0)) ||
        plain.contains(markup::STRS_OLD_TAGS2.at(1)))
        return QStringLiteral("@1消息内容不能含有“〖”、“〗”，它们会显示为“<”、“>”！@1");
    if (asksAnswer(s) && ctrl_answer->text().isEmpty())
        return QStringLiteral("@1请输入正确答案！@1");
    if (hasOptions(s) && ctrl_options->count() == 0)
        return QStringLiteral("@1请输入至少一个问题！@1");
    if (splitsRecord(ctrl_title->text()))
        return QStringLiteral("@1标题%1！@1").arg(STR_SEPARATOR_REFUSED);
    if (asksAnswer(s) && splitsRecord(ctrl_answer->text()))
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
    r.message = ctrl_content->markup();
    r.picture = ctrl_picturePath->path();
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
           count.arg(messageText()->toPlainText().remove(QChar::ObjectReplacementCharacter).size());
}

void addMessageEditors(EditorRegistry &editors) {
    editors.add<setupMessage>(messageTexts());
}
