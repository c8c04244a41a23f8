#include "kinds/frame/kindeditorframe.h"

#include "kinds/frame/editorregistry.h"

#include "core/actionguard.h"
#include "core/catalogue.h"
#include "core/diag.h"
#include "core/taskstore.h"
#include "widgets/accessnames.h"
#include "widgets/placement.h"
#include "widgets/deferred.h"
#include "widgets/fonts.h"
#include "widgets/imageload.h"
#include "widgets/markupview.h"
#include "widgets/questionbox.h"
#include "widgets/statusline.h"
#include "widgets/tooltip.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QCoreApplication>
#include <QPointer>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

#include <thread>

namespace {

constexpr int INT_MARGIN = 10;
constexpr int INT_TEST_BUTTON_HEIGHT = 52;
constexpr int INT_TEST_ICON = 48;
constexpr int INT_HELP_CHARS = 50;
constexpr int INT_HELP_LINES = 7;
constexpr int INT_HELP_LINE_SPACING = 3;
constexpr int INT_ENTRY_CHARS = 30;
constexpr int INT_SHARED_NAME_CHARS = 25;
constexpr int INT_STATUS_CHARS = 30;

const QString STR_SUMMARY_OPEN = QStringLiteral("〖");
const QString STR_SUMMARY_CLOSE = QStringLiteral("〗");

QFrame *separator() {
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The command buttons sit in a window without a default button: Enter must not fire one.
void noDefault(QPushButton *button) {
    button->setAutoDefault(false);
    button->setDefault(false);
}

} // namespace

QString insertSummary(const QString &text, const QString &summary) {
    const qsizetype open = text.indexOf(STR_SUMMARY_OPEN);
    const qsizetype close = open < 0 ? -1 : text.lastIndexOf(STR_SUMMARY_CLOSE);
    if (open < 0 || close < open)
        return text + summary;
    QString out = text;
    out.replace(open, close - open + STR_SUMMARY_CLOSE.size(), summary);
    return out;
}

KindEditorFrame::KindEditorFrame(const KindEditorContext &context)
    : QDialog(context.parent), task_id(context.taskId), basicDatas(context.basicDatas),
      tipTime(context.tipTime), m_services(context.services),
      m_pathChooser(context.pathChooser ? context.pathChooser : standardPathChooser()) {
    while (basicDatas.size() < TV_BASIC_COUNT)
        basicDatas.append(QVariant(QString()));
}

KindEditorFrame::~KindEditorFrame() = default;

int KindEditorFrame::kind() const {
    return basicDatas.value(TV_KIND).toInt();
}

QString KindEditorFrame::kindTitle() const {
    const EditorRow *row = kindEditors().rowOf(kind());
    return row ? row->texts.title(kind()) : kindLongName(kind());
}

QString KindEditorFrame::windowIconFile() const {
    const EditorRow *row = kindEditors().rowOf(kind());
    return row ? row->texts.icon(kind()) : kindIconFile(kind());
}

QString KindEditorFrame::helpRemark() const {
    const EditorRow *row = kindEditors().rowOf(kind());
    return row ? row->texts.remark(kind()) : QString();
}

QString KindEditorFrame::windowTitleText() const {
    return STR_PARAMETER_TASK_WINDOW_TITLE + kindTitle();
}

QString KindEditorFrame::helpText() const {
    QString title = STR_TASK_TITLE_TEXT;
    title.replace(QStringLiteral("{}"), kindTitle());
    return title + helpRemark();
}

void KindEditorFrame::buildFrame(const Options &options) {
    m_options = options;
    setWindowTitle(windowTitleText());
    setWindowIcon(QIcon(loadImage(windowIconFile())));
    setModal(true);

    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(INT_MARGIN, INT_MARGIN, INT_MARGIN, INT_MARGIN);
    // As a rule not resizable: the window keeps the size of its content.
    top->setSizeConstraint(options.resizable ? QLayout::SetMinimumSize : QLayout::SetFixedSize);

    if (!options.settingsTitle.isEmpty())
        top->addWidget(sectionTitle(options.settingsTitle));
    auto *settings = new QVBoxLayout;
    top->addLayout(settings);
    buildSettings(settings);

    if (options.helpSection) {
        top->addWidget(sectionTitle(STR_HELP_SECTION));
        top->addWidget(buildHelp());
    }
    if (options.nameSection) {
        top->addWidget(sectionTitle(STR_NAME_SECTION));
        top->addWidget(buildNames());
    }
    top->addWidget(buildButtons());

    ctrl_status = new QTextEdit(this);
    configureStatusLine(ctrl_status, std::max(1, options.statusLines));
    ctrl_status->setMinimumWidth(charsWidth(ctrl_status, INT_STATUS_CHARS));
    top->addWidget(ctrl_status);
    setAccessible(ctrl_status, QStringLiteral("状态栏"));
    if (ctrl_help)
        setAccessible(ctrl_help, STR_HELP_SECTION);
    nameControlsByLabels(this);

    if (!options.fillListsInShow)
        initUI_setup();
}

QWidget *KindEditorFrame::sectionTitle(const QString &text) {
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(text, row);
    label->setStyleSheet(QStringLiteral("color: #005500; padding: 3px;"));
    layout->addWidget(separator(), 1);
    layout->addWidget(label);
    layout->addWidget(separator(), 1);
    return row;
}

QWidget *KindEditorFrame::buildHelp() {
    ctrl_help = new QTextEdit(this);
    ctrl_help->setReadOnly(true);
    ctrl_help->setFrameShape(QFrame::NoFrame);
    ctrl_help->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ctrl_help->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont f = ctrl_help->font();
    f.setPointSize(12);
    ctrl_help->setFont(f);
    QPalette pal = ctrl_help->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    ctrl_help->setPalette(pal);
    const int lineHeight = QFontMetrics(f).lineSpacing() + INT_HELP_LINE_SPACING;
    ctrl_help->setFixedSize(charsWidth(ctrl_help, INT_HELP_CHARS) +
                                ctrl_help->verticalScrollBar()->sizeHint().width(),
                            INT_HELP_LINES * lineHeight +
                                2 * static_cast<int>(ctrl_help->document()->documentMargin()));
    return ctrl_help;
}

QWidget *KindEditorFrame::buildNames() {
    auto *box = new QWidget(this);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    ctrl_name = new QLineEdit(box);
    ctrl_describe = new QLineEdit(box);
    ctrl_nameInfo = new QPushButton(QStringLiteral("分析"), box);
    ctrl_describeInfo = new QPushButton(QStringLiteral("分析"), box);
    for (QPushButton *b : {ctrl_nameInfo, ctrl_describeInfo})
        noDefault(b);
    if (m_options.nameRowShared) {
        ctrl_name->setMinimumWidth(charsWidth(ctrl_name, INT_SHARED_NAME_CHARS));
        ctrl_describe->setMinimumWidth(charsWidth(ctrl_describe, INT_ENTRY_CHARS));
        grid->addWidget(new QLabel(QStringLiteral("任务名称"), box), 0, 0);
        grid->addWidget(ctrl_name, 0, 1);
        grid->addWidget(ctrl_nameInfo, 0, 2);
        grid->addWidget(new QLabel(QStringLiteral(" 任务描述"), box), 0, 3);
        grid->addWidget(ctrl_describe, 0, 4);
        grid->addWidget(ctrl_describeInfo, 0, 5);
        grid->setColumnStretch(4, 1);
    } else {
        ctrl_name->setMinimumWidth(charsWidth(ctrl_name, INT_ENTRY_CHARS));
        ctrl_describe->setMinimumWidth(charsWidth(ctrl_describe, INT_ENTRY_CHARS));
        grid->addWidget(new QLabel(QStringLiteral("任务名称"), box), 0, 0);
        grid->addWidget(ctrl_name, 0, 1);
        grid->addWidget(ctrl_nameInfo, 0, 2);
        grid->addWidget(new QLabel(QStringLiteral("任务描述"), box), 1, 0);
        grid->addWidget(ctrl_describe, 1, 1);
        grid->addWidget(ctrl_describeInfo, 1, 2);
        grid->setColumnStretch(1, 1);
    }
    createToolTip(ctrl_name, QStringLiteral("指定@1任务名称@1\n建议使用简短信息表述"));
    createToolTip(ctrl_describe, QStringLiteral("指定@1任务描述@1信息"));
    createToolTip(ctrl_nameInfo, m_options.nameInfoTip);
    createToolTip(ctrl_describeInfo, m_options.describeInfoTip);
    setAccessible(ctrl_nameInfo, QStringLiteral("分析任务名称"));
    setAccessible(ctrl_describeInfo, QStringLiteral("分析任务描述"));
    connect(ctrl_nameInfo, &QPushButton::clicked, this, [this] { onAI_TaskInfo(0); });
    connect(ctrl_describeInfo, &QPushButton::clicked, this, [this] { onAI_TaskInfo(1); });
    return box;
}

QWidget *KindEditorFrame::buildButtons() {
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    const bool creating = task_id == 0;
    ctrl_ok =
        new QPushButton(creating ? QStringLiteral("创建任务") : QStringLiteral("修改任务"), row);
    ctrl_ok->setIcon(
        QIcon(loadImage(creating ? QStringLiteral("create.ico") : QStringLiteral("edit.ico"))));
    ctrl_cancel = new QPushButton(QStringLiteral(" 取 消"), row);
    ctrl_cancel->setIcon(QIcon(loadImage(QStringLiteral("cancel.png"))));
    for (QPushButton *b : {ctrl_ok, ctrl_cancel}) {
        b->setFixedSize(100, 26);
        noDefault(b);
    }
    if (m_options.buttonTips) {
        createToolTip(ctrl_ok, QStringLiteral("开始@1创建任务@1"));
        createToolTip(ctrl_cancel, QStringLiteral("@1放弃@1创建任务"));
    }
    connect(ctrl_ok, &QPushButton::clicked, this, [this] { OK(); });
    connect(ctrl_cancel, &QPushButton::clicked, this, [this] { close(); });
    layout->addStretch(1);
    layout->addWidget(ctrl_ok);
    layout->addWidget(ctrl_cancel);
    layout->addStretch(1);
    return row;
}

QPushButton *KindEditorFrame::makeTestButton(const QString &label, const QString &iconFile,
                                             int width, const QString &tip) {
    // Two blanks between icon and label, whether or not the label brings its own.
    qsizetype blanks = 0;
    while (blanks < label.size() && label.at(blanks) == QLatin1Char(' '))
        ++blanks;
    auto *button = new QPushButton(QStringLiteral("  ") + label.mid(blanks), this);
    button->setIcon(QIcon(loadImage(iconFile, INT_TEST_ICON, INT_TEST_ICON)));
    button->setIconSize(QSize(INT_TEST_ICON, INT_TEST_ICON));
    button->setFixedHeight(INT_TEST_BUTTON_HEIGHT);
    button->setStyleSheet(QStringLiteral("QPushButton { border: 3px outset palette(mid); "
                                         "padding: 0 4px; background: palette(button); }"
                                         "QPushButton:pressed { border-style: inset; }"
                                         "QPushButton:disabled { color: palette(mid); }"));
    // The width asked for, unless the label needs more.
    if (width > 0)
        button->setFixedWidth(std::max(width, button->sizeHint().width()));
    noDefault(button);
    if (!tip.isEmpty())
        createToolTip(button, tip);
    return button;
}

QSpinBox *KindEditorFrame::addTestDelay(QBoxLayout *row) {
    const QString tip =
        QStringLiteral("测试需要将@1焦点移到@1@2其他程序@2上\n因此需要设置一定的@1延时时间@1");
    auto *picture = new QLabel(this);
    picture->setPixmap(loadImage(QStringLiteral("delay.png")));
    auto *label = new QLabel(QStringLiteral(" 测试延时："), this);
    ctrl_testDelay = new QSpinBox(this);
    ctrl_testDelay->setRange(1, 60);
    ctrl_testDelay->setValue(3);
    auto *unit = new QLabel(QStringLiteral("秒"), this);
    row->addWidget(picture);
    row->addWidget(label);
    row->addWidget(ctrl_testDelay);
    row->addWidget(unit);
    for (QWidget *w : std::initializer_list<QWidget *>{picture, label, ctrl_testDelay, unit})
        createToolTip(w, tip);
    return ctrl_testDelay;
}

void KindEditorFrame::afterTestDelay(std::function<void()> fn) {
    const int ms = ctrl_testDelay ? ctrl_testDelay->value() * 1000 : 0;
    callLater(this, ms, std::move(fn));
}

void KindEditorFrame::runTestInBackground(std::function<ActionResult()> action) {
    runTestBeside(std::move(action), [this](const ActionResult &result) {
        if (!result.ok())
            showTestFailure(result.error);
    });
}

void KindEditorFrame::showTestFailure(const QString &error) {
    diag::write(QStringLiteral("kind test: ") + error);
    setStatus(QStringLiteral("@1") + error + QStringLiteral("@1"), true);
}

void KindEditorFrame::runTestBeside(std::function<ActionResult()> action,
                                    std::function<void(const ActionResult &)> done) {
    auto body = [action = std::move(action), done,
                 editor = QPointer<KindEditorFrame>(this)]() mutable {
        const ActionResult result = guardedAction(action);
        // The application outlives every editor; the editor is looked at on the GUI thread only.
        QMetaObject::invokeMethod(
            qApp,
            [editor = std::move(editor), done = std::move(done), result] {
                if (editor)
                    done(result);
                else if (!result.ok())
                    diag::write(QStringLiteral("kind test: ") + result.error);
            },
            Qt::QueuedConnection);
    };
    try {
        std::thread(std::move(body)).detach();
    } catch (...) {
        done(ActionResult::failure(failureOf(std::current_exception())));
    }
}

void KindEditorFrame::createToolTip(QWidget *widget, const QString &text) {
    bindToolTip(widget, text, tipTime);
}

void KindEditorFrame::setStatus(const QString &text, bool flash) {
    if (ctrl_status)
        setStatusContent(ctrl_status, text, QImage(), QString(), 1, QString(),
                         flash ? INT_BLINK_TIMES : 0);
}

void KindEditorFrame::fillHelp() {
    if (!ctrl_help)
        return;
    ctrl_help->clear();
    textWidgetInsertText(ctrl_help, helpText());
    QTextCursor cursor(ctrl_help->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat spacing;
    spacing.setLineHeight(INT_HELP_LINE_SPACING, QTextBlockFormat::LineDistanceHeight);
    cursor.mergeBlockFormat(spacing);
    ctrl_help->moveCursor(QTextCursor::Start);
}

void KindEditorFrame::initUI_setup() {
    setWindowTitle(windowTitleText());
    fillHelp();
    if (ctrl_name) {
        ctrl_name->setText(basicDatas.value(TV_NAME).toString());
        ctrl_describe->setText(basicDatas.value(TV_DESCRIBE).toString());
    }
    setDefaults();
    if (task_id == 0)
        return;
    QString error;
    const std::optional<TaskRow> row = readTask(task_id, &error);
    if (row)
        loadStored(*row);
    else
        diag::write(QStringLiteral("kind editor: task %1 not read back%2")
                        .arg(task_id)
                        .arg(error.isEmpty() ? QString() : QStringLiteral(": ") + error));
}

void KindEditorFrame::onAI_TaskInfo(int target) {
    QLineEdit *entry = target == 0 ? ctrl_name : ctrl_describe;
    if (!entry)
        return;
    const QString summary = autoSummary(target);
    if (summary.isEmpty())
        return;
    entry->setText(insertSummary(entry->text(), summary));
}

void KindEditorFrame::placeCentred() {
    // Style sheets take effect at polish time and change the size.
    ensurePolished();
    adjustSize();
    if (const QScreen *s = screen())
        placement::centreIn(this, s->geometry());
}

void KindEditorFrame::show() {
    placeCentred();
    if (m_options.fillListsInShow) {
        setWindowModality(Qt::ApplicationModal);
        setVisible(true);
        initUI_setup();
        // Lists filled now can widen the window past the screen's edge.
        placement::keepOnScreen(this);
        activateWindow();
        setFocus(Qt::OtherFocusReason);
    }
    exec();
}

void KindEditorFrame::regrabInput() {
    if (!isVisible())
        return;
    activateWindow();
}

PathRow *KindEditorFrame::makePathRow(const QString &label, PathRow::Field field,
                                      PathQuestion question, const QString &fieldTip,
                                      const QString &browseTip, QWidget *parent) {
    auto *row =
        new PathRow(label, field, std::move(question), m_pathChooser, parent ? parent : this);
    if (!fieldTip.isEmpty())
        createToolTip(row->field(), fieldTip);
    createToolTip(row->browseButton(), browseTip);
    return row;
}

bool KindEditorFrame::askExit() {
    if (m_isOK)
        return true;
    const QString word = task_id == 0 ? QStringLiteral("创建") : QStringLiteral("修改");
    const bool yes =
        questionbox::askYesNo(this, QStringLiteral("放弃") + word + QStringLiteral("任务"),
                              QStringLiteral("确定要放弃") + word + QStringLiteral("任务吗？"));
    regrabInput();
    return yes;
}

void KindEditorFrame::close() {
    if (!askExit())
        return;
    m_closing = true;
    done(m_isOK ? QDialog::Accepted : QDialog::Rejected);
}

void KindEditorFrame::OK() {
    if (m_isOK || !validate())
        return;
    if (ctrl_name) {
        basicDatas[TV_NAME] = ctrl_name->text();
        basicDatas[TV_DESCRIBE] = ctrl_describe->text();
    }
    QVariantList values;
    for (const QString &v : kindValues())
        values.append(v);
    const TaskValues row = makeTaskValues(basicDatas, values);
    m_isSuccess = task_id == 0 ? createTask(row, &m_createdId) : updateTask(task_id, row);
    if (!m_isSuccess)
        diag::write(QStringLiteral("kind editor: writing task %1 failed").arg(task_id));
    m_isOK = true;
    close();
}

void KindEditorFrame::closeEvent(QCloseEvent *event) {
    if (m_closing) {
        event->accept();
        return;
    }
    event->ignore();
    close();
}

void KindEditorFrame::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->ignore();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void KindEditorFrame::reject() {
    close();
}
