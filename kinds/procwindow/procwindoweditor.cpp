#include "kinds/procwindow/procwindoweditor.h"

#include "kinds/frame/editorregistry.h"

#include "core/catalogue.h"
#include "core/taskrecord.h"
#include "kinds/process/processactions.h"
#include "kinds/process/processpicker.h"
#include "kinds/procwindow/procwindowactions.h"
#include "widgets/accessnames.h"
#include "widgets/tooltip.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QStringList STATE_TEXTS = {QStringLiteral("最小化"),   QStringLiteral("最大化"),
                                 QStringLiteral("正常模式"), QStringLiteral("隐藏窗口"),
                                 QStringLiteral("显示窗口"), QStringLiteral("激活窗口")};
constexpr int PLACE_DEFAULTS[4] = {200, 150, 1200, 800};

QString pairText(int a, int b) {
    return QStringLiteral("%1|%2").arg(a).arg(b);
}

} // namespace

setupWindows::setupWindows(const KindEditorContext &context) : ProcessPickerEditor(context) {
    Options options;
    options.helpSection = false;
    options.fillListsInShow = true;
    options.resizable = true;
    buildFrame(options);
}

QSpinBox *setupWindows::spin(QWidget *parent, int max, const QString &tip) {
    auto *box = new QSpinBox(parent);
    box->setRange(0, max);
    box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 5 + 30);
    createToolTip(box, tip);
    return box;
}

QString setupWindows::titlePart() const {
    switch (kind()) {
    case kinds::WindowTransparency:
        return QStringLiteral("进程窗口透明度");
    case kinds::WindowPlace:
        return QStringLiteral("进程窗口移动");
    default:
        return QStringLiteral("进程窗口状态");
    }
}

QString setupWindows::windowTitleText() const {
    return QStringLiteral("创建任务——") + titlePart();
}

void setupWindows::buildSettings(QVBoxLayout *layout) {
    m_picker = new ListPicker(this, processpicker::options(),
                              [this](const QString &text, bool flash) { setStatus(text, flash); });
    ListPicker &p = *m_picker;
    p.addRefreshTool(QStringLiteral("刷新"), QStringLiteral("@1刷新@1系统进程列表"),
                     [this] { refreshProcessInfos(true); });
    p.addAddTool(QStringLiteral("添加"), QStringLiteral("将选中的进程@1添加@1@2任务列表@2中"));
    p.addToolGap();
    ctrl_filter = p.addToolCheck(
        QStringLiteral("过滤同名"),
        QStringLiteral("将名称相同的进程@1合并显示@1\n按@2进程名@2匹配时可选此项，便于查找进程"));
    connect(ctrl_filter, &QCheckBox::toggled, this, [this] { refreshProcessInfos(true); });
    // From the right edge: a gap, 清空, 删除, a gap and the second 添加.
    p.addToolStretch();
    setAccessible(
        p.addAddTool(QStringLiteral("添加"),
                     QStringLiteral("将选中的进程@1添加@1@2任务列表@2中\n与左侧添加功能相同")),
        QStringLiteral("添加进程（右侧）"));
    p.addToolGap();
    p.addDeleteTool(QStringLiteral("删除"), QStringLiteral("将@2任务列表@2中选中的进程@1删除@1"));
    p.addClearTool(QStringLiteral("清空"), QStringLiteral("将@2任务列表@2中所有进程@1清空@1"));
    p.addToolGap();

    const processpicker::Frames frames =
        processpicker::addFrames(this, p, layout, QStringLiteral("任务进程列表"));
    QGroupBox *taskFrame = frames.taskFrame;
    QVBoxLayout *taskBox = frames.taskBox;
    ctrl_byName = frames.byName;
    ctrl_byPid = frames.byPid;
    createToolTip(ctrl_byName, QStringLiteral("按@1进程名@1匹配进程窗口\n按进程名@2无效果@2可尝试"
                                              "按 @2PID@2 匹配"));
    createToolTip(ctrl_byPid, QStringLiteral("按@1PID@1匹配进程窗口"));

    if (kind() == kinds::WindowTransparency) {
        auto *r = new QHBoxLayout;
        r->addWidget(new QLabel(QStringLiteral("设置窗口透明度"), taskFrame));
        ctrl_trans =
            spin(taskFrame, 255,
                 QStringLiteral("设定窗口的@1透明度@1\n@10@1 为完全透明\n@1255@1 为完全不透明"));
        r->addWidget(ctrl_trans);
        r->addWidget(new QLabel(QStringLiteral("（0-255）"), taskFrame));
        r->addStretch(1);
        taskBox->addLayout(r);
    } else if (kind() == kinds::WindowPlace) {
        auto *grid = new QGridLayout;
        const QString labels[4] = {QStringLiteral("X 坐标"), QStringLiteral("Y 坐标"),
                                   QStringLiteral("宽 度"), QStringLiteral("高 度")};
        const QString tips[4] = {
            QStringLiteral("窗口左上角@1横坐标@1"), QStringLiteral("窗口左上角@1纵坐标@1"),
            QStringLiteral("窗口的@1宽度@1"), QStringLiteral("窗口的@1高度@1")};
        for (int i = 0; i < 4; ++i) {
            ctrl_place[i] = spin(taskFrame, 5999, tips[i]);
            grid->addWidget(new QLabel(labels[i], taskFrame), i / 2, (i % 2) * 2);
            grid->addWidget(ctrl_place[i], i / 2, (i % 2) * 2 + 1);
        }
        taskBox->addLayout(grid);
    } else {
        auto *r = new QHBoxLayout;
        r->addWidget(new QLabel(QStringLiteral("选择切换状态"), taskFrame));
        ctrl_state = new QComboBox(taskFrame);
        ctrl_state->setEditable(false);
        ctrl_state->addItems(STATE_TEXTS);
        createToolTip(ctrl_state, QStringLiteral("设定窗口要切换的@1状态@1"));
        r->addWidget(ctrl_state);
        r->addStretch(1);
        taskBox->addLayout(r);
    }
    ctrl_test = makeTestButton(QStringLiteral("  %1测试").arg(titlePart()), windowIconFile(), 170,
                               QStringLiteral("@1模拟命令@1执行效果"));
    connect(ctrl_test, &QPushButton::clicked, this, [this] { testTask(); });
    taskBox->addWidget(ctrl_test, 0, Qt::AlignHCenter);
    frames.row->addWidget(taskFrame, 0);
    layout->addLayout(frames.row);
}

void setupWindows::setDefaults() {
    setMatchMode(0);
    if (ctrl_state)
        ctrl_state->setCurrentIndex(0);
    if (ctrl_trans)
        ctrl_trans->setValue(200);
    for (int i = 0; i < 4; ++i)
        if (ctrl_place[i])
            ctrl_place[i]->setValue(PLACE_DEFAULTS[i]);
    refreshProcessInfos(true);
}

void setupWindows::loadStored(const TaskRow &row) {
    setMatchMode(row.object == QLatin1String("1") ? 1 : 0);
    const QStringList names = splitMulti(row.parameter1);
    const QStringList pids = splitMulti(row.parameter2);
    QStringList pidMiss, nameMiss;
    // Every entry is looked up by its PID first, whatever the match mode.
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString pid = pids.value(i);
        if (names.at(i).isEmpty() && pid.isEmpty())
            continue;
        if (const QTreeWidgetItem *item = pid.isEmpty() ? nullptr : m_picker->systemItem(pid))
            m_picker->addTaskRow({pid, {item->text(1), pid}});
        else
            pidMiss.append(names.at(i));
    }
    if (!pidMiss.isEmpty()) {
        // Declined: the entries are left out, not kept without a PID to fail every run.
        const bool yes = processpicker::askMatchByName(this, pidMiss);
        regrabInput();
        for (const QString &name : yes ? pidMiss : QStringList()) {
            if (const QTreeWidgetItem *item = firstByName(name))
                m_picker->addTaskRow({item->text(2), {name, item->text(2)}});
            else
                nameMiss.append(name);
        }
    }
    if (!nameMiss.isEmpty()) {
        const bool yes = processpicker::askAddUnmatched(this, nameMiss);
        regrabInput();
        if (yes)
            for (const QString &name : nameMiss)
                m_picker->addTaskRow({QString(), {name, QString()}});
    }
    if (ctrl_state)
        ctrl_state->setCurrentIndex(qBound(0, row.command.toInt(), 5));
    if (ctrl_trans)
        ctrl_trans->setValue(row.command.toInt());
    if (ctrl_place[0]) {
        const QStringList at = row.command.split(u'|');
        const QStringList size = row.parameter3.split(u'|');
        ctrl_place[0]->setValue(at.value(0).toInt());
        ctrl_place[1]->setValue(at.value(1).toInt());
        ctrl_place[2]->setValue(size.value(0).toInt());
        ctrl_place[3]->setValue(size.value(1).toInt());
    }
}

bool setupWindows::validate() {
    const bool ok = m_picker->requireEntries(QStringLiteral("选择进程"),
                                             QStringLiteral("请先添加要结束的进程！"));
    regrabInput();
    return ok;
}

QStringList setupWindows::kindValues() {
    QStringList names, pids;
    for (const PickerRow &row : m_picker->taskRows()) {
        names.append(row.cells.value(0));
        pids.append(row.cells.value(1));
    }
    QString command;
    QString sizes;
    if (ctrl_state)
        command = QString::number(qMax(0, ctrl_state->currentIndex()));
    else if (ctrl_trans)
        command = QString::number(ctrl_trans->value());
    else {
        command = pairText(ctrl_place[0]->value(), ctrl_place[1]->value());
        sizes = pairText(ctrl_place[2]->value(), ctrl_place[3]->value());
    }
    return {command, joinMulti(names), joinMulti(pids), sizes, QString::number(matchMode())};
}

QString setupWindows::autoSummary(int target) {
    (void)target;
    const bool byPid = matchMode() == 1;
    return m_picker->summary(
        [byPid](const PickerRow &row) {
            return byPid ? QStringLiteral("%1 (%2)").arg(row.cells.value(0), row.cells.value(1))
                         : row.cells.value(0);
        },
        QStringLiteral("等{}个"));
}

ActionResult setupWindows::apply(const QString &name, const QString &pid) {
    if (ctrl_state)
        return setProcessStatue(services(), name, pid, qMax(0, ctrl_state->currentIndex()));
    if (ctrl_trans)
        return setProcessWindowTrans(services(), name, pid, ctrl_trans->value());
    return setProcessWindowResize(services(), ctrl_place[0]->value(), ctrl_place[1]->value(), name,
                                  pid, ctrl_place[2]->value(), ctrl_place[3]->value());
}

void setupWindows::testTask() {
    const QList<PickerRow> rows = m_picker->taskRows();
    if (rows.isEmpty()) {
        setStatus(QStringLiteral("@1请先添加进程到任务列表！@1"), true);
        return;
    }
    const bool byPid = matchMode() == 1;
    QStringList errors;
    for (const PickerRow &row : rows) {
        const ActionResult r =
            byPid ? apply(QString(), row.cells.value(1)) : apply(row.cells.value(0), QString());
        if (!r.ok())
            errors.append(r.error);
    }
    if (errors.isEmpty())
        setStatus(QStringLiteral("命令已执行，注意查看进程窗口是否已发生变化！"));
    else
        setStatus(errors.join(u'\n'), true);
}

void addProcWindowEditors(EditorRegistry &editors) {
    editors.add<setupWindows>(EditorTexts("procwindow", {}));
}
