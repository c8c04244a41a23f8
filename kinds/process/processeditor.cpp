#include "kinds/process/processeditor.h"

#include "kinds/frame/editorregistry.h"

#include "core/catalogue.h"
#include "core/taskrecord.h"
#include "kinds/process/processactions.h"
#include "kinds/process/processcalls.h"
#include "kinds/process/processpicker.h"
#include "widgets/deferred.h"
#include "widgets/questionbox.h"
#include "widgets/tooltip.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString STR_NO_PROCESS = QStringLiteral("请先添加要结束的进程！");
const QString STR_REFRESH_SOON = QStringLiteral("命令已执行，稍等片刻后会@2自动刷新@2进程信息！");
constexpr int INT_REFRESH_DELAY_MS = 100;

} // namespace

setupProcess::setupProcess(const KindEditorContext &context) : ProcessPickerEditor(context) {
    Options options;
    options.helpSection = false;
    // The list is read and the stored processes are matched once the window stands, so that
    // the questions about missing processes have their window.
    options.fillListsInShow = true;
    options.resizable = true;
    buildFrame(options);
}

int setupProcess::baseKind() const {
    const int k = kind();
    return k == kinds::KillByPid || k == kinds::KillTreeByPid ? k - 1 : k;
}

bool setupProcess::withChildren() const {
    return baseKind() == kinds::KillTreeByName;
}

QString setupProcess::windowTitleText() const {
    QString title = QStringLiteral("创建任务——结束进程");
    if (withChildren())
        title += QStringLiteral("（含子进程）");
    return title;
}

void setupProcess::buildSettings(QVBoxLayout *layout) {
    m_picker = new ListPicker(this, processpicker::options(),
                              [this](const QString &text, bool flash) { setStatus(text, flash); });
    ListPicker &p = *m_picker;
    p.addRefreshTool(QStringLiteral("刷新"), QStringLiteral("@1刷新@1系统进程列表"),
                     [this] { refreshProcessInfos(true); });
    p.addAddTool(QStringLiteral("添加"), QStringLiteral("将选中的进程@1添加@1@2任务列表@2中"));
    p.addToolGap();
    p.addDeleteTool(QStringLiteral("删除"), QStringLiteral("将@2任务列表@2中选中的进程@1删除@1"));
    p.addClearTool(QStringLiteral("清空"), QStringLiteral("将@2任务列表@2中所有进程@1清空@1"));
    p.addToolGap();
    ctrl_end =
        p.addTool(QStringLiteral("结束"), QStringLiteral("disable.png"),
                  QStringLiteral("@1结束@1@2系统进程列表@2选中的进程"), [this] { endFocused(); });
    p.addToolGap();
    ctrl_filter = p.addToolCheck(
        QStringLiteral("过滤同名"),
        QStringLiteral("将名称相同的进程@1合并显示@1\n按@2进程名@2匹配时可选此项，便于查找进程"));
    connect(ctrl_filter, &QCheckBox::toggled, this, [this] { refreshProcessInfos(true); });
    p.setItemTip([this](const PickerRow &row) { return itemTip(row); }, tipTime);

    const processpicker::Frames frames =
        processpicker::addFrames(this, p, layout, QStringLiteral("要结束的进程列表"));
    QVBoxLayout *taskBox = frames.taskBox;
    ctrl_byName = frames.byName;
    ctrl_byPid = frames.byPid;
    createToolTip(
        ctrl_byName,
        QStringLiteral("切换任务类型为@1按进程名@1模式\n按进程名匹配时会结束到所有@2同名@2进程"));
    createToolTip(ctrl_byPid,
                  QStringLiteral("切换任务类型为@1按PID@1模式\n按PID匹配时可精准结束掉指定进程"));
    ctrl_test =
        makeTestButton(QStringLiteral("结束进程测试"), QStringLiteral("48_process.ico"), 150,
                       QStringLiteral("@1模拟命令@1执行效果\n即尝试结束任务列表中的进程"));
    connect(ctrl_test, &QPushButton::clicked, this, [this] { testTask(); });
    taskBox->addWidget(ctrl_test, 0, Qt::AlignHCenter);
    frames.row->addWidget(frames.taskFrame, 0);
    layout->addLayout(frames.row);
}

void setupProcess::setDefaults() {
    const int k = kind();
    const bool byPid = k == kinds::KillByPid || k == kinds::KillTreeByPid;
    setMatchMode(byPid ? 1 : 0);
    {
        // Ticking the box must not read the list a second time.
        const QSignalBlocker block(ctrl_filter);
        ctrl_filter->setChecked(!byPid);
    }
    refreshProcessInfos(true);
}

void setupProcess::listed(const QList<ProcessRecord> &records) {
    m_records.clear();
    for (const ProcessRecord &r : records)
        m_records.insert(r.pid, r);
}

void setupProcess::loadStored(const TaskRow &row) {
    const QStringList names = splitMulti(row.parameter1);
    const QStringList pids = splitMulti(row.parameter2);
    const QStringList starts = splitMulti(row.parameter3);
    const bool byPid = matchMode() == 1;
    QStringList pidMiss, nameMiss;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString &name = names.at(i);
        if (name.isEmpty() && pids.value(i).isEmpty())
            continue;
        if (byPid) {
            const QString pid = pids.value(i);
            if (const QTreeWidgetItem *item = m_picker->systemItem(pid)) {
                m_picker->addTaskRow({pid, {item->text(1), pid}});
                if (!starts.value(i).isEmpty())
                    m_storedStarts.insert(pid, starts.value(i));
            } else {
                pidMiss.append(name);
            }
        } else if (const QTreeWidgetItem *item = firstByName(name)) {
            m_picker->addTaskRow({item->text(2), {name, item->text(2)}});
        } else {
            nameMiss.append(name);
        }
    }
    if (!pidMiss.isEmpty()) {
        const bool yes = processpicker::askMatchByName(this, pidMiss);
        regrabInput();
        if (yes) {
            for (const QString &name : pidMiss) {
                if (const QTreeWidgetItem *item = firstByName(name))
                    m_picker->addTaskRow({item->text(2), {name, item->text(2)}});
                else
                    nameMiss.append(name);
            }
        }
    }
    if (!nameMiss.isEmpty()) {
        const bool yes = processpicker::askAddUnmatched(this, nameMiss);
        regrabInput();
        if (yes)
            for (const QString &name : nameMiss)
                m_picker->addTaskRow({QString(), {name, QString()}});
    }
}

bool setupProcess::validate() {
    const bool ok = m_picker->requireEntries(QStringLiteral("选择进程"), STR_NO_PROCESS);
    regrabInput();
    return ok;
}

QStringList setupProcess::kindValues() {
    basicDatas[TV_KIND] = baseKind() + matchMode();
    QStringList names, pids, starts;
    bool anyStart = false;
    for (const PickerRow &row : m_picker->taskRows()) {
        const QString name = row.cells.value(0);
        const QString pid = row.cells.value(1);
        names.append(name);
        pids.append(pid);
        QString start = m_storedStarts.value(pid);
        const auto record = m_records.constFind(pid);
        if (record != m_records.constEnd() && record->imageName == name &&
            !record->startTime.isEmpty())
            start = record->startTime;
        anyStart = anyStart || !start.isEmpty();
        starts.append(start);
    }
    return {QString(), joinMulti(names), joinMulti(pids), anyStart ? joinMulti(starts) : QString(),
            QString()};
}

QString setupProcess::autoSummary(int target) {
    (void)target;
    const bool byPid = matchMode() == 1;
    return m_picker->summary(
        [byPid](const PickerRow &row) {
            return byPid ? QStringLiteral("%1 (%2)").arg(row.cells.value(0), row.cells.value(1))
                         : row.cells.value(0);
        },
        QStringLiteral("等{}个"));
}

QString setupProcess::itemTip(const PickerRow &row) {
    const QString pid = row.cells.value(1);
    return QStringLiteral("进程名称：@1%1@1 （PID:@1%2@1）").arg(row.cells.value(0), pid) +
           QStringLiteral("\n窗口标题：@2%1 @2").arg(row.cells.value(2)) +
           QStringLiteral("\n占用内存：@2%1 @2").arg(row.cells.value(3)) +
           QStringLiteral("\n文件位置：@2%1 @2").arg(getProcessPath(services(), pid));
}

void setupProcess::endEntries(const QList<PickerRow> &rows, bool children) {
    const bool byPid = matchMode() == 1;
    for (const PickerRow &row : rows) {
        const QString name = row.cells.value(0);
        const QString pid = row.cells.value(1);
        action::KillProcess call;
        call.withChildren = children;
        if (byPid) {
            call.pid = pid;
            call.storedName = name;
            call.startTime = m_records.value(pid).startTime;
        } else {
            call.name = name;
        }
        const ActionResult result = killProcess(services(), call);
        if (!result.ok())
            setStatus(result.error, true);
    }
}

void setupProcess::endFocused() {
    QTreeWidgetItem *item = m_picker->systemTable()->currentItem();
    if (!item) {
        setStatus(QStringLiteral("请先@1选择@1要结束的进程！"), true);
        return;
    }
    const PickerRow row = m_picker->systemRow(item);
    const QString name = row.cells.value(0);
    const QString pid = row.cells.value(1);
    const bool yes = questionbox::askYesNo(
        this, QStringLiteral("结束进程"),
        QStringLiteral("确定要结束“%1”(PID:%2)进程吗？\n强制结束可能会导致进程的数据丢失！！！")
            .arg(name, pid));
    regrabInput();
    if (!yes)
        return;
    setStatus(STR_REFRESH_SOON);
    action::KillProcess call{QString(), pid, false, name, m_records.value(pid).startTime};
    const ActionResult result = killProcess(services(), call);
    if (!result.ok())
        setStatus(result.error, true);
    callLater(this, INT_REFRESH_DELAY_MS, [this] { refreshProcessInfos(false); });
}

void setupProcess::testTask() {
    const QList<PickerRow> rows = m_picker->taskRows();
    if (rows.isEmpty()) {
        setStatus(STR_NO_PROCESS);
        return;
    }
    const bool yes =
        questionbox::askYesNo(this, QStringLiteral("结束进程测试"),
                              QStringLiteral("确定要结束指定的进程吗？可能会造成进程数据丢失！\n"
                                             "测试后任务中指定的进程将会被结束，请谨慎操作！"));
    regrabInput();
    if (!yes)
        return;
    setStatus(
        QStringLiteral("命令已执行，稍等片刻后会@2自动刷新@2进程信息，注意查看进程是否已结束！"));
    endEntries(rows, withChildren());
    callLater(this, INT_REFRESH_DELAY_MS, [this] { refreshProcessInfos(false); });
}

void addProcessEditors(EditorRegistry &editors) {
    editors.add<setupProcess>(EditorTexts("process", {}));
}
