#include "kinds/screenshot/screenshoteditor.h"

#include "kinds/frame/editorregistry.h"

#include "kinds/open/openactions.h"

#include "core/database.h"
#include "core/taskrecord.h"
#include "kinds/screenshot/screenshotactions.h"
#include "widgets/questionbox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QStringList STRS_RADIOBUTTON_TEXT = {
    QStringLiteral("单屏全屏截图"), QStringLiteral("多屏全屏截图"), QStringLiteral("活动窗口截图")};
const QStringList FORMATS = {QStringLiteral(".jpg"), QStringLiteral(".png"), QStringLiteral(".gif"),
                             QStringLiteral(".bmp")};
const QStringList PATTERNS = {QStringLiteral("截图#"), QStringLiteral("截屏#"),
                              QStringLiteral("Screenshot#"), QStringLiteral("ScreenCapture#")};
const QString STR_BAD_FOLDER = QStringLiteral("保存为文件要选择正确的@1保存位置@1！");
const QString STR_BAD_PATTERN = QStringLiteral("文件名中必须包含“@1#@1”字符！");
// Only the first "#" is numbered and the text after a second one is dropped with the format,
// so such a pattern would fail every run.
const QString STR_TWO_MARKS = QStringLiteral("文件名中只能包含一个“@1#@1”字符！");
const QString STR_HELP = QStringLiteral(
    "    <font color=blue>任务类型：</font><font color=#DD4444 bold=1 >{}</font>\n\n    "
    "屏幕截图有<font color=#ff0000 >3种模式</font>，请注意区分使用，在单屏全屏模式时还可以"
    "<font color=#0000ff >指定区域</font>进行截图，注意区域后面2参数是区域的<font "
    "color=#0000ff >宽</font>和<font color=#0000ff >高</font>，而不是<font color=#0000ff "
    ">坐标</font>。\n\n    截图后可以选择是复制到<font color=#ff0000 >剪切板</font>或<font "
    "color=#ff0000 >存到文件</font>，前者也部分功能可以使用键盘类型的任务实现，保存到文件时可"
    "选择图片格式，建议选用 png 无损格式。\n\n    "
    "保存到文件时还要注意文件名格式，可手动指定其他格式，但要注意必须带要 <font  bold=1 "
    "color=#ff0000 >#</font> "
    "字符，该字符表示多次截图后递增的文件序号。每次截图都会判断最大的文件序号，不会出现图片被覆"
    "盖情况。\n");

QString plain(QString text) {
    return text.remove(QStringLiteral("@1")).remove(QStringLiteral("@2"));
}

} // namespace

setupScreenshot::setupScreenshot(const KindEditorContext &context) : KindEditorFrame(context) {
    Options options;
    options.statusLines = 2;
    buildFrame(options);
}

QString setupScreenshot::windowTitleText() const {
    return QStringLiteral("开始创建任务——屏幕截图");
}

QString setupScreenshot::helpText() const {
    QString text = STR_HELP;
    return text.replace(QStringLiteral("{}"), kindTitle());
}

void setupScreenshot::buildSettings(QVBoxLayout *layout) {
    auto *grid = new QVBoxLayout;
    auto *modeRow = new QHBoxLayout;
    modeRow->addWidget(new QLabel(QStringLiteral("截图模式："), this));
    auto *modes = new QButtonGroup(this);
    const QString modeTips[3] = {
        QStringLiteral(
            "@1全屏@1截图模式\n只截取当前屏幕(适用@2单显示器@2)\n此模式还可@2指定区域@2截图"),
        QStringLiteral("@1完全屏幕@1截图模式\n适用@2多显示器@2"),
        QStringLiteral("仅截取当前@1活动窗口@1内容\n类似 @2Alt + PrtScn@2 快捷键")};
    for (int i = 0; i < 3; ++i) {
        ctrl_modes[i] = new QRadioButton(STRS_RADIOBUTTON_TEXT[i], this);
        modes->addButton(ctrl_modes[i], i);
        createToolTip(ctrl_modes[i], modeTips[i]);
        modeRow->addWidget(ctrl_modes[i]);
        connect(ctrl_modes[i], &QRadioButton::toggled, this, [this] { applyRules(); });
    }
    modeRow->addStretch(1);
    grid->addLayout(modeRow);

    auto *regionRow = new QHBoxLayout;
    ctrl_region = new QCheckBox(QStringLiteral("指定区域"), this);
    createToolTip(ctrl_region, QStringLiteral("可以指定屏幕中@1截图区域@1\n后面2参数是@1宽@1和@1高@"
                                              "1，而不是@1坐标@1"));
    connect(ctrl_region, &QCheckBox::toggled, this, [this] { applyRules(); });
    regionRow->addWidget(ctrl_region);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize(10000, 10000);
    const QString labels[4] = {QStringLiteral(" X"), QStringLiteral(" Y"), QStringLiteral(" 宽度"),
                               QStringLiteral(" 高度")};
    const QString tips[4] = {
        QStringLiteral("指定区域的@1X坐标@1"), QStringLiteral("指定区域的@1Y坐标@1"),
        QStringLiteral("指定区域的@1宽度@1"), QStringLiteral("指定区域的@1高度@1")};
    const int minimum[4] = {0, 0, 10, 10};
    const int maximum[4] = {size.width(), size.height(), 10000, 10000};
    for (int i = 0; i < 4; ++i) {
        regionRow->addWidget(new QLabel(labels[i], this));
        ctrl_area[i] = new QSpinBox(this);
        ctrl_area[i]->setRange(minimum[i], maximum[i]);
        createToolTip(ctrl_area[i], tips[i]);
        regionRow->addWidget(ctrl_area[i]);
    }
    regionRow->addStretch(1);
    grid->addLayout(regionRow);

    auto *saveRow = new QHBoxLayout;
    saveRow->addWidget(new QLabel(QStringLiteral("截图保存模式："), this));
    ctrl_toClipboard = new QRadioButton(QStringLiteral("复制到剪贴板"), this);
    ctrl_toFile = new QRadioButton(QStringLiteral("保存为图形文件"), this);
    auto *saves = new QButtonGroup(this);
    saves->addButton(ctrl_toFile, 0);
    saves->addButton(ctrl_toClipboard, 1);
    createToolTip(ctrl_toClipboard, QStringLiteral("将截图内容@2复制@2到@1剪贴板@1"));
    createToolTip(ctrl_toFile, QStringLiteral("将截图内容@1保存到文件@1"));
    connect(ctrl_toFile, &QRadioButton::toggled, this, [this] { applyRules(); });
    saveRow->addWidget(ctrl_toClipboard);
    saveRow->addWidget(ctrl_toFile);
    saveRow->addStretch(1);
    grid->addLayout(saveRow);

    auto *fileRow = new QHBoxLayout;
    ctrl_folder = makePathRow(
        QStringLiteral("保存位置"), PathRow::Field::Line,
        PathQuestion(PathQuestion::Sort::Folder, QStringLiteral("选择保存位置")),
        QStringLiteral("指定截图文件的@1存放位置@1"), QStringLiteral("浏览方式指定@1存放位置@1"));
    // The dialog opens where the field points, else where the last task saved its shots.
    ctrl_folder->setStart([this] {
        const QString field = ctrl_folder->path();
        return QDir::fromNativeSeparators(
            field.isEmpty() ? getDatabSetup(QStringLiteral("ShotPath")) : field);
    });
    ctrl_folder->setNativeSeparators(true);
    connect(ctrl_folder, &PathRow::dialogClosed, this, [this] { regrabInput(); });
    fileRow->addWidget(ctrl_folder);
    fileRow->addWidget(new QLabel(QStringLiteral(" 文件名"), this));
    ctrl_pattern = new QComboBox(this);
    ctrl_pattern->setEditable(true);
    ctrl_pattern->addItems(PATTERNS);
    createToolTip(ctrl_pattern, QStringLiteral("截图@1文件名@1表达式\n注意必须带有 @1#@1 字符"));
    fileRow->addWidget(ctrl_pattern);
    ctrl_format = new QComboBox(this);
    ctrl_format->addItems(FORMATS);
    createToolTip(ctrl_format, QStringLiteral("图片的@1保存格式@1"));
    fileRow->addWidget(ctrl_format);
    grid->addLayout(fileRow);

    auto *row = new QHBoxLayout;
    row->addLayout(grid, 1);
    auto *testColumn = new QVBoxLayout;
    auto *delayRow = new QHBoxLayout;
    addTestDelay(delayRow);
    createToolTip(ctrl_testDelay, QStringLiteral("测试最好将@1焦点移到@1@2其他程序@2上\n因此需要设"
                                                 "置一定的@1延时时间@1"));
    testColumn->addLayout(delayRow);
    ctrl_test = makeTestButton(QStringLiteral("截屏测试"), QStringLiteral("48_shot.ico"), 130,
                               QStringLiteral("@1模拟测试@1截图动作效果"));
    connect(ctrl_test, &QPushButton::clicked, this, [this] { testShot(); });
    testColumn->addWidget(ctrl_test);
    ctrl_openFolder = new QPushButton(QStringLiteral("打开目录"), this);
    ctrl_openFolder->hide();
    connect(ctrl_openFolder, &QPushButton::clicked, this, [this] {
        const ActionResult r = openFileRelationApp(services(), m_testedFolder);
        if (!r.ok())
            setStatus(r.error, true);
    });
    testColumn->addWidget(ctrl_openFolder);
    row->addLayout(testColumn);
    layout->addLayout(row);
}

int setupScreenshot::mode() const {
    for (int i = 0; i < 3; ++i)
        if (ctrl_modes[i]->isChecked())
            return i;
    return 0;
}

void setupScreenshot::setMode(int m) {
    ctrl_modes[qBound(0, m, 2)]->setChecked(true);
}

int setupScreenshot::saveMode() const {
    return ctrl_toClipboard->isChecked() ? 1 : 0;
}

void setupScreenshot::setSaveMode(int m) {
    (m == 1 ? ctrl_toClipboard : ctrl_toFile)->setChecked(true);
}

void setupScreenshot::applyRules() {
    if (mode() != 0)
        ctrl_region->setChecked(false);
    ctrl_region->setEnabled(mode() == 0);
    for (QSpinBox *box : ctrl_area)
        box->setEnabled(ctrl_region->isChecked());
    const bool toFile = saveMode() == 0;
    ctrl_folder->setInputEnabled(toFile);
    for (QWidget *w : {static_cast<QWidget *>(ctrl_pattern), static_cast<QWidget *>(ctrl_format)})
        w->setEnabled(toFile);
}

void setupScreenshot::setDefaults() {
    setMode(0);
    setSaveMode(0);
    ctrl_testDelay->setValue(3);
    ctrl_region->setChecked(false);
    ctrl_pattern->setCurrentText(
        getDatabSetup(QStringLiteral("ShotName"), QStringLiteral("截图#")));
    ctrl_format->setCurrentIndex(qBound(0, getDatabSetupInt(QStringLiteral("ShotFormat"), 0), 3));
    applyRules();
}

void setupScreenshot::loadStored(const TaskRow &row) {
    setMode(row.parameter1.toInt());
    setSaveMode(row.command.isEmpty() ? 1 : 0);
    if (!row.command.isEmpty()) {
        const QFileInfo info(QDir::fromNativeSeparators(row.command));
        ctrl_folder->setPath(QDir::toNativeSeparators(info.path()));
        const QString name = info.fileName();
        const qsizetype format = FORMATS.indexOf(QLatin1Char('.') + info.suffix().toLower());
        if (format >= 0) {
            ctrl_format->setCurrentIndex(int(format));
            ctrl_pattern->setCurrentText(name.left(name.size() - FORMATS[format].size()));
        } else {
            ctrl_pattern->setCurrentText(name);
        }
    }
    const QStringList region = row.parameter2.split(QLatin1Char('|'));
    if (region.size() == 4) {
        ctrl_region->setChecked(true);
        for (int i = 0; i < 4; ++i)
            ctrl_area[i]->setValue(region[i].toInt());
    }
    applyRules();
}

QString setupScreenshot::shotPath() const {
    if (saveMode() == 1)
        return QString();
    return QDir::toNativeSeparators(
        QDir(QDir::fromNativeSeparators(ctrl_folder->path()))
            .filePath(ctrl_pattern->currentText() + ctrl_format->currentText()));
}

bool setupScreenshot::validate() {
    if (saveMode() == 1)
        return true;
    QString problem;
    const QString folder = ctrl_folder->path().trimmed();
    if (folder.isEmpty() || !QFileInfo(QDir::fromNativeSeparators(folder)).isDir())
        problem = STR_BAD_FOLDER;
    else if (!ctrl_pattern->currentText().contains(QLatin1Char('#')))
        problem = STR_BAD_PATTERN;
    else if (ctrl_pattern->currentText().count(QLatin1Char('#')) > 1)
        problem = STR_TWO_MARKS;
    if (problem.isEmpty())
        return true;
    setStatus(problem, true);
    questionbox::ask(this, questionbox::Icon::Critical, questionbox::Buttons::Ok,
                     QStringLiteral("设置错误"), plain(problem));
    regrabInput();
    return false;
}

QStringList setupScreenshot::kindValues() {
    updateDbSetup(QStringLiteral("ShotPath"), ctrl_folder->path());
    updateDbSetup(QStringLiteral("ShotName"), ctrl_pattern->currentText());
    updateDbSetup(QStringLiteral("ShotFormat"), ctrl_format->currentIndex());
    QString region;
    if (ctrl_region->isChecked())
        region = QStringLiteral("%1|%2|%3|%4")
                     .arg(ctrl_area[0]->value())
                     .arg(ctrl_area[1]->value())
                     .arg(ctrl_area[2]->value())
                     .arg(ctrl_area[3]->value());
    return {shotPath(), QString::number(mode()), region, QString(), QString()};
}

QString setupScreenshot::autoSummary(int target) {
    (void)target;
    QString text = STRS_RADIOBUTTON_TEXT[mode()];
    text.chop(2);
    text +=
        QStringLiteral("-") + (saveMode() == 0 ? QStringLiteral("文件") : QStringLiteral("复制"));
    if (ctrl_region->isChecked())
        text += QStringLiteral("(区域)");
    return QStringLiteral("〖%1〗").arg(text);
}

void setupScreenshot::testShot() {
    if (!validate())
        return;
    const QString path = shotPath();
    const bool region = ctrl_region->isChecked();
    const int m = mode();
    const int x = region ? ctrl_area[0]->value() : 0;
    const int y = region ? ctrl_area[1]->value() : 0;
    const int w = region ? ctrl_area[2]->value() : 0;
    const int h = region ? ctrl_area[3]->value() : 0;
    afterTestDelay([this, m, path, x, y, w, h] {
        const ActionResult r = screenshotImage(services(), m, path, x, y, w, h);
        if (!r.ok())
            setStatus(r.error, true);
    });
    QString status = QStringLiteral("命令已发出，请查看测试是否成功！");
    if (!path.isEmpty())
        status += QStringLiteral("查看保存位置@2%1@2").arg(ctrl_folder->path());
    setStatus(status);
    m_testedFolder = QDir::fromNativeSeparators(ctrl_folder->path());
    ctrl_openFolder->setVisible(!path.isEmpty());
}

void addScreenshotEditors(EditorRegistry &editors) {
    editors.add<setupScreenshot>(EditorTexts("screenshot", {}));
}
