#include "kinds/network/networkeditor.h"

#include "kinds/frame/editorregistry.h"

#include "core/catalogue.h"
#include "core/taskrecord.h"
#include "kinds/network/networkactions.h"
#include "widgets/deferred.h"
#include "widgets/imageload.h"
#include "widgets/questionbox.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int INT_REFRESH_DELAY_MS = 500;
constexpr int INT_TEST_ICON = 48;
const QString STR_CONNECTED = QStringLiteral("连接");
const QString STR_DISCONNECTED = QStringLiteral("断开");
const QString STR_ENABLED = QStringLiteral("启用");
const QString STR_DISABLED = QStringLiteral("禁用");
const QColor COLOR_DISABLED(0xFF, 0x88, 0x88);
const QColor COLOR_NOT_CONNECTED(0x55, 0x55, 0xFF);
// The row's tag: "Disabled", "NotCont" or empty.
constexpr int ROLE_TAG = Qt::UserRole + 1;

enum Column { C_NAME, C_IP, C_MAC, C_CONNECTED, C_STATE, C_DESCRIPTION };

ListPicker::Options pickerOptions() {
    ListPicker::Options o;
    o.systemColumns = {{QStringLiteral("网络连接名称"), 220, PickerSort::Pinyin},
                       {QStringLiteral("IP地址"), 100, PickerSort::Pinyin},
                       {QStringLiteral("MAC地址"), 120, PickerSort::Pinyin},
                       {QStringLiteral("连接"), 40, PickerSort::Pinyin},
                       {QStringLiteral("状态"), 40, PickerSort::Pinyin},
                       {QStringLiteral("描述"), 0, PickerSort::Pinyin}};
    o.systemRows = 5;
    o.fillColumn = C_NAME;
    o.taskColumns = {{QStringLiteral("网络连接名称"), 160, PickerSort::None}};
    o.taskRows = 5;
    o.taskFillColumn = 0;
    o.rowHeight = 20;
    o.taskCells = {C_NAME};
    PickerTexts &t = o.texts;
    t.added = QStringLiteral("已添加@1{}@1个网络连接！");
    t.alreadyListed = QStringLiteral("已添加@10@1个网络连接！");
    t.noSelection = QStringLiteral("请先选择要操作的网络连接！");
    t.clearTitle = QStringLiteral("清空所有");
    t.clearQuestion = QStringLiteral("清空任务中所有网络连接吗？");
    return o;
}

QString stateWord(int state) {
    return state == 1 ? STR_ENABLED : STR_DISABLED;
}

} // namespace

setupNetword::setupNetword(const KindEditorContext &context) : KindEditorFrame(context) {
    Options options;
    options.helpSection = false;
    options.nameRowShared = true;
    options.fillListsInShow = true;
    options.nameInfoTip = QStringLiteral("按任务网络连接添加@2任务名称@2的@1附加信息@1");
    options.describeInfoTip = QStringLiteral("按任务网络连接添加@2任务描述@2的@1附加信息@1");
    options.resizable = true;
    buildFrame(options);
}

QString setupNetword::windowTitleText() const {
    return QStringLiteral("创建任务——网络连接设置窗口");
}

QString setupNetword::windowIconFile() const {
    return action() == 1 ? QStringLiteral("48_nete.ico") : QStringLiteral("48_netd.ico");
}

QPushButton *setupNetword::tool(const QString &icon) const {
    return m_tools.value(icon);
}

void setupNetword::buildSettings(QVBoxLayout *layout) {
    m_picker = new ListPicker(this, pickerOptions(),
                              [this](const QString &text, bool flash) { setStatus(text, flash); });
    ListPicker &p = *m_picker;
    const auto addTool = [&](const QString &icon, const QString &tip, std::function<void()> fn) {
        m_tools.insert(icon, p.addTool(QString(), icon, tip, std::move(fn)));
    };
    addTool(QStringLiteral("refresh.png"), QStringLiteral("@1刷新@1系统的网络连接"),
            [this] { refreshNetworkInfos(1); });
    addTool(QStringLiteral("add.png"),
            QStringLiteral("@2添加@2@1选中@1的网络连接到任务\n@2双击@2系统网络连接列表同效"),
            [this] { addNetwork(false); });
    addTool(QStringLiteral("add_all.png"), QStringLiteral("@2添加@2@1所有@1网络连接到任务"),
            [this] { addNetwork(true); });
    addTool(QStringLiteral("add_connect.png"), QStringLiteral("@2添加@2@1已连接@1的网络连接到任务"),
            [this] { addNetwork(true, 1, 0); });
    addTool(QStringLiteral("add_break.png"), QStringLiteral("@2添加@2@1已断开@1的网络连接到任务"),
            [this] { addNetwork(true, 2, 0); });
    addTool(QStringLiteral("add_ena.png"), QStringLiteral("@2添加@2@1已启用@1的网络连接到任务"),
            [this] { addNetwork(true, 0, 1); });
    addTool(QStringLiteral("add_disa.png"), QStringLiteral("@2添加@2@1已禁用@1的网络连接到任务"),
            [this] { addNetwork(true, 0, 2); });
    p.addToolGap();
    addTool(QStringLiteral("delete.png"), QStringLiteral("@1删除@1@2任务列表@2选中的网络连接"),
            [this] { onDeleteNetwork(); });
    addTool(QStringLiteral("clean.png"), QStringLiteral("@1清空@1@2任务列表@2中的网络连接"),
            [this] { onCleanNetwork(); });
    p.addToolGap();
    addTool(QStringLiteral("enable.png"), QStringLiteral("@1启用@1@2系统列表@2选中的网络连接"),
            [this] { onChangeNewStatus(1); });
    addTool(QStringLiteral("disable.png"), QStringLiteral("@1禁用@1@2系统列表@2选中的网络连接"),
            [this] { onChangeNewStatus(0); });
    p.systemTable()->setColumnHidden(C_DESCRIPTION, true);
    p.taskTable()->header()->hide();
    p.setItemTip([this](const PickerRow &row) { return itemTip(row); }, tipTime);

    layout->addWidget(p.toolbar());
    auto *row = new QHBoxLayout;
    auto *systemFrame = new QGroupBox(QStringLiteral("系统网络连接列表"), this);
    auto *systemBox = new QVBoxLayout(systemFrame);
    systemBox->addWidget(p.systemTable());
    // A wider window widens the system list, whose columns need the room.
    row->addWidget(systemFrame, 1);

    auto *taskFrame = new QGroupBox(QStringLiteral("任务设置"), this);
    auto *taskBox = new QVBoxLayout(taskFrame);
    taskBox->addWidget(new QLabel(QStringLiteral("任务网络连接列表"), taskFrame));
    taskBox->addWidget(p.taskTable());
    auto *actionRow = new QHBoxLayout;
    actionRow->addWidget(new QLabel(QStringLiteral("任务动作"), taskFrame));
    ctrl_enable = new QRadioButton(STR_ENABLED, taskFrame);
    ctrl_disable = new QRadioButton(STR_DISABLED, taskFrame);
    auto *actions = new QButtonGroup(this);
    actions->addButton(ctrl_enable, 1);
    actions->addButton(ctrl_disable, 0);
    createToolTip(ctrl_enable, QStringLiteral("将任务类型切换为@1启用网络@1"));
    createToolTip(ctrl_disable, QStringLiteral("将任务类型切换为@1禁用网络@1"));
    connect(actions, &QButtonGroup::idClicked, this, [this] { changeButton(); });
    actionRow->addWidget(ctrl_enable);
    actionRow->addWidget(ctrl_disable);
    actionRow->addStretch(1);
    taskBox->addLayout(actionRow);
    ctrl_test = makeTestButton(
        QStringLiteral("禁用网络连接"), QStringLiteral("48_netd.ico"), 150,
        QStringLiteral("尝试将任务列表中的@2网络连接@2全部@1启用@1/@1禁用@1\n"
                       "主要是测试任务是否能正常执行\n软件的@1权限不够@1可能会导致测试失败"));
    connect(ctrl_test, &QPushButton::clicked, this, [this] { onNetworkTest(); });
    taskBox->addWidget(ctrl_test, 0, Qt::AlignHCenter);
    row->addWidget(taskFrame, 0);
    layout->addLayout(row);
}

int setupNetword::action() const {
    if (ctrl_enable)
        return ctrl_enable->isChecked() ? 1 : 0;
    return kind() == kinds::NetworkOn ? 1 : 0;
}

void setupNetword::setAction(int state) {
    (state == 1 ? ctrl_enable : ctrl_disable)->setChecked(true);
    changeButton();
}

void setupNetword::changeButton() {
    const int state = action();
    basicDatas[TV_KIND] = state == 1 ? kinds::NetworkOn : kinds::NetworkOff;
    const QString icon = windowIconFile();
    ctrl_test->setText(state == 1 ? QStringLiteral("  启用网络连接")
                                  : QStringLiteral("  禁用网络连接"));
    ctrl_test->setIcon(QIcon(loadImage(icon, INT_TEST_ICON, INT_TEST_ICON)));
    setWindowIcon(QIcon(loadImage(icon)));
    const QString from = state == 1 ? STR_DISABLED : STR_ENABLED;
    const QString to = stateWord(state);
    for (QLineEdit *entry : {ctrl_name, ctrl_describe})
        if (entry)
            entry->setText(entry->text().replace(from, to));
}

void setupNetword::setDefaults() {
    refreshNetworkInfos(1);
    setAction(kind() == kinds::NetworkOn ? 1 : 0);
}

void setupNetword::refreshNetworkInfos(int info) {
    const NetworkList list = getNetworkList(services());
    QList<PickerRow> rows;
    QList<std::optional<NetworkInfo>> details;
    for (const NetworkRecord &a : list.adapters) {
        const std::optional<NetworkInfo> d = getNetworkInfos(services(), a.name);
        details.append(d);
        const NetworkInfo shown = d.value_or(NetworkInfo{});
        rows.append({a.name,
                     {a.name, shown.ip, shown.mac, a.connected ? STR_CONNECTED : STR_DISCONNECTED,
                      a.enabled ? STR_ENABLED : STR_DISABLED, shown.description}});
    }
    m_picker->setSystemRows(rows);
    QTreeWidget *table = m_picker->systemTable();
    for (int i = 0; i < table->topLevelItemCount() && i < list.adapters.size(); ++i) {
        QTreeWidgetItem *item = table->topLevelItem(i);
        const NetworkRecord &a = list.adapters.at(i);
        const std::optional<NetworkInfo> &d = details.at(i);
        QString icon = QStringLiteral("unknow.png");
        if (d && d->otherFound)
            icon = d->wireless ? QStringLiteral("wifi.png") : QStringLiteral("link.png");
        item->setIcon(C_NAME, QIcon(loadImage(icon, 16, 16)));
        item->setData(C_NAME, Qt::UserRole + 2, icon);
        QString tag;
        if (!a.enabled)
            tag = QStringLiteral("Disabled");
        else if (!a.connected)
            tag = QStringLiteral("NotCont");
        item->setData(C_NAME, ROLE_TAG, tag);
        if (!tag.isEmpty()) {
            const QColor colour = a.enabled ? COLOR_NOT_CONNECTED : COLOR_DISABLED;
            for (int c = 0; c < item->columnCount(); ++c)
                item->setBackground(c, colour);
        }
    }
    if (info != 1)
        return;
    if (rows.isEmpty()) {
        QString text =
            QStringLiteral("系统中未找到可用的@1网络连接@1！请检查@2网络连接驱动@2、@2软件权限@2、"
                           "或@2系统命令@2是否缺失！");
        if (!list.diagnostic.isEmpty())
            text += u'\n' + list.diagnostic;
        setStatus(text);
    } else {
        setStatus(
            QStringLiteral("系统中共有@1%1@1个网络连接，请选择要@1禁用@1或@1启用@1的网络连接。")
                .arg(rows.size()));
    }
}

void setupNetword::addNetwork(bool all, int connection, int state) {
    if (!all) {
        m_picker->addSelected();
        return;
    }
    if (connection == 0 && state == 0) {
        m_picker->addAll();
        return;
    }
    m_picker->addMatching([connection, state](const PickerRow &row) {
        const QString c = row.cells.value(C_CONNECTED);
        const QString s = row.cells.value(C_STATE);
        if ((connection == 1 && c == STR_DISCONNECTED) || (connection == 2 && c == STR_CONNECTED))
            return false;
        if ((state == 1 && s == STR_DISABLED) || (state == 2 && s == STR_ENABLED))
            return false;
        return true;
    });
}

void setupNetword::onDeleteNetwork() {
    QTreeWidget *task = m_picker->taskTable();
    QTreeWidgetItem *item = task->currentItem();
    if (!item || !item->isSelected())
        return;
    const bool yes = questionbox::askYesNo(
        this, QStringLiteral("删除网络连接"),
        QStringLiteral("确定要删除任务中的“%1”网络连接吗？").arg(item->text(0)));
    regrabInput();
    if (yes)
        delete item;
}

void setupNetword::onCleanNetwork() {
    m_picker->clearTask();
    regrabInput();
}

QStringList setupNetword::taskNames() const {
    QStringList names;
    for (const PickerRow &row : m_picker->taskRows())
        names.append(row.cells.value(0));
    return names;
}

void setupNetword::onChangeNewStatus(int state) {
    QTreeWidgetItem *item = m_picker->systemTable()->currentItem();
    const QString word = stateWord(state);
    if (!item) {
        setStatus(QStringLiteral("请先选择要@1%1@1的网络连接！").arg(word));
        return;
    }
    const QString name = item->text(C_NAME);
    if (item->text(C_STATE) == word) {
        setStatus(QStringLiteral("网络连接“@1%1@1”已经为@2%2@2状态！").arg(name, word));
        return;
    }
    if (state == 0) {
        const bool yes = questionbox::askYesNo(
            this, QStringLiteral("禁用网络连接"),
            QStringLiteral("确定要禁用“%1”网络连接吗？\n可能导致当前系统不能正常使用网络！")
                .arg(QString(name).remove(QStringLiteral("@1"))));
        regrabInput();
        if (!yes)
            return;
    }
    setStatus(QStringLiteral("正在@1%1@1“@2%2@2”网络连接，请稍等...").arg(word, name));
    // Switching waits on the system; the window keeps answering meanwhile.
    runTestBeside(
        [&s = services(), state, name] { return setNetworkStatus(s, state, name); },
        [this, name, word](const ActionResult &result) {
            if (result.ok())
                setStatus(QStringLiteral("“@2%1@2”已@1%2@1，稍等片刻后会@2自动刷新@2网络连接信息！")
                              .arg(name, word));
            else
                setStatus(result.error, true);
            callLater(this, INT_REFRESH_DELAY_MS, [this] { refreshNetworkInfos(0); });
        });
}

void setupNetword::onNetworkTest() {
    const int state = action();
    if (state == 0) {
        const bool yes = questionbox::askYesNo(
            this, QStringLiteral("禁用网络连接"),
            QStringLiteral(
                "确定要禁用任务列表中的网络连接吗？\n可能导致当前系统不能正常使用网络！"));
        regrabInput();
        if (!yes)
            return;
    }
    const QStringList names = taskNames();
    if (names.isEmpty()) {
        setStatus(QStringLiteral("请先@1添加@1要测试的网络连接！"), true);
        return;
    }
    setStatus(QStringLiteral("正在@1%1@1任务网络连接，请稍等...").arg(stateWord(state)));
    ctrl_test->setEnabled(false);
    auto errors = std::make_shared<QStringList>();
    runTestBeside(
        [&s = services(), state, names, errors] {
            for (const QString &name : names) {
                const ActionResult r = setNetworkStatus(s, state, name);
                if (!r.ok())
                    errors->append(r.error);
            }
            return errors->isEmpty() ? ActionResult::success()
                                     : ActionResult::failure(errors->join(u'\n'));
        },
        [this, errors](const ActionResult &) {
            ctrl_test->setEnabled(true);
            if (errors->isEmpty())
                setStatus(QStringLiteral(
                    "命令已发出，稍后网络连接列表会@2自动刷新@2，可查看测试是否成功！"));
            else
                setStatus(errors->join(u'\n'), true);
            callLater(this, INT_REFRESH_DELAY_MS, [this] { refreshNetworkInfos(0); });
        });
}

void setupNetword::loadStored(const TaskRow &row) {
    for (const QString &name : splitMulti(row.object))
        if (!name.isEmpty())
            m_picker->addTaskRow({name, {name}});
}

bool setupNetword::validate() {
    const bool ok = m_picker->requireEntries(QStringLiteral("选择网络连接"),
                                             QStringLiteral("请先添加网络连接！"));
    regrabInput();
    if (!ok)
        return false;
    if (ctrl_name && ctrl_name->text().isEmpty()) {
        setStatus(QStringLiteral("@1任务名称不能为空！@1"), true);
        return false;
    }
    return true;
}

QStringList setupNetword::kindValues() {
    basicDatas[TV_KIND] = action() == 1 ? kinds::NetworkOn : kinds::NetworkOff;
    return {QString(), QString(), QString(), QString(), joinMulti(taskNames())};
}

QString setupNetword::autoSummary(int target) {
    const QStringList names = taskNames();
    if (names.isEmpty()) {
        setStatus(QStringLiteral("请先@1添加@1要操作的网络连接！"));
        return QString();
    }
    if (target == 1)
        return QStringLiteral("〖") + names.join(QStringLiteral("、")) + QStringLiteral("〗");
    if (names.size() == 1)
        return QStringLiteral("〖%1〗").arg(names.first());
    return QStringLiteral("〖%1个网络连接〗").arg(names.size());
}

QString setupNetword::itemTip(const PickerRow &row) const {
    const bool connected = row.cells.value(C_CONNECTED) == STR_CONNECTED;
    const bool enabled = row.cells.value(C_STATE) == STR_ENABLED;
    return QStringLiteral("网络链接名称：@1%1@1").arg(row.cells.value(C_NAME)) +
           QStringLiteral("\n描述：@2%1 @2").arg(row.cells.value(C_DESCRIPTION)) +
           QStringLiteral("\nIP地址：@2%1 @2").arg(row.cells.value(C_IP)) +
           QStringLiteral("\nMAC地址：@2%1 @2").arg(row.cells.value(C_MAC)) +
           QStringLiteral("\n连接状态：") +
           (connected ? QStringLiteral("@2已连接@2") : QStringLiteral("@1未连接@1")) +
           QStringLiteral("\n状态：") +
           (enabled ? QStringLiteral("@2已启用@2") : QStringLiteral("@1已禁用@1"));
}

void addNetworkEditors(EditorRegistry &editors) {
    editors.add<setupNetword>(EditorTexts("network", {}));
}
