#include "kinds/service/serviceeditor.h"

#include "kinds/frame/editorregistry.h"

#include "core/catalogue.h"
#include "core/taskrecord.h"
#include "kinds/service/serviceactions.h"
#include "kinds/service/servicecalls.h"
#include "widgets/deferred.h"
#include "widgets/questionbox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString STR_NO_SERVICE = QStringLiteral("请先@1添加@1要操作的服务！");
constexpr int COL_STATE = 2;
constexpr int COL_START_TYPE = 3;
constexpr int COL_DESCRIPTION = 4;

ListPicker::Options pickerOptions() {
    ListPicker::Options o;
    o.systemColumns = {{QStringLiteral("服务名"), 120, PickerSort::Pinyin},
                       {QStringLiteral("说明"), 200, PickerSort::Pinyin},
                       {QStringLiteral("状态"), 60, PickerSort::Pinyin},
                       {QStringLiteral("启动类型"), 80, PickerSort::Pinyin},
                       {QStringLiteral("描述"), 300, PickerSort::Pinyin}};
    o.systemRows = 5;
    o.taskColumns = {{QStringLiteral("服务名"), 210, PickerSort::None}};
    o.taskRows = 8;
    o.rowHeight = 18;
    o.taskCells = {0};
    PickerTexts &t = o.texts;
    t.added = QStringLiteral("已添加@1{}@1个服务！");
    t.alreadyListed = QStringLiteral("已添加@10@1个服务！");
    t.noSelection = QStringLiteral("请先选择要操作的服务！");
    t.clearTitle = QStringLiteral("清空所有");
    t.clearQuestion = QStringLiteral("清空任务中所有服务吗？");
    return o;
}

} // namespace

setupService::setupService(const KindEditorContext &context) : KindEditorFrame(context) {
    Options options;
    options.helpSection = false;
    // The list is read once the window stands.
    options.fillListsInShow = true;
    options.nameInfoTip = QStringLiteral("按任务服务添加@2任务名称@2的@1附加信息@1");
    options.describeInfoTip = QStringLiteral("按任务服务添加@2任务描述@2的@1附加信息@1");
    buildFrame(options);
}

// Workers still reading end into their own state; the rows they would have filled are gone.
setupService::~setupService() = default;

QString setupService::windowTitleText() const {
    return QStringLiteral("创建任务——系统服务设置");
}

void setupService::buildSettings(QVBoxLayout *layout) {
    m_picker = new ListPicker(this, pickerOptions(),
                              [this](const QString &text, bool flash) { setStatus(text, flash); });
    ListPicker &p = *m_picker;
    ctrl_refresh = p.addRefreshTool(QStringLiteral("刷新"), QStringLiteral("@1刷新@1系统的服务"),
                                    [this] { refreshServicsInfos(); });
    p.addAddTool(QStringLiteral("添加"),
                 QStringLiteral("@2添加@2@1选中@1的服务到任务\n@2双击@2系统服务列表同效"));
    // From the right edge: 清空, 删除, the task's 刷新, then the count.
    p.addToolStretch();
    ctrl_count = new QLabel(p.toolbar());
    ctrl_count->setStyleSheet(QStringLiteral("color: blue"));
    p.toolbar()->layout()->addWidget(ctrl_count);
    ctrl_taskRefresh =
        p.addTool(QStringLiteral("刷新"), QStringLiteral("refresh.png"),
                  QStringLiteral("@1刷新@1任务列表中服务的状态信息\n测试服务设置操作后用"),
                  [this] { refreshTaskInfos(); });
    p.addTool(QStringLiteral("删除"), QStringLiteral("delete.png"),
              QStringLiteral("@1删除@1@2任务列表@2选中的服务"), [this] { deleteCurrent(); });
    p.addClearTool(QStringLiteral("清空"), QStringLiteral("@1清空@1@2任务列表@2中的服务"));
    p.setItemTip([this](const PickerRow &row) { return itemTip(row); }, tipTime);

    layout->addWidget(p.toolbar());
    auto *row = new QHBoxLayout;
    auto *systemFrame = new QGroupBox(QStringLiteral("系统服务列表"), this);
    auto *systemBox = new QVBoxLayout(systemFrame);
    systemBox->addWidget(p.systemTable());
    row->addWidget(systemFrame, 3);

    auto *taskFrame = new QGroupBox(QStringLiteral("任务设置"), this);
    auto *taskBox = new QVBoxLayout(taskFrame);
    taskBox->addWidget(new QLabel(QStringLiteral("任务服务列表"), taskFrame));
    p.taskTable()->setHeaderHidden(true);
    taskBox->addWidget(p.taskTable());
    auto *actionRow = new QHBoxLayout;
    actionRow->addWidget(new QLabel(QStringLiteral("选择操作方式："), taskFrame));
    ctrl_action = new QComboBox(taskFrame);
    ctrl_action->addItems(STRS_SERVICE_ACTION);
    ctrl_action->setEditable(false);
    createToolTip(ctrl_action, QStringLiteral("指定任务服务的@1设置动作@1"));
    actionRow->addWidget(ctrl_action, 1);
    taskBox->addLayout(actionRow);
    ctrl_test = makeTestButton(
        QStringLiteral("服务设置测试"), QStringLiteral("48_service.ico"), 150,
        QStringLiteral("尝试@1操作@1@2任务列表@2中服务\n稍后用@1刷新@1查看测试是否成功"));
    connect(ctrl_test, &QPushButton::clicked, this, [this] { testTask(); });
    taskBox->addWidget(ctrl_test, 0, Qt::AlignHCenter);
    row->addWidget(taskFrame, 2);
    layout->addLayout(row);
}

int setupService::action() const {
    return ctrl_action->currentIndex();
}

void setupService::setAction(int op) {
    if (op >= 0 && op < ctrl_action->count())
        ctrl_action->setCurrentIndex(op);
}

void setupService::setDefaults() {
    setAction(0);
    refreshServicsInfos();
}

void setupService::refreshServicsInfos() {
    ctrl_refresh->setEnabled(false);
    if (m_fill)
        m_fill->cancel();
    m_fill.reset();
    QList<PickerRow> rows;
    QStringList names;
    const ServiceList list = getSystemServiceList(services());
    for (const ServiceRow &s : list.rows) {
        rows.append({s.name, {s.name, s.displayName, s.state, s.startType, QString()}});
        names.append(s.name);
    }
    m_picker->setSystemRows(rows);
    if (!list.error.isEmpty())
        setStatus(QStringLiteral("@1") + list.error + QStringLiteral("@1"), true);
    else
        setStatus(QStringLiteral(
                      "系统中共有@1%1@1个服务，请选择要@1操作@1的服务。列表中服务详细信息稍后更新")
                      .arg(rows.size()));
    ctrl_count->setText(QStringLiteral("列表服务数量：%1").arg(rows.size()));
    if (names.isEmpty()) {
        ctrl_refresh->setEnabled(true);
        return;
    }
    m_fill = std::make_unique<ServiceDetailFill>(services(), names);
    callLater(this, INT_DETAIL_POLL_MS, [this] { pollDetails(); });
}

void setupService::pollDetails() {
    if (!m_fill)
        return;
    // Asked before taking: rows that arrive between the two are taken at the next poll, and
    // none is dropped with a fill that ended meanwhile.
    const bool finished = m_fill->finished();
    for (const ServiceDetailRow &d : m_fill->take()) {
        if (QTreeWidgetItem *item = m_picker->systemItem(d.name)) {
            // An unknown start type does not hide the one the list already gave.
            if (d.startType != STRS_SERVICE_START_TYPE_TEXT.last() ||
                item->text(COL_START_TYPE).isEmpty())
                item->setText(COL_START_TYPE, d.startType);
            item->setText(COL_DESCRIPTION, d.description);
        }
    }
    if (!finished) {
        callLater(this, INT_DETAIL_POLL_MS, [this] { pollDetails(); });
        return;
    }
    m_fill.reset();
    ctrl_refresh->setEnabled(true);
}

void setupService::loadStored(const TaskRow &row) {
    for (const QString &name : splitMulti(row.command))
        if (!name.isEmpty())
            m_picker->addTaskRow({name, {name}});
    bool ok = false;
    const int op = row.parameter1.toInt(&ok);
    if (ok)
        setAction(op);
}

void setupService::refreshTaskInfos() {
    const QList<PickerRow> rows = m_picker->taskRows();
    if (rows.isEmpty()) {
        setStatus(STR_NO_SERVICE, true);
        return;
    }
    for (const PickerRow &row : rows)
        if (QTreeWidgetItem *item = m_picker->systemItem(row.key))
            item->setText(COL_START_TYPE, getServiceStartType(services(), row.key));
    setStatus(QStringLiteral("成@1更新@1任务列表的服务的@2状态信息@2！"));
}

void setupService::deleteCurrent() {
    QTreeWidget *task = m_picker->taskTable();
    QTreeWidgetItem *current = task->currentItem();
    if (task->selectedItems().isEmpty() || !current)
        return;
    const bool yes = questionbox::askYesNo(
        this, QStringLiteral("删除服务"),
        QStringLiteral("确定要删除任务中的“%1”服务吗？").arg(current->text(0)));
    regrabInput();
    if (yes)
        delete current;
}

void setupService::testTask() {
    const int op = action();
    const QString verb = STRS_SERVICE_ACTION.value(op);
    if (op == 1 || op == 2 || op == 4) {
        const bool yes = questionbox::askYesNo(
            this, QStringLiteral("%1服务").arg(verb),
            QStringLiteral("确定要%1吗？\n%1服务可能导致系统无法正常运行！").arg(verb));
        regrabInput();
        if (!yes)
            return;
    }
    const QList<PickerRow> rows = m_picker->taskRows();
    if (rows.isEmpty()) {
        setStatus(STR_NO_SERVICE, true);
        return;
    }
    setStatus(QStringLiteral("正在@1%1@1任务列表的@2服务@2，请稍等...").arg(verb));
    // A restart may wait on the system for long; the window keeps answering meanwhile.
    ctrl_test->setEnabled(false);
    QStringList keys;
    for (const PickerRow &row : rows)
        keys.append(row.key);
    auto errors = std::make_shared<QStringList>();
    runTestBeside(
        [&s = services(), keys, op, errors] {
            for (const QString &key : keys) {
                const ActionResult r = setServiceStatus(s, action::SetServiceStatus{key, op});
                if (!r.ok())
                    errors->append(r.error);
            }
            return errors->isEmpty() ? ActionResult::success()
                                     : ActionResult::failure(errors->join(u';'));
        },
        [this, verb, errors](const ActionResult &) { testDone(verb, *errors); });
}

void setupService::testDone(const QString &verb, const QStringList &errors) {
    ctrl_test->setEnabled(true);
    if (!errors.isEmpty()) {
        // What failed is told rather than passed off as sent.
        setStatus(QStringLiteral("【服务设置】") + errors.join(u';'), true);
        questionbox::ask(this, questionbox::Icon::Warning, questionbox::Buttons::Ok,
                         QStringLiteral("%1服务").arg(verb), errors.join(u'\n'));
        regrabInput();
        return;
    }
    setStatus(
        QStringLiteral("命令已发出，因为@1%1@1服务需要时间，稍后可@1手动刷新@1查看测试是否成功！")
            .arg(verb));
    questionbox::ask(
        this, questionbox::Icon::Information, questionbox::Buttons::Ok,
        QStringLiteral("%1服务").arg(verb),
        QStringLiteral("命令已发出，因为%1服务需要时间，稍后请手动刷新查看测试是否成功！")
            .arg(verb));
    regrabInput();
}

bool setupService::validate() {
    if (m_picker->taskRows().isEmpty()) {
        setStatus(STR_NO_SERVICE, true);
        return false;
    }
    return true;
}

QStringList setupService::kindValues() {
    QStringList names;
    for (const PickerRow &row : m_picker->taskRows())
        names.append(row.key);
    const QString joined = joinMulti(names);
    return {joined, QString::number(action()), QString(), QString(), joined};
}

QString setupService::autoSummary(int target) {
    const QList<PickerRow> rows = m_picker->taskRows();
    if (rows.isEmpty()) {
        setStatus(STR_NO_SERVICE, target == 1);
        return QString();
    }
    if (target == 1) {
        QStringList names;
        for (const PickerRow &row : rows)
            names.append(row.key);
        return QStringLiteral("〖") + names.join(QStringLiteral("、")) + QStringLiteral("〗");
    }
    QString text;
    if (rows.size() == 1)
        text = rows.first().key;
    else if (rows.size() == m_picker->systemTable()->topLevelItemCount())
        text = QStringLiteral("所有服务");
    else
        text = QStringLiteral("%1个服务").arg(rows.size());
    return QStringLiteral("〖") + text + QStringLiteral("〗");
}

QString setupService::itemTip(const PickerRow &row) const {
    return QStringLiteral("服务描述：@2%1@2 \t\t状态：@1%2 @1\t\t启动类型：@2%3 @2")
               .arg(row.cells.value(1), row.cells.value(COL_STATE),
                    row.cells.value(COL_START_TYPE)) +
           QStringLiteral("\n服务说明：@2%1 @2").arg(row.cells.value(COL_DESCRIPTION));
}

void addServiceEditors(EditorRegistry &editors) {
    editors.add<setupService>(EditorTexts("service", {}));
}
