#include "kinds/values/valueseditor.h"

#include "kinds/frame/editorregistry.h"

#include "core/actionguard.h"
#include "core/catalogue.h"
#include "core/diag.h"
#include "core/taskrecord.h"
#include "kinds/values/valuesactions.h"
#include "widgets/fonts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

constexpr int INT_DEFAULT_VOLUME = 50;
constexpr int INT_DEFAULT_FREQUENCY = 800;
constexpr int INT_DEFAULT_DURATION = 500;
constexpr int INT_DEFAULT_BRIGHTNESS = 50;
constexpr int INT_SCALE_LENGTH = 100;
constexpr int INT_TEXT_CHARS = 40;
constexpr int INT_TEXT_LINES = 6;
constexpr int INT_TEXT_POINT_SIZE = 10;
constexpr int INT_TEXT_LINE_SPACING = 3;
// What a spin box takes when typed; its arrows keep to the range the kind suggests.
constexpr int INT_TYPED_MAX = 999999;

const QString STR_SUMMARY_OPEN = QStringLiteral("〖");
const QString STR_SUMMARY_CLOSE = QStringLiteral("〗");

// Arrows step within [low, high]; a number typed outside it is kept as typed.
class LooseSpinBox : public QSpinBox {
public:
    LooseSpinBox(int low, int high, int step, QWidget *parent)
        : QSpinBox(parent), m_low(low), m_high(high) {
        setRange(0, INT_TYPED_MAX);
        setSingleStep(step);
    }

    void stepBy(int steps) override {
        setValue(std::clamp(value() + steps * singleStep(), m_low, m_high));
        selectAll();
    }

protected:
    StepEnabled stepEnabled() const override {
        StepEnabled enabled = StepNone;
        if (value() > m_low)
            enabled |= StepDownEnabled;
        if (value() < m_high)
            enabled |= StepUpEnabled;
        return enabled;
    }

private:
    int m_low;
    int m_high;
};

std::optional<int> wholeNumber(const QString &text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Both parts of "a|b" as whole numbers, or nothing.
std::optional<std::pair<int, int>> numberPair(const QString &text) {
    const QStringList parts = splitMulti(text);
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<int> a = wholeNumber(parts.at(0));
    const std::optional<int> b = wholeNumber(parts.at(1));
    if (!a || !b)
        return std::nullopt;
    return std::make_pair(*a, *b);
}

QString summary(const QString &text) {
    return STR_SUMMARY_OPEN + text + STR_SUMMARY_CLOSE;
}

QLabel *valueLabel(QSlider *scale, QWidget *parent) {
    auto *label = new QLabel(QString::number(scale->value()), parent);
    label->setAlignment(Qt::AlignCenter);
    QObject::connect(scale, &QSlider::valueChanged, label,
                     [label](int v) { label->setText(QString::number(v)); });
    return label;
}

} // namespace

const EditorTexts &valuesTexts() {
    static const EditorTexts family(
        "values",
        {
            {kinds::Volume, QStringLiteral("调整音量"),
             QStringLiteral(
                 "    可将<font color=#ff0000 >系统音量</font>按<font color=#0000ff "
                 ">百分比</font>进行调整，可分别对<font color=#ff0000 >左</font>、<font "
                 "color=#ff0000 >右</font>两声道进行不同的调整，也可以两声道统一调整。为 <font "
                 "color=#ff0000 >0</font> 时系统无声（不等效于静音）。\n")},
            {kinds::Beep, QString(),
             QStringLiteral(
                 "    使音响发出<font color=#FF0000 >蜂鸣声</font>，频率高的蜂鸣声会<font "
                 "color=#0000ff "
                 ">尖锐</font>，频率低时会<font color=#0000ff >低沉</font>，一般控制在 <font "
                 "color=#0000ff "
                 ">50</font>～<font color=#0000ff >2000</font> 之间。时长指蜂鸣的时间，单位为<font "
                 "color=#FF0000 >毫秒</font>，时间过长会使人烦躁，建议不超过 <font color=#0000ff "
                 ">1000</font> 毫秒。\n")},
            {kinds::OpenLink, QString(),
             QStringLiteral(
                 "    链接可以<font color=#ff0000 >文件路径</font>、<font color=#0000ff "
                 ">网址</font>、文件<font color=#0000ff "
                 ">下载地址</font>或浏览器支持的表达式，软件会调用<font color=#ff0000 "
                 ">系统默认</font>的浏览器尝试打开链接。\n\n    链接为<font color=#ff0000 "
                 ">文件路径</font>时，会尝试借用系统默认的打开方式打开文件，与<font "
                 "color=#0000ff >打开文件任务</font>相同。若输入的为其他数据时，系统会打开<font "
                 "color=#ff0000 >Edge浏览器</font>。\n\n    链接不支持<font color=#0000ff "
                 ">换行</font>，软件会自动将其<font color=#ff0000 "
                 ">清阶除</font>，必要时可添加回车使链接容易分析。")},
            {kinds::ClipboardText, kindShortName(kinds::ClipboardText),
             QStringLiteral("    将文本框中的<font color=#FF0000 >文本内容</font>复制到系统<font "
                            "color=#FF0000 "
                            ">剪切板</font>，通常会配合<font color=#0000ff "
                            ">键盘按键</font>任务（<font color=#ff0000 "
                            ">Ctrl + V</font>）实现将内容粘贴到相应地方。\n")},
            {kinds::BatchCommands, QString(),
             QStringLiteral(
                 "    可运行<font color=#FF0000 >多条命令行</font>，如简单的 <font color=#0000ff "
                 ">Dos "
                 "命令</font>、<font color=#0000ff "
                 ">系统特有的命令</font>（可自行百度，内容很丰富），或者是快速打开<font "
                 "color=#0000ff "
                 ">系统自带的工具</font>（不需要指文件路径）。多个命令用<font color=#ff0000 "
                 ">换行符</font>分隔，即每行为一个命令。\n\n    如：\n\n<font  bold=1 "
                 "color=#ff0000 size=10 "
                 ">notepad \"d:\\xxx.txt\"</font> 将用<font color=#0000ff >记事本</font>打开 "
                 "xxx.txt "
                 "文件\n<font  bold=1 color=#ff0000 size=10>copy d:\\xxx.txt e:\\</font>  可将 "
                 "d:\\xxx.txt "
                 "<font color=#0000ff >复制</font>到 C:盘 ")},
            {kinds::Brightness, QStringLiteral("设置屏幕亮度"),
             QStringLiteral(
                 "    本命令主要控制<font color=#FF0000 >笔记本电脑</font>以及<font "
                 "color=#FF0000 >平板</font>的显示屏的亮度，对台式电脑可能<font  bold=1 "
                 "color=#0000ff >无效</font>！亮度调节范围：<font color=#0000ff >0～100</font> "
                 "，值越小屏幕亮度就越低，即越暗。为 0 时相当于黑屏。")},
        });
    return family;
}

QString cleanLink(const QString &text) {
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n]"));
    return text.trimmed().remove(breaks);
}

QString linkSummary(const QString &text) {
    // The host: after "//", up to the next "/" on that line; without that "/" there is none.
    static const QRegularExpression host(QStringLiteral("(?<!/)//([^/\\r\\n]+)/"));
    const QRegularExpressionMatch m = host.match(text);
    return m.hasMatch() ? summary(m.captured(1)) : QString();
}

standardSetup2::standardSetup2(const KindEditorContext &context) : KindEditorFrame(context) {
    buildFrame(Options());
}

QPushButton *standardSetup2::addTest(QHBoxLayout *row, const QString &label, int width,
                                     const QString &tip, void (standardSetup2::*test)()) {
    ctrl_test = makeTestButton(label, windowIconFile(), width, tip);
    connect(ctrl_test, &QPushButton::clicked, this, [this, test] { (this->*test)(); });
    row->addWidget(ctrl_test);
    return ctrl_test;
}

void standardSetup2::buildSettings(QVBoxLayout *layout) {
    switch (kind()) {
    case kinds::Volume:
        buildVolume(layout);
        break;
    case kinds::Beep:
        buildBeep(layout);
        break;
    case kinds::OpenLink:
    case kinds::ClipboardText:
    case kinds::BatchCommands:
        buildText(layout);
        break;
    case kinds::Brightness:
        buildBrightness(layout);
        break;
    default:
        diag::write(QStringLiteral("standardSetup2: kind %1 is not one of its kinds").arg(kind()));
        break;
    }
}

QSlider *standardSetup2::addScale(QHBoxLayout *row, const QString &label, const QString &tip) {
    auto *column = new QVBoxLayout;
    auto *title = new QLabel(label, this);
    title->setAlignment(Qt::AlignCenter);
    auto *scale = new QSlider(Qt::Vertical, this);
    scale->setRange(0, 100);
    scale->setFixedHeight(INT_SCALE_LENGTH);
    column->addWidget(title);
    column->addWidget(scale, 0, Qt::AlignHCenter);
    QLabel *value = valueLabel(scale, this);
    m_scaleValues.insert(scale, value);
    column->addWidget(value);
    row->addLayout(column);
    createToolTip(title, tip);
    createToolTip(scale, tip);
    return scale;
}

void standardSetup2::buildVolume(QVBoxLayout *layout) {
    auto *row = new QHBoxLayout;
    ctrl_both = addScale(row, QStringLiteral("统一调整"),
                         QStringLiteral("@1统一@1按百分比调节@2系统音量@2\n即左右声道音量相同。"));
    ctrl_left = addScale(row, QStringLiteral("左声道"),
                         QStringLiteral("@2单独@2按百分比调节@1左声道音量@1"));
    ctrl_right = addScale(row, QStringLiteral("右声道"),
                          QStringLiteral("@2单独@2按百分比调节@1右声道音量@1"));
    connect(ctrl_both, &QSlider::valueChanged, this, [this](int v) {
        if (m_holdChannels)
            return;
        ctrl_left->setValue(v);
        ctrl_right->setValue(v);
    });
    row->addStretch(1);
    addTest(row, kindTitle(), 160, QStringLiteral("音量调整@1测试命令@1"),
            &standardSetup2::adjustVolume);
    layout->addLayout(row);
}

void standardSetup2::buildBeep(QVBoxLayout *layout) {
    auto *row = new QHBoxLayout;
    const QString frequencyTip = QStringLiteral(
        "设置蜂鸣声的@1频率@1，单位为@2赫兹@2\n频率越高，声音越尖锐\n频率越低，声音越低沉。");
    const QString durationTip =
        QStringLiteral("设置蜂鸣声的@1时长@1\n不建议超过1秒，过长会使人烦躁。");
    auto *frequencyLabel = new QLabel(QStringLiteral("频率"), this);
    ctrl_frequency = new LooseSpinBox(50, 2000, 100, this);
    auto *durationLabel = new QLabel(QStringLiteral(" 时长"), this);
    ctrl_duration = new LooseSpinBox(50, 1000, 100, this);
    auto *unit = new QLabel(QStringLiteral("毫秒"), this);
    for (QSpinBox *box : {ctrl_frequency, ctrl_duration})
        box->setMinimumWidth(charsWidth(box, 8));
    createToolTip(frequencyLabel, frequencyTip);
    createToolTip(ctrl_frequency, frequencyTip);
    createToolTip(durationLabel, durationTip);
    createToolTip(ctrl_duration, durationTip);
    row->addWidget(frequencyLabel);
    row->addWidget(ctrl_frequency);
    row->addWidget(durationLabel);
    row->addWidget(ctrl_duration);
    row->addWidget(unit);
    row->addStretch(1);
    addTest(row, kindTitle(), 130, QStringLiteral("蜂鸣声@1测试命令@1"), &standardSetup2::playBeep);
    layout->addLayout(row);
}

void standardSetup2::buildText(QVBoxLayout *layout) {
    static const QStringList labels = {QStringLiteral("请输入链接"),
                                       QStringLiteral("请输入要复制的文本内容"),
                                       QStringLiteral("请输入命令行内容")};
    static const QStringList tips = {
        QStringLiteral("输入@1链接@1表达式\n@2换行符@2会被自动清除"),
        QStringLiteral("输入要复制到剪切板的@1文本内容@1"),
        QStringLiteral(
            "输入要运行的@1命令行内容@1\n每行一个命令，支持@2多命令@2执行\n空行将被跳过")};
    static const QStringList tests = {QStringLiteral("测试链接"), QStringLiteral("复制到剪切板"),
                                      QStringLiteral("命令测试")};
    const int i = static_cast<int>(
        QList<int>{kinds::OpenLink, kinds::ClipboardText, kinds::BatchCommands}.indexOf(kind()));
    layout->addWidget(new QLabel(labels.at(i), this));

    ctrl_text = new QTextEdit(this);
    ctrl_text->setAcceptRichText(false);
    ctrl_text->setUndoRedoEnabled(true);
    ctrl_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font = ctrl_text->font();
    font.setPointSize(INT_TEXT_POINT_SIZE);
    ctrl_text->setFont(font);
    const int lineHeight = QFontMetrics(font).lineSpacing() + INT_TEXT_LINE_SPACING;
    ctrl_text->setFixedHeight(INT_TEXT_LINES * lineHeight +
                              2 * static_cast<int>(ctrl_text->document()->documentMargin()) +
                              2 * ctrl_text->frameWidth());
    ctrl_text->setMinimumWidth(charsWidth(ctrl_text, INT_TEXT_CHARS));
    createToolTip(ctrl_text, tips.at(i));
    layout->addWidget(ctrl_text);

    if (kind() == kinds::BatchCommands) {
        auto *row = new QHBoxLayout;
        auto *label = new QLabel(QStringLiteral("常用命令"), this);
        ctrl_commands = new QComboBox(this);
        ctrl_commands->setEditable(false);
        m_commands = commonlyCommands();
        for (const CommonCommand &c : m_commands)
            ctrl_commands->addItem(c.name);
        if (!m_commands.isEmpty())
            ctrl_commands->setCurrentIndex(0);
        ctrl_insert = new QPushButton(QStringLiteral("插入"), this);
        ctrl_insert->setAutoDefault(false);
        createToolTip(ctrl_commands, QStringLiteral("@1常用命令@1列表\n选用后可插入到命令行中"));
        createToolTip(ctrl_insert, QStringLiteral("将@2常用命令@2@1插入@1到光标@2所在行前@2"));
        connect(ctrl_insert, &QPushButton::clicked, this, [this] { insertCommonCommand(); });
        row->addWidget(label);
        row->addWidget(ctrl_commands, 1);
        row->addWidget(ctrl_insert);
        layout->addLayout(row);
    }

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    addTest(row, tests.at(i), 140, STR_TEST_BUTTON_TIP, &standardSetup2::testCommand);
    row->addStretch(1);
    layout->addLayout(row);
}

void standardSetup2::buildBrightness(QVBoxLayout *layout) {
    auto *row = new QHBoxLayout;
    const QString tip = QStringLiteral(
        "拖动调节@1屏幕亮度@1，范围为 @20～100@2\n建议设置在 @230～80@2 之间，为 0 时相当于黑屏");
    auto *label = new QLabel(QStringLiteral("亮度\n设置"), this);
    ctrl_brightness = new QSlider(Qt::Horizontal, this);
    ctrl_brightness->setRange(0, 100);
    createToolTip(ctrl_brightness, tip);
    row->addWidget(label);
    row->addWidget(ctrl_brightness, 1);
    row->addWidget(valueLabel(ctrl_brightness, this));
    addTest(row, kindTitle(), 130, STR_TEST_BUTTON_TIP, &standardSetup2::setBrightness);
    layout->addLayout(row);
}

QString standardSetup2::text() const {
    return ctrl_text ? ctrl_text->toPlainText() : QString();
}

void standardSetup2::setText(const QString &text) {
    if (!ctrl_text)
        return;
    ctrl_text->setPlainText(text);
    QTextCursor cursor(ctrl_text->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat spacing;
    spacing.setBottomMargin(INT_TEXT_LINE_SPACING);
    cursor.mergeBlockFormat(spacing);
    ctrl_text->document()->clearUndoRedoStacks();
}

void standardSetup2::setDefaults() {
    if (ctrl_both) {
        m_holdChannels = true;
        ctrl_both->setValue(INT_DEFAULT_VOLUME);
        m_holdChannels = false;
        ctrl_left->setValue(INT_DEFAULT_VOLUME);
        ctrl_right->setValue(INT_DEFAULT_VOLUME);
    }
    if (ctrl_frequency) {
        ctrl_frequency->setValue(INT_DEFAULT_FREQUENCY);
        ctrl_duration->setValue(INT_DEFAULT_DURATION);
    }
    if (ctrl_brightness)
        ctrl_brightness->setValue(INT_DEFAULT_BRIGHTNESS);
    if (ctrl_text)
        setText(QString());
}

void standardSetup2::loadStored(const TaskRow &row) {
    switch (kind()) {
    case kinds::Volume:
        if (const auto v = numberPair(row.command)) {
            ctrl_left->setValue(v->first);
            ctrl_right->setValue(v->second);
            m_holdChannels = true;
            ctrl_both->setValue(v->first == v->second ? v->first : 0);
            m_holdChannels = false;
        } else {
            diag::write(QStringLiteral("volume task %1: stored “%2” not read back")
                            .arg(task_id)
                            .arg(row.command));
        }
        break;
    case kinds::Beep:
        if (const auto v = numberPair(row.command)) {
            ctrl_frequency->setValue(v->first);
            ctrl_duration->setValue(v->second);
        } else {
            diag::write(QStringLiteral("beep task %1: stored “%2” not read back")
                            .arg(task_id)
                            .arg(row.command));
        }
        break;
    case kinds::Brightness:
        if (const auto v = wholeNumber(row.command))
            ctrl_brightness->setValue(*v);
        break;
    case kinds::OpenLink:
    case kinds::ClipboardText:
    case kinds::BatchCommands:
        setText(row.command);
        break;
    default:
        break;
    }
}

QStringList standardSetup2::kindValues() {
    QString command;
    switch (kind()) {
    case kinds::Volume:
        command =
            joinMulti({QString::number(ctrl_left->value()), QString::number(ctrl_right->value())});
        break;
    case kinds::Beep:
        command = joinMulti(
            {QString::number(ctrl_frequency->value()), QString::number(ctrl_duration->value())});
        break;
    case kinds::OpenLink:
        command = cleanLink(text());
        break;
    case kinds::ClipboardText:
    case kinds::BatchCommands:
        command = text();
        break;
    case kinds::Brightness:
        command = QString::number(ctrl_brightness->value());
        break;
    default:
        break;
    }
    return {command, QString(), QString(), QString(), QString()};
}

QString standardSetup2::autoSummary(int target) {
    (void)target; // the name and the description get the same summary
    switch (kind()) {
    case kinds::Volume: {
        const int left = ctrl_left->value();
        const int right = ctrl_right->value();
        if (left == right)
            return summary(QString::number(left));
        return QStringLiteral("〖左:%1 右:%2〗").arg(left).arg(right);
    }
    case kinds::Beep:
        return QStringLiteral("〖%1 ms〗").arg(ctrl_duration->value());
    case kinds::OpenLink:
        return linkSummary(text());
    case kinds::ClipboardText:
        return QStringLiteral("〖%1个字符〗").arg(text().toUcs4().size());
    case kinds::BatchCommands: {
        const QString t = text();
        return QStringLiteral("〖%1行命令〗").arg(t.isEmpty() ? 0 : t.count(QLatin1Char('\n')) + 1);
    }
    case kinds::Brightness:
        return summary(QString::number(ctrl_brightness->value()));
    default:
        return QString();
    }
}

void standardSetup2::onAI_TaskName(int target) {
    onAI_TaskInfo(target);
}

void standardSetup2::insertCommonCommand() {
    if (!ctrl_text || !ctrl_commands)
        return;
    const int i = ctrl_commands->currentIndex();
    if (i < 0 || i >= m_commands.size())
        return;
    QTextCursor cursor = ctrl_text->textCursor();
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.insertText(m_commands.at(i).code + QLatin1Char('\n'));
    ctrl_text->setFocus();
}

bool standardSetup2::report(const QString &what, const QString &error) {
    if (error.isEmpty())
        return true;
    diag::write(QStringLiteral("test %1:").arg(what));
    showTestFailure(error);
    return false;
}

void standardSetup2::adjustVolume() {
    if (report(QStringLiteral("adjustVolume"),
               audioVolume(services(), ctrl_left->value(), ctrl_right->value()).error))
        setStatus(QStringLiteral("命令已执行，可点击系统@2通知栏@2的@1声音图标@1查看是否生效！"));
}

void standardSetup2::playBeep() {
    if (report(QStringLiteral("playBeep"),
               ::playBeep(services(), ctrl_frequency->value(), ctrl_duration->value()).error))
        setStatus(QStringLiteral("命令已执行，是否听到@1蜂鸣声@1！"));
}

void standardSetup2::testCommand() {
    switch (kind()) {
    case kinds::OpenLink:
        if (report(QStringLiteral("openWebFromUrl"),
                   openWebFromUrl(services(), cleanLink(text())).error))
            setStatus(QStringLiteral("命令已执行，请到打开的浏览器中查看链接是否正确！"));
        break;
    case kinds::ClipboardText: {
        const ActionResult r = setClipboardText(services(), text());
        if (r.ok())
            setStatus(QStringLiteral("命令已执行，可在文本框用 @1Ctrl@1 + @1V@1 测试粘贴内容。"));
        else
            setStatus(QStringLiteral("复制失败！可能文本中存在不支持的字符。"));
        break;
    }
    case kinds::BatchCommands:
        if (report(QStringLiteral("executeCommands"),
                   guardedAction([&] { return executeCommands(services(), text()); }).error))
            setStatus(QStringLiteral("命令已执行，请注意观察命令是否执行成功！"));
        break;
    default:
        break;
    }
}

void standardSetup2::setBrightness() {
    if (report(QStringLiteral("monitorBrightness"),
               monitorBrightness(services(), ctrl_brightness->value()).error))
        setStatus(QStringLiteral(
            "命令已发出，请查看屏幕亮度是否被改变。@1注意@1：本命令对@2台式电脑@2可能无效！"));
}

void addValuesEditors(EditorRegistry &editors) {
    editors.add<standardSetup2>(valuesTexts());
}
