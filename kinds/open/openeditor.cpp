#include "kinds/open/openeditor.h"

#include "kinds/frame/editorregistry.h"

#include "core/catalogue.h"
#include "core/helpers.h"
#include "kinds/open/openactions.h"
#include "widgets/delaypicker.h"
#include "widgets/durationfields.h"
#include "widgets/imageload.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString STR_IMAGE_PATTERNS =
    QStringLiteral("*.jpg;*.png;*.gif;*.jpeg;*.bmp;*.tif;*.tiff;*.webp");
const QString STR_AUDIO_PATTERNS =
    QStringLiteral("*.mp3;*.wav;*.flac;*.ape;*.wma;*.ogg;*.aac;*.aif");
const QString STR_VIDEO_PATTERNS =
    QStringLiteral("*.mp4;*.avi;*.mkv;*.wmv;*.swf;*.mov;*.mpg;*.mpeg;*.rmvb;*.flv;*.rm");
const QString STR_DOCUMENT_PATTERNS =
    QStringLiteral("*.doc;*.docx;*.xls;*.xlsx;*.ppt;*.pptx;*.pdf");

const QString STR_DURATION_TIP = QStringLiteral(
    "设定程序的@1运行时间@1\n即在该时间后程序会@2强制关闭@2\n@1双击@1后有更方便的设置");
const QString STR_UNIT_TIP = QStringLiteral("设定时间的@1单位@1");
const QString STR_FILE_TIP_BROWSE = QStringLiteral("以@1浏览@1方式获取文件路径");
const QString STR_TEST_LABEL = QStringLiteral("  命令测试");
const QString STR_CHOOSE_FILE = QStringLiteral("选择文件");
const QString STR_PATH_LABEL = QStringLiteral("指定文件路径");
const QString STR_TIMED_FILE_TITLE = QStringLiteral("定时打开-终止文件");

// The seven file types whose programs the timed file offers.
struct Preset {
    QString name;
    QString extension;
};
const QList<Preset> &presets() {
    static const QList<Preset> list = {
        {QStringLiteral("文本软件"), QStringLiteral(".txt")},
        {QStringLiteral("看图软件"), QStringLiteral(".jpg")},
        {QStringLiteral("听歌软件"), QStringLiteral(".mp3")},
        {QStringLiteral("视频软件"), QStringLiteral(".mp4")},
        {QStringLiteral("Doc文档工具"), QStringLiteral(".docx")},
        {QStringLiteral("电子表格工具"), QStringLiteral(".xlsx")},
        {QStringLiteral("PDF 阅读器"), QStringLiteral(".pdf")},
    };
    return list;
}

QString filter(const QString &name, const QString &patterns) {
    QString spaced = patterns;
    spaced.replace(QLatin1Char(';'), QLatin1Char(' '));
    return name + QStringLiteral(" (") + spaced + QLatin1Char(')');
}

// The last part of a path, with either separator.
QString lastPart(const QString &path) {
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

// The run time row: " 结束时间", 1 to 999 (3), " 单位" with the units (秒钟).
void addDurationRow(KindEditorFrame *editor, QVBoxLayout *layout, QSpinBox *&duration,
                    QComboBox *&unit) {
    auto *row = new QHBoxLayout;
    auto *picture = new QLabel(editor);
    picture->setPixmap(loadImage(QStringLiteral("delay.png")));
    duration = new QSpinBox(editor);
    duration->setRange(1, 999);
    duration->setValue(3);
    unit = new QComboBox(editor);
    fillUnitCombo(unit, 3);
    row->addWidget(picture);
    row->addWidget(new QLabel(QStringLiteral(" 结束时间"), editor));
    row->addWidget(duration);
    row->addWidget(new QLabel(QStringLiteral(" 单位"), editor));
    row->addWidget(unit);
    row->addStretch(1);
    layout->addLayout(row);
    editor->createToolTip(duration, STR_DURATION_TIP);
    editor->createToolTip(unit, STR_UNIT_TIP);
}

void pickDelay(KindEditorFrame *owner, QSpinBox *duration, QComboBox *unit) {
    const QRect box = duration->rect();
    const QPoint below = duration->mapToGlobal(QPoint(box.center().x(), box.bottom() + 1));
    QPointer<QSpinBox> target(duration);
    QPointer<QComboBox> targetUnit(unit);
    new delayedTime(
        owner,
        [target, targetUnit](qint64 picked) {
            if (target && targetUnit)
                setTimeFromSeconds(picked, target.data(), targetUnit.data());
        },
        below.x(), below.y(), secondsFromFields(duration->value(), unit));
}

bool isDoubleClickOn(QObject *watched, QEvent *event, QSpinBox *box) {
    return box && event->type() == QEvent::MouseButtonDblClick &&
           (watched == box || watched == box->findChild<QLineEdit *>());
}

void watchDoubleClicks(QObject *filter, QSpinBox *box) {
    box->installEventFilter(filter);
    if (QLineEdit *line = box->findChild<QLineEdit *>())
        line->installEventFilter(filter);
}

} // namespace

const EditorTexts &openTexts() {
    static const EditorTexts family(
        "open",
        {
            {kinds::OpenFile, QStringLiteral("打开文件"),
             QStringLiteral(
                 "    打开的文件可以是<font color=#FF0000 >程序</font>、<font color=#FF0000 "
                 ">图片</font>、<font color=#FF0000 >音乐</font>、<font color=#FF0000 "
                 ">视频</font>、<font color=#FF0000 >文档</font>类文件，都必需是系统<font "
                 "color=#0000ff >关联</font>过的文件类型，否则无法正常被打开。\n\n    "
                 "打开非程序文件时，会借助系统关联的<font color=#0000ff >默认程序</font>来打开。")},
            {kinds::TimedProgram, QStringLiteral("定时打开-终止程序"),
             QStringLiteral("    指定要运行的<font color=#0000ff >应用程序</font>以及其强制关闭的"
                            "时间。打开程序后，会在<font color=#0000ff >指定时间</font>后强制将"
                            "其<font color=#ff0000 >关闭</font>。")},
            {kinds::TimedFile, STR_TIMED_FILE_TITLE,
             QStringLiteral(
                 "    <font color=blue>任务类型：</font><font color=#DD4444 bold=1 >{}</font> "
                 "\n\n    打开的文件可以是<font color=#FF0000 >文本</font>、<font color=#FF0000 "
                 ">图片</font>、<font color=#FF0000 >音乐</font>、<font color=#FF0000 "
                 ">视频</font>、<font color=#FF0000 >文档类</font>文件，要注意的是指定的程序必须"
                 "<font color=#0000ff >支持</font>该类型。\n\n    建议<font color=#FF0000 "
                 ">先</font><font color=#0000ff "
                 ">选文件</font>，软件会根据文件类型，获取系统关联的默认程序自动填写。<font "
                 "color=#ff0000 >注意</font>的是，对于支持打开多文档的软件（如 <font "
                 "color=#8000ff >Word</font>、Excel 等）若<font color=#0000ff "
                 ">已在运行</font>，任务打开文档后可能<font color=#0000ff >无法强制关闭</font>。")},
            {kinds::ClipboardTextFile, QStringLiteral("复制文本文件内容"),
             QStringLiteral(
                 "    将指定的<font color=#0000ff >文本文件内容</font>复制到<font color=#ff0000 "
                 ">剪切板</font>中，通常会跟着 <font  bold=1 color=#0000ff >Ctrl</font> + <font "
                 "color=#0000ff >C</font> 按键任务，将文本内容粘贴到指定位置。")},
            {kinds::ClipboardImage, QStringLiteral("从文件复制图片"),
             QStringLiteral(
                 "    将指定的<font color=#ff0000 >图片</font>复制到<font color=#0000ff "
                 ">剪切板</font>中，常会跟着 <font color=#0000ff >Ctrl</font> + <font  bold=1 "
                 "color=#0000ff >C</font> 按键任务，将图片粘贴到指定位置。")},
            {kinds::Print, QStringLiteral("打印文档内容"),
             QStringLiteral(
                 "    需要系统安装有支持<font color=#FF0000 "
                 ">直接打印</font>文档的软件（部分软件会自动打开软件打印后再关闭），如 <font "
                 "color=#0000ff >Office</font> 系列软件、<font color=#0000ff >PDF "
                 "阅读器</font>、<font color=#0000ff >图片浏览器</font>等，常见的文档格式有 <font "
                 "color=#0000ff >word 文档</font>，<font color=#0000ff "
                 ">电子表格文档</font>、<font color=#0000ff >PDF 文档</font>、<font "
                 "color=#0000ff >网页文件</font>、<font color=#0000ff "
                 ">图片文件</font>等。\n\n    本类型任务会按时使用当前系<font color=#ff0000 "
                 ">统默认的打印设备</font>，调用系统<font color=#FF0000 "
                 ">关联的打印软件</font>打印指定的文档，要打印多份时可以将任务设置为<font "
                 "color=#008000 >周期任务</font>，次数为打印的份数即可。")},
        });
    return family;
}

QString openFileFilters(int kind) {
    const QString all = filter(QStringLiteral("所有文件"), QStringLiteral("*.*"));
    const QString programs = programsFilter();
    const QString images = filter(QStringLiteral("图片文件"), STR_IMAGE_PATTERNS);
    QStringList list;
    switch (kind) {
    case kinds::OpenFile:
        list = {all, programs, images, filter(QStringLiteral("音频文件"), STR_AUDIO_PATTERNS),
                filter(QStringLiteral("视频文件"), STR_VIDEO_PATTERNS)};
        break;
    case kinds::TimedProgram:
        list = {programs};
        break;
    case kinds::ClipboardTextFile:
        list = {filter(QStringLiteral("文本文件"), QStringLiteral("*.txt")), all};
        break;
    case kinds::ClipboardImage:
        list = {images, all};
        break;
    case kinds::Print:
        list = {filter(QStringLiteral("常见档"), STR_DOCUMENT_PATTERNS +
                                                     QStringLiteral(";*.txt;*.html;*.htm;") +
                                                     STR_IMAGE_PATTERNS),
                filter(QStringLiteral("文档类"), STR_DOCUMENT_PATTERNS),
                filter(QStringLiteral("PDF 文档"), QStringLiteral("*.pdf")), images, all};
        break;
    case kinds::TimedFile:
        list = {all, images, filter(QStringLiteral("音频文件"), STR_AUDIO_PATTERNS),
                filter(QStringLiteral("视频文件"), STR_VIDEO_PATTERNS)};
        break;
    default:
        list = {all};
    }
    return list.join(QStringLiteral(";;"));
}

// ---- setupFile

setupFile::setupFile(const KindEditorContext &context) : KindEditorFrame(context) {
    buildFrame(Options());
}

QString setupFile::windowTitleText() const {
    return (task_id ? QStringLiteral("修改") : QStringLiteral("创建")) + QStringLiteral("任务——") +
           kindTitle();
}

void setupFile::buildSettings(QVBoxLayout *layout) {
    const auto sort =
        kind() == kinds::TimedProgram ? PathQuestion::Sort::Program : PathQuestion::Sort::OpenFile;
    ctrl_path = makePathRow(STR_PATH_LABEL, PathRow::Field::Line,
                            PathQuestion(sort, STR_CHOOSE_FILE, openFileFilters(kind())),
                            QStringLiteral("指定要操作的@1文件路径@1"), STR_FILE_TIP_BROWSE);
    ctrl_path->setNativeSeparators(true);
    QLineEdit *entry = ctrl_path->lineEdit();
    entry->setMinimumWidth(entry->fontMetrics().averageCharWidth() * 30);
    layout->addWidget(ctrl_path);

    if (kind() == kinds::TimedProgram) {
        addDurationRow(this, layout, ctrl_duration, ctrl_unit);
        watchDoubleClicks(this, ctrl_duration);
    }

    auto *tests = new QHBoxLayout;
    tests->addStretch(1);
    ctrl_test = makeTestButton(STR_TEST_LABEL, windowIconFile(), 120,
                               QStringLiteral("@1测试@1任务执行的@2效果@2"));
    tests->addWidget(ctrl_test);
    layout->addLayout(tests);
    connect(ctrl_test, &QPushButton::clicked, this, &setupFile::test);
}

void setupFile::loadStored(const TaskRow &row) {
    ctrl_path->setPath(row.command);
    if (ctrl_duration) {
        bool ok = false;
        const qint64 stored = row.parameter1.toLongLong(&ok);
        if (ok && stored > 0)
            setTimeFromSeconds(stored, ctrl_duration, ctrl_unit);
    }
}

qint64 setupFile::seconds() const {
    return ctrl_duration ? secondsFromFields(ctrl_duration->value(), ctrl_unit) : 0;
}

QStringList setupFile::kindValues() {
    return {ctrl_path->path(), ctrl_duration ? QString::number(seconds()) : QString(), QString(),
            QString(), QString()};
}

QString setupFile::autoSummary(int target) {
    const QString path = ctrl_path->path();
    if (path.size() < 3)
        return QString();
    return QStringLiteral("〖") + (target == 0 ? lastPart(path) : path) + QStringLiteral("〗");
}

void setupFile::test() {
    const QString path = ctrl_path->path();
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        setStatus(QStringLiteral("@1请指定有效的文件路径！@1"), true);
        return;
    }
    const Services &s = services();
    switch (kind()) {
    case kinds::OpenFile:
        // A program is waited for until it ends.
        runTestInBackground([&s, path] { return openFileRelationApp(s, path); });
        break;
    case kinds::TimedProgram:
        runTestInBackground([&s, path, time = seconds()] {
            return runShell(s, time, QLatin1Char('"') + path + QLatin1Char('"'), path);
        });
        break;
    case kinds::ClipboardTextFile:
        setClipboardTextfile(s, path);
        break;
    case kinds::ClipboardImage:
        setClipboardImage(s, path);
        break;
    case kinds::Print:
        printDocument(s, path);
        break;
    default:
        break;
    }
    setStatus(QStringLiteral("命令已发出，请检查执行效果！"));
}

void setupFile::openDelayPicker() {
    if (ctrl_duration)
        pickDelay(this, ctrl_duration, ctrl_unit);
}

bool setupFile::eventFilter(QObject *watched, QEvent *event) {
    if (isDoubleClickOn(watched, event, ctrl_duration)) {
        openDelayPicker();
        return true;
    }
    return KindEditorFrame::eventFilter(watched, event);
}

// ---- setupOpenFile

setupOpenFile::setupOpenFile(const KindEditorContext &context) : KindEditorFrame(context) {
    for (const Preset &p : presets())
        m_presetCommands.append(associatedOpenCommand(services(), p.extension));
    buildFrame(Options());
}

QString setupOpenFile::kindTitle() const {
    return STR_TIMED_FILE_TITLE;
}
QString setupOpenFile::helpText() const {
    QString text = helpRemark();
    text.replace(QStringLiteral("{}"), STR_TIMED_FILE_TITLE);
    return text;
}

void setupOpenFile::buildSettings(QVBoxLayout *layout) {
    ctrl_program = makePathRow(
        QStringLiteral("指定程序路径"), PathRow::Field::Combo,
        PathQuestion(PathQuestion::Sort::Program, QStringLiteral("选择应用程序"), programsFilter()),
        QStringLiteral("指定运行的@1应用程序@1@2路径@2以及参数\n建议先指定下方文件路径，软件会自动"
                       "获取@2关联程序@2"),
        QStringLiteral("以@1浏览@1方式获取应用程序路径"));
    ctrl_program->setNativeSeparators(true);
    QComboBox *program = ctrl_program->comboBox();
    for (const Preset &p : presets())
        program->addItem(p.name);
    program->setCurrentIndex(-1);
    program->setEditText(QString());
    program->setMinimumWidth(program->fontMetrics().averageCharWidth() * 30);
    layout->addWidget(ctrl_program);

    ctrl_file = makePathRow(STR_PATH_LABEL, PathRow::Field::Line,
                            PathQuestion(PathQuestion::Sort::OpenFile, STR_CHOOSE_FILE,
                                         openFileFilters(kinds::TimedFile)),
                            QStringLiteral("指定要打开的@1文件路径@1"), STR_FILE_TIP_BROWSE);
    ctrl_file->setNativeSeparators(true);
    layout->addWidget(ctrl_file);

    addDurationRow(this, layout, ctrl_duration, ctrl_unit);
    watchDoubleClicks(this, ctrl_duration);

    auto *tests = new QHBoxLayout;
    tests->addStretch(1);
    ctrl_test =
        makeTestButton(STR_TEST_LABEL, windowIconFile(), 120,
                       QStringLiteral("@1测试@1任务执行的@2效果@2\n测试时请把时间调整小一些"));
    tests->addWidget(ctrl_test);
    layout->addLayout(tests);

    connect(program, qOverload<int>(&QComboBox::activated), this, &setupOpenFile::choosePreset);
    connect(ctrl_file, &PathRow::chosen, this, &setupOpenFile::takeFile);
    connect(ctrl_test, &QPushButton::clicked, this, &setupOpenFile::test);
}

void setupOpenFile::loadStored(const TaskRow &row) {
    const TimedCommandParts parts = splitTimedCommand(row.command);
    ctrl_program->setPath(parts.program);
    ctrl_file->setPath(parts.file);
    bool ok = false;
    const qint64 stored = row.parameter1.toLongLong(&ok);
    if (ok && stored > 0)
        setTimeFromSeconds(stored, ctrl_duration, ctrl_unit);
}

qint64 setupOpenFile::seconds() const {
    return secondsFromFields(ctrl_duration->value(), ctrl_unit);
}

QString setupOpenFile::commandLine() const {
    return buildTimedCommand(ctrl_program->path(), ctrl_file->path());
}

QStringList setupOpenFile::kindValues() {
    return {commandLine(), QString::number(seconds()), QString(), QString(), QString()};
}

QString setupOpenFile::autoSummary(int target) {
    const QString file = ctrl_file->path();
    if (ctrl_program->path().isEmpty() || file.isEmpty())
        return QString();
    return QStringLiteral("〖%1 (%2%3)〗")
        .arg(target == 0 ? lastPart(file) : file)
        .arg(ctrl_duration->value())
        .arg(ctrl_unit->currentText().left(1));
}

void setupOpenFile::choosePreset(int index) {
    if (index < 0 || index >= m_presetCommands.size())
        return;
    ctrl_program->setPath(m_presetCommands.at(index));
    if (m_presetCommands.at(index).isEmpty()) {
        // Also where the program would need a terminal and none is installed.
        setStatus(QStringLiteral("未找到“@2%1@2”的关联程序，请通过@1浏览@1指定程序路径。")
                      .arg(presets().at(index).name));
        return;
    }
    setStatus(QStringLiteral("已自动写入@2程序路径@2，请@1不要修改@1。"));
}

void setupOpenFile::takeFile(const QString &picked) {
    if (ctrl_program->path().isEmpty()) {
        const QString command = associatedOpenCommand(services(), getFileExtension(picked, 1));
        ctrl_program->setPath(command);
        if (!command.isEmpty()) {
            setStatus(QStringLiteral("已自动写入@2关联程序路径@2，请@1不要修改@1。"));
            return;
        }
    }
    setStatus(QStringLiteral("注意检查程序是否@1支持@1该@2文件类型@2。"));
}

void setupOpenFile::test() {
    runTestInBackground([&s = services(), time = seconds(), line = commandLine()] {
        return runShell(s, time, line);
    });
}

void setupOpenFile::openDelayPicker() {
    pickDelay(this, ctrl_duration, ctrl_unit);
}

bool setupOpenFile::eventFilter(QObject *watched, QEvent *event) {
    if (isDoubleClickOn(watched, event, ctrl_duration)) {
        openDelayPicker();
        return true;
    }
    return KindEditorFrame::eventFilter(watched, event);
}

void addOpenEditors(EditorRegistry &editors) {
    editors.add<setupFile>(openTexts(),
                           {kinds::OpenFile, kinds::TimedProgram, kinds::ClipboardTextFile,
                            kinds::ClipboardImage, kinds::Print});
    editors.add<setupOpenFile>(openTexts(), {kinds::TimedFile});
}
