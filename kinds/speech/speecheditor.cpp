#include "kinds/speech/speecheditor.h"

#include "kinds/frame/editorregistry.h"

#include "core/catalogue.h"
#include "core/helpers.h"
#include "kinds/frame/editortexts.h"
#include "kinds/speech/speechactions.h"
#include "widgets/accessnames.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// What the speech is made with, and where to get it when it is missing.
QString engineRemark() {
#ifdef Q_OS_WIN
    return QStringLiteral(
        "    语音播放是借助系统中自带的 <font color=#FF0000 >Speech (SAPI)</font> "
        "包实现，或无法播放语音可能系统未安装此软件包，可到微软官网 <font  underline=1 "
        "color=#0000ff >https://www.microsoft.com/zh-cn/download</font> 地址中下载安装。");
#else
    return QStringLiteral(
        "    语音播放是借助 <font color=#FF0000 >espeak-ng</font> 语音合成程序及其<font "
        "color=#FF0000 >普通话</font>语音（cmn）实现，如无法播放语音可能系统未安装此软件，请安装 "
        "<font color=#0000ff >espeak-ng</font> 软件包（普通话语音随 <font color=#0000ff "
        ">espeak-ng-data</font> 一同安装）。");
#endif
}

const EditorTexts &speechTexts() {
    static const EditorTexts family(
        "speech",
        {{kinds::Speech, QString(),
          engineRemark() +
              QStringLiteral(
                  "\n\n"
                  "    任务中选用的文本内容<font color=#0000ff >不建议太长</font>，播放后不能<font "
                  "color=#FF0000 >中断</font>，多个语音任务同时觖发时<font color=#0000ff "
                  ">不会重叠</font>播放，会等待前面的播放完后才会接着播放。"
                  "\n\n"
                  "    "
                  "任务中可以将文本分段做成多个连续任务，分别调整不同的语速和音量，可达到不一样的"
                  "效果！")}});
    return family;
}

QSlider *scale(QWidget *parent, int low, int high) {
    auto *s = new QSlider(Qt::Horizontal, parent);
    s->setRange(low, high);
    s->setMinimumWidth(200);
    return s;
}

} // namespace

setupSpeak::setupSpeak(const KindEditorContext &context) : KindEditorFrame(context) {
    buildFrame(Options());
}

QString setupSpeak::windowTitleText() const {
    return (task_id ? QStringLiteral("修改") : QStringLiteral("创建")) + QStringLiteral("任务——") +
           kindTitle();
}

void setupSpeak::buildSettings(QVBoxLayout *layout) {
    auto *row = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *modeRow = new QHBoxLayout;
    modeRow->addWidget(new QLabel(QStringLiteral("文本获取方式 "), this));
    ctrl_modeText = new QRadioButton(QStringLiteral("文本框内容"), this);
    ctrl_modeFile = new QRadioButton(QStringLiteral("通过文本文件获取"), this);
    auto *modes = new QButtonGroup(this);
    modes->addButton(ctrl_modeText, 0);
    modes->addButton(ctrl_modeFile, 1);
    createToolTip(ctrl_modeText, QStringLiteral("任务将按@1文本框内容@1播放语音"));
    createToolTip(ctrl_modeFile, QStringLiteral("任务将按@1文本文件内容@1播放语音"));
    connect(modes, &QButtonGroup::idClicked, this, [this] { setObjectStatue(); });
    modeRow->addWidget(ctrl_modeText);
    modeRow->addWidget(ctrl_modeFile);
    modeRow->addStretch(1);
    left->addLayout(modeRow);

    auto *textFrame = new QGroupBox(QStringLiteral("读音播放的文本内容"), this);
    auto *textBox = new QVBoxLayout(textFrame);
    ctrl_text = new QTextEdit(textFrame);
    setAccessible(ctrl_text, QStringLiteral("朗读文本"));
    QFont font = ctrl_text->font();
    font.setPointSize(10);
    ctrl_text->setFont(font);
    ctrl_text->setAcceptRichText(false);
    ctrl_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const QFontMetrics fm(font);
    ctrl_text->setMinimumSize(fm.horizontalAdvance(QLatin1Char('0')) * 40, fm.lineSpacing() * 7);
    textBox->addWidget(ctrl_text);
    left->addWidget(textFrame);

    ctrl_path = makePathRow(QStringLiteral("指定文件路径"), PathRow::Field::Line,
                            PathQuestion(PathQuestion::Sort::OpenFile, QStringLiteral("选择文件"),
                                         QStringLiteral("文本文件 (*.txt);;所有文件 (*.*)")),
                            QStringLiteral("指定要播放读音的文本@1文件路径@1"),
                            QStringLiteral("以@1浏览@1方式获取文件路径"));
    QLineEdit *entry = ctrl_path->lineEdit();
    entry->setMinimumWidth(entry->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 30);
    left->addWidget(ctrl_path);
    row->addLayout(left, 3);

    auto *right = new QVBoxLayout;
    // Each scale shows its value beside it, as the user drags it.
    auto addScale = [&](const QString &label, QSlider *s, const QString &tip) {
        auto *l = new QLabel(label, this);
        l->setStyleSheet(QStringLiteral("color: blue;"));
        right->addWidget(l);
        auto *scaleRow = new QHBoxLayout;
        scaleRow->addWidget(s, 1);
        auto *value = new QLabel(this);
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("-100")));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setNum(s->value());
        connect(s, &QSlider::valueChanged, value, qOverload<int>(&QLabel::setNum));
        scaleRow->addWidget(value);
        right->addLayout(scaleRow);
        m_scaleValues.insert(s, value);
        createToolTip(s, tip);
    };
    ctrl_speed = scale(this, -10, 10);
    ctrl_volume = scale(this, 0, 100);
    ctrl_testLength = scale(this, 1, 999);
    addScale(QStringLiteral("语速"), ctrl_speed,
             QStringLiteral("设置语音播放的@1速度@1\n范围为@1-10～10@1\n负数表示@2减速@2，正数表示@"
                            "2加速@2"));
    addScale(QStringLiteral("音量"), ctrl_volume,
             QStringLiteral("设置语音播放的@1音量@1\n相对于当前@1系统音量@1的@2百分值@2\n即不会突"
                            "破当前系统音量设置"));
    addScale(QStringLiteral("测试长度"), ctrl_testLength,
             QStringLiteral("@2测试时@2取文本内容的@1长度@1\n播放不能中断，不建议选用太长\n@1测试"
                            "专用设置@1"));
    ctrl_test = makeTestButton(QStringLiteral("命令测试"), windowIconFile(), 140,
                               QStringLiteral("@1测试@1任务执行的@2效果@2"));
    connect(ctrl_test, &QPushButton::clicked, this, [this] { testCommand(); });
    right->addWidget(ctrl_test, 0, Qt::AlignHCenter);
    right->addStretch(1);
    row->addLayout(right, 2);
    layout->addLayout(row);
}

int setupSpeak::textMode() const {
    return ctrl_modeFile->isChecked() ? 1 : 0;
}

void setupSpeak::setTextMode(int mode) {
    (mode == 1 ? ctrl_modeFile : ctrl_modeText)->setChecked(true);
    setObjectStatue();
}

void setupSpeak::setObjectStatue() {
    const bool fileMode = textMode() == 1;
    ctrl_path->setInputEnabled(fileMode);
    ctrl_text->setEnabled(!fileMode);
    QPalette p = ctrl_text->palette();
    p.setColor(QPalette::Base, fileMode ? palette().color(QPalette::Button) : QColor(Qt::white));
    ctrl_text->setPalette(p);
}

void setupSpeak::testCommand() {
    QString text;
    if (textMode() == 1) {
        const QString path = ctrl_path->path();
        if (path.isEmpty() || !QFileInfo(path).isFile()) {
            setStatus(QStringLiteral("@1请指定有效的文件路径！@1"), true);
            return;
        }
        text = getTextfileContent(path);
    } else {
        text = ctrl_text->toPlainText();
        if (text.isEmpty()) {
            setStatus(QStringLiteral("@1输入要播放语音的文本！@1"), true);
            return;
        }
    }
    text = text.left(ctrl_testLength->value());
    const ActionResult r =
        speakText(services(), text, QString(), ctrl_speed->value(), ctrl_volume->value());
    // A failure the user can act on is worth more than the usual reminder.
    if (!r.ok())
        setStatus(r.error, true);
    else
        setStatus(QStringLiteral("命令已发出，请注意检查执行效果！"));
}

void setupSpeak::setDefaults() {
    ctrl_speed->setValue(0);
    ctrl_volume->setValue(80);
    ctrl_testLength->setValue(50);
    setTextMode(0);
}

void setupSpeak::loadStored(const TaskRow &row) {
    ctrl_text->setPlainText(row.command);
    ctrl_path->setPath(row.parameter1);
    bool ok = false;
    const int speed = row.parameter2.toInt(&ok);
    if (ok)
        ctrl_speed->setValue(speed);
    const int volume = row.parameter3.toInt(&ok);
    if (ok)
        ctrl_volume->setValue(volume);
    setTextMode(row.command.isEmpty() ? 1 : 0);
}

QStringList setupSpeak::kindValues() {
    const bool fileMode = textMode() == 1;
    return {fileMode ? QString() : ctrl_text->toPlainText(),
            fileMode ? ctrl_path->path() : QString(), QString::number(ctrl_speed->value()),
            QString::number(ctrl_volume->value()), QString()};
}

QString setupSpeak::autoSummary(int target) {
    if (textMode() == 1) {
        const QString path = ctrl_path->path();
        if (path.size() < 3)
            return QString();
        // Stored paths may come from either side, so both separators end a folder.
        const qsizetype cut =
            std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
        const QString shown = target == 0 ? path.mid(cut + 1) : path;
        return QStringLiteral("〖") + shown + QStringLiteral("〗");
    }
    const QString text = ctrl_text->toPlainText();
    if (text.isEmpty())
        return QString();
    return QStringLiteral("〖共%1个字符〗").arg(text.toUcs4().size());
}

void addSpeechEditors(EditorRegistry &editors) {
    editors.add<setupSpeak>(speechTexts());
}
