#include "kinds/recyclebin/recyclebineditor.h"

#include "kinds/frame/editorregistry.h"

#include "core/catalogue.h"
#include "core/taskrecord.h"
#include "kinds/frame/editortexts.h"
#include "kinds/recyclebin/recyclebinactions.h"
#include "widgets/deferred.h"
#include "widgets/questionbox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace {

constexpr int INT_REFRESH_RECYCLEBIN_INFO = 1000;
constexpr int COL_DRIVE = 0;
constexpr int COL_BIN = 6;

// The measurements still running, of every window: a closed window leaves its own to finish.
std::mutex g_runningMutex;
std::condition_variable g_runningDone;
int g_running = 0;

const EditorTexts &binTexts() {
    static const EditorTexts family("recyclebin", {{kinds::EmptyRecycleBin, QString(), QString()}});
    return family;
}

ListPicker::Options pickerOptions() {
    ListPicker::Options o;
    o.systemColumns = {{QStringLiteral("驱动器"), 150, PickerSort::Pinyin},
                       {QStringLiteral("盘符"), 40, PickerSort::Pinyin},
                       {QStringLiteral("类型"), 60, PickerSort::Pinyin},
                       {QStringLiteral("容量"), 90, PickerSort::None},
                       {QStringLiteral("已使用"), 90, PickerSort::None},
                       {QStringLiteral("使用率"), 50, PickerSort::None},
                       {QStringLiteral("回收站情况"), 150, PickerSort::None}};
    o.systemRows = 5;
    // Volume names and mount points run longest.
    o.fillColumn = COL_DRIVE;
    o.taskColumns = {{QStringLiteral("驱动器"), 160, PickerSort::None}};
    o.taskRows = 5;
    o.taskFillColumn = 0;
    o.rowHeight = 20;
    o.taskCells = {1};
    PickerTexts &t = o.texts;
    t.added = QStringLiteral("已添加@1{}@1个驱动器！");
    t.alreadyListed = QStringLiteral("已添加@10@1个驱动器！");
    t.noSelection = QStringLiteral("请先选择要操作的驱动器！");
    t.deleteTitle = QStringLiteral("删除驱动器");
    t.deleteQuestion = QStringLiteral("确定要删除任务中的选中驱动器吗？");
    t.deleted = QStringLiteral("已删除@1{}@1个驱动器！");
    t.deleteNoSelection = QStringLiteral("请先@1选择@1要删除的驱动器！");
    t.clearTitle = QStringLiteral("清空所有");
    t.clearQuestion = QStringLiteral("清空任务中所有驱动器吗？");
    t.cleared = QStringLiteral("已清空任务中的驱动器！");
    return o;
}

} // namespace

QString diskSizeText(qint64 bytes) {
    if (bytes <= 0)
        return QStringLiteral("0 B");
    struct Unit {
        qint64 size;
        const char *name;
    };
    for (const Unit u : {Unit{1073741824, "GB"}, {1048576, "MB"}, {1024, "KB"}, {1, "B"}})
        if (u.size <= bytes)
            return QString::number(double(bytes) / double(u.size), 'f', 2) + QLatin1Char(' ') +
                   QLatin1String(u.name);
    return QStringLiteral("0 B");
}

// What the workers hand to the GUI thread: (row id, text) pairs, under the lock.
struct setupRecycleBin::Measurements {
    QMutex mutex;
    QList<std::pair<QString, QString>> queue;
};

setupRecycleBin::setupRecycleBin(const KindEditorContext &context)
    : KindEditorFrame(context), m_measurements(std::make_shared<Measurements>()) {
    Options options;
    options.helpSection = false;
    options.nameInfoTip = QStringLiteral("按任务驱动器添加@2任务名称@2的@1附加信息@1");
    options.describeInfoTip = QStringLiteral("按任务驱动器添加@2任务描述@2的@1附加信息@1");
    options.resizable = true;
    // The drive count and the note on the bin sizes take two lines.
    options.statusLines = 2;
    buildFrame(options);
}

setupRecycleBin::~setupRecycleBin() = default;

void setupRecycleBin::joinWorkers() {
    std::unique_lock lock(g_runningMutex);
    g_runningDone.wait(lock, [] { return g_running == 0; });
}

QString setupRecycleBin::windowTitleText() const {
    return QStringLiteral("创建任务——清空回收站");
}

void setupRecycleBin::buildSettings(QVBoxLayout *layout) {
    m_picker = new ListPicker(this, pickerOptions(),
                              [this](const QString &text, bool flash) { setStatus(text, flash); });
    ListPicker &p = *m_picker;
    p.addRefreshTool(QStringLiteral("刷新"), QStringLiteral("@1刷新@1系统的驱动器"),
                     [this] { refresh(); });
    p.addAddTool(QStringLiteral("添加"),
                 QStringLiteral("@2添加@2@1选中@1的驱动器到任务\n@2双击@2系统驱动器列表同效"));
    p.addAddAllTool(QStringLiteral("全加"), QStringLiteral("@2添加@2@1所有@1驱动器到任务"));
    p.addToolGap();
    p.addTool(QStringLiteral("删除"), QStringLiteral("delete.png"),
              QStringLiteral("@1删除@1@2任务列表@2选中的驱动器"), [this] { deleteDrive(); });
    p.addClearTool(QStringLiteral("清空"), QStringLiteral("@1清空@1@2任务列表@2中的驱动器"));
    layout->addWidget(p.toolbar());

    auto *row = new QHBoxLayout;
    auto *taskFrame = new QGroupBox(QStringLiteral("任务设置"), this);
    auto *taskBox = new QVBoxLayout(taskFrame);
    taskBox->addWidget(new QLabel(QStringLiteral("任务驱动器列表"), taskFrame));
    taskBox->addWidget(p.taskTable());
    ctrl_test = makeTestButton(
        QStringLiteral("清空回收站测试"), windowIconFile(), 0,
        QStringLiteral("尝试@1清空@1任务列表中@2驱动器@2的回收站\n主要是测试任务是否能正常执行"));
    connect(ctrl_test, &QPushButton::clicked, this, [this] { testCommand(); });
    taskBox->addWidget(ctrl_test, 0, Qt::AlignHCenter);
    row->addWidget(taskFrame, 0);
    auto *systemFrame = new QGroupBox(QStringLiteral("系统驱动器列表（本地硬盘）"), this);
    auto *systemBox = new QVBoxLayout(systemFrame);
    systemBox->addWidget(p.systemTable());
    // A wider window widens the system list, whose columns need the room.
    row->addWidget(systemFrame, 1);
    layout->addLayout(row);
}

void setupRecycleBin::refresh() {
    m_filled = 0;
    QList<PickerRow> rows;
    for (const FixedDrive &d : fixedDrives(services())) {
        const qint64 used = d.size - d.freeSpace;
        const QString usage =
            d.size > 0 ? QString::number(double(used) / double(d.size) * 100.0, 'f', 2) + "%"
                       : QStringLiteral("0.00%");
        rows.append(
            {d.deviceId,
             {QStringLiteral("%1 (%2)").arg(d.volumeName, d.deviceId), d.deviceId, d.fileSystem,
              diskSizeText(d.size), diskSizeText(used), usage, QStringLiteral("...")}});
    }
    m_picker->setSystemRows(rows);
    setStatus(QStringLiteral("系统中共有@1%1@1个驱动器，请选择要@1清空回收站@1的驱动器。列表中回收"
                             "站信息稍后更新，数据可能不准确，仅作参考。")
                  .arg(rows.size()));
    // The services outlive every window; a window that closes does not wait for a
    // measurement, whose result then goes with the shared queue.
    const Services *s = &services();
    for (const PickerRow &row : rows) {
        std::shared_ptr<Measurements> shared = m_measurements;
        const QString id = row.key;
        {
            std::lock_guard lock(g_runningMutex);
            ++g_running;
        }
        std::thread([shared, s, id] {
            const qint64 bytes = recycleBinBytes(*s, id);
            const QString text = bytes < 0 ? QStringLiteral("-") : diskSizeText(bytes);
            {
                QMutexLocker lock(&shared->mutex);
                shared->queue.append({id, text});
            }
            std::lock_guard lock(g_runningMutex);
            --g_running;
            g_runningDone.notify_all();
        }).detach();
    }
    if (!m_polling && !rows.isEmpty()) {
        m_polling = true;
        callLater(this, INT_REFRESH_RECYCLEBIN_INFO, [this] { takeMeasurements(); });
    }
}

void setupRecycleBin::takeMeasurements() {
    QList<std::pair<QString, QString>> taken;
    {
        QMutexLocker lock(&m_measurements->mutex);
        taken.swap(m_measurements->queue);
    }
    for (const auto &[id, text] : taken) {
        // A late answer of an earlier refresh lands in the row of the same drive.
        if (QTreeWidgetItem *item = m_picker->systemItem(id)) {
            if (item->text(COL_BIN) == QStringLiteral("..."))
                ++m_filled;
            item->setText(COL_BIN, text);
        }
    }
    if (m_filled >= m_picker->systemTable()->topLevelItemCount()) {
        m_polling = false;
        return;
    }
    callLater(this, INT_REFRESH_RECYCLEBIN_INFO, [this] { takeMeasurements(); });
}

void setupRecycleBin::deleteDrive() {
    QTreeWidget *task = m_picker->taskTable();
    QTreeWidgetItem *item = task->currentItem();
    if (!item || !item->isSelected()) {
        setStatus(QStringLiteral("请先@1选择@1要删除的驱动器！"), true);
        return;
    }
    const QString drive = m_picker->taskRow(item).key;
    const bool yes =
        questionbox::askYesNo(this, QStringLiteral("删除驱动器"),
                              QStringLiteral("确定要删除任务中的“%1”驱动器吗？").arg(drive));
    regrabInput();
    if (yes)
        delete item;
}

QStringList setupRecycleBin::taskDrives() const {
    QStringList out;
    for (const PickerRow &row : m_picker->taskRows())
        out.append(row.key);
    return out;
}

void setupRecycleBin::testCommand() {
    const bool yes = questionbox::askYesNo(
        this, QStringLiteral("清空收回站"),
        QStringLiteral("确定要清空任务列表中驱动器的收回站吗？\n将导致删除的文件、目录无法恢复！"));
    regrabInput();
    if (!yes)
        return;
    const QStringList drives = taskDrives();
    if (drives.isEmpty()) {
        setStatus(QStringLiteral("请先@1添加@1要测试的驱动器！"), true);
        return;
    }
    setStatus(QStringLiteral("正在@1清空@1任务驱动器的@2回收站@2，请稍等..."));
    QStringList errors;
    for (const QString &drive : drives) {
        const ActionResult r = emptybin(services(), drive);
        if (!r.ok())
            errors.append(r.error);
    }
    // A failed drive is shown rather than passed off as a command that went out.
    if (!errors.isEmpty()) {
        setStatus(errors.join(QLatin1Char('\n')), true);
        return;
    }
    setStatus(
        QStringLiteral("命令已发出，因为清空回收站需要时间，稍后可@1手动刷新@1查看测试是否成功！"));
    questionbox::showInfo(
        this, QStringLiteral("清空回收站测试"),
        QStringLiteral("命令已发出，因为清空回收站需要时间，稍后请手动刷新查看测试是否成功！"));
    regrabInput();
}

void setupRecycleBin::setDefaults() {
    refresh();
}

void setupRecycleBin::loadStored(const TaskRow &row) {
    for (const QString &piece : splitMulti(row.object)) {
        const QString drive = piece.trimmed();
        if (!drive.isEmpty())
            m_picker->addTaskRow({drive, {drive}});
    }
}

bool setupRecycleBin::validate() {
    if (!m_picker->requireEntries(QStringLiteral("选择驱动器"), QStringLiteral("请先添加驱动器！")))
        return false;
    if (ctrl_name->text().isEmpty()) {
        setStatus(QStringLiteral("@1任务名称不能为空！@1"), true);
        return false;
    }
    return true;
}

QStringList setupRecycleBin::kindValues() {
    return {QString(), QString(), QString(), QString(), joinMulti(taskDrives())};
}

QString setupRecycleBin::autoSummary(int target) {
    const QStringList drives = taskDrives();
    if (drives.isEmpty()) {
        setStatus(QStringLiteral("请先@1添加@1要操作的驱动器！"));
        return QString();
    }
    if (target == 1)
        return QStringLiteral("〖") + drives.join(QStringLiteral("、")) + QStringLiteral("〗");
    if (drives.size() == 1)
        return QStringLiteral("〖") + drives.first() + QStringLiteral("〗");
    if (drives.size() == m_picker->systemTable()->topLevelItemCount())
        return QStringLiteral("〖所有驱动器〗");
    return QStringLiteral("〖%1个驱动器〗").arg(drives.size());
}

void addRecycleBinEditors(EditorRegistry &editors) {
    editors.add<setupRecycleBin>(binTexts());
}
