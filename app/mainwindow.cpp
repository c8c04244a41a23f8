#include "app/mainwindow.h"

#include "app/apphost.h"
#include "app/hiding.h"
#include "app/lateruns.h"
#include "app/trayicon.h"
#include "widgets/placement.h"
#include "widgets/resizegrip.h"
#include "app/rowstree.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/diag.h"
#include "core/helpers.h"
#include "core/logbacklog.h"
#include "core/programfolder.h"
#include "core/settings.h"
#include "dialogs/setupdialog.h"
#include "engine/scheduler.h"
#include "platform/hotkey.h"
#include "widgets/accessnames.h"
#include "widgets/imageload.h"
#include "widgets/statusline.h"
#include "widgets/taskicons.h"
#include "widgets/tooltip.h"
#include "widgets/treehelpers.h"
#include "widgets/windowicon.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QSystemTrayIcon>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int INT_ROW_HEIGHT = 22;
constexpr int INT_GROUP_GAP = 8;

// Pictures of the toolbar and the menus, by file name.
const QStringList STRS_MAIN_PICTURES = {
    QStringLiteral("tree.png"),    QStringLiteral("create.ico"),   QStringLiteral("add_sub.png"),
    QStringLiteral("edit.ico"),    QStringLiteral("delete.png"),   QStringLiteral("clean.png"),
    QStringLiteral("refresh.png"), QStringLiteral("hide.png"),     QStringLiteral("hide2.png"),
    QStringLiteral("run.png"),     QStringLiteral("stop.png"),     QStringLiteral("run_now.png"),
    QStringLiteral("run_cur.png"), QStringLiteral("stop_cur.png"), QStringLiteral("enable.png"),
    QStringLiteral("disable.png"), QStringLiteral("logs.png"),     QStringLiteral("setup.ico"),
    QStringLiteral("welcome.png"), QStringLiteral("help.png"),     QStringLiteral("about.png"),
    QStringLiteral("timer.png"),
};

QString withoutMarkers(QString text) {
    return text.remove(QStringLiteral("@1")).remove(QStringLiteral("@2"));
}

} // namespace

MainWindow::MainWindow(const MainWindowContext &context, QWidget *parent)
    : QWidget(parent), m_scheduler(*context.scheduler), m_clock(*context.clock),
      m_host(context.host), m_hotkeyHook(context.hotkey), m_openers(context.openers),
      m_preload(context.pictures) {
    // 1. Hidden until start(); closing goes through closeEvent.
    setWindowTitle(STR_PRODUCT_TITLE);
    // 2. Pictures.
    loadPictures();
    // 3. Layout and window icon.
    buildLayout();
    setWindowIcon(programWindowIcon());
    // 4. Tables of the databases; a damaged settings file is said, never written over.
    const QString damage = checkDatabase(DB_SYSTEM);
    createTables();
    // 5. Columns, styles and tags.
    setupTables();
    // 6. Global hotkey; the tip of the complete hiding keeps the one of the start.
    m_hiding = new WindowHiding(this, m_hotkeyHook,
                                {[this](const QString &text, bool blink) { report(text, blink); },
                                 [this] {
                                     if (!m_shownOnce) {
                                         showFirstTime();
                                         return;
                                     }
                                     show();
                                     raise();
                                     activateWindow();
                                 },
                                 [this] { close(); }},
                                this);
    hotkey = setup::value(setup::HotKey);
    m_hiding->registerHotkey(hotkey, false);
    toolTipOf(m_buttons.value(QStringLiteral("hide2")))
        ->setText(
            QStringLiteral("@1完全@1@2隐藏主界面@2\n只能靠@1热键@1恢复主界面\n@2热键@2为：@1%1@1")
                .arg(hotkeyText(hotkey)));
    // 7. Tooltip time, for every tooltip bound so far.
    tipTime = clampTipTime(setup::intValue(setup::TipTime));
    for (BoundToolTip *tip : std::as_const(m_tips))
        tip->setSeconds(tipTime);
    // 8.
    m_timerDeferred = true;
    refreshTask();
    if (m_host) {
        QPointer<MainWindow> self(this);
        m_host->setTimerRefresh(this, [self] {
            if (self)
                self->refreshTimer();
        });
        m_host->setLateRunsReport(this, [self](const QList<LateRun> &runs) {
            if (self)
                self->reportLateRuns(runs);
        });
    }
    // 9.
    isAutoRun = setup::intValue(setup::AutoRun) != 0;
    if (isAutoRun)
        startRunTask(0, false, true);
    // 10., 11. The panel is filled once, with the list as arming left it.
    if (setup::intValue(setup::ShowTimer) != 0)
        showTimerPanel(1);
    m_timerDeferred = false;
    m_timerRowsAfterPaint = isShowTimer && m_scheduler.entryCount() > 0;
    refreshTimer();
    // 12. Hidden behind the tray icon; start() then waits until the window is recalled.
    if (setup::intValue(setup::ShowIcon) != 0)
        hideMainWindow(true, true);
    // 13. The item tip keeps the tooltip time of the start.
    m_itemTip = new ToolTip(ctrl_treeTask->viewport(), this, tipTime * 1000);
    ctrl_treeTask->viewport()->setMouseTracking(true);
    ctrl_treeTask->viewport()->installEventFilter(this);
    // 14. The menus follow the first paint (event()).
    // Told last, so that no report of the start covers it.
    m_hiding->reportHotkeyFailure();
    m_logRetry = new QTimer(this);
    m_logRetry->setSingleShot(true);
    m_logRetry->setInterval(INT_LOG_RETRY_MS);
    connect(m_logRetry, &QTimer::timeout, this, [this] {
        m_logRetry->setInterval(std::min(2 * m_logRetry->interval(), INT_LOG_RETRY_LONGEST_MS));
        checkLogBacklog();
    });
    // Told from the writing thread; a queued call to a window already gone is dropped.
    logbacklog::setOnWaitingChanged([this] {
        QMetaObject::invokeMethod(this, &MainWindow::checkLogBacklog, Qt::QueuedConnection);
    });
    checkLogBacklog();
    if (!damage.isEmpty())
        reportDamagedSettings(damage);
}

MainWindow::~MainWindow() {
    logbacklog::setOnWaitingChanged({});
    m_hiding->windowClosing();
    // Row by row: the tree's own teardown recurses into every level.
    m_rows.clear();
    cleanItems(ctrl_treeTask);
    clearTimerRows();
}

void MainWindow::reportDamagedSettings(const QString &failure) {
    const QString path = QDir::toNativeSeparators(databasePath(DB_SYSTEM));
    diag::write(QStringLiteral("%1 is damaged (%2): settings read as their defaults, the file kept "
                               "as it is, no task armed by itself")
                    .arg(path, failure));
    report(QStringLiteral("@1设置数据库 %1 已损坏（%2）：程序未改动此文件，设置暂按默认值，"
                          "任务不会自动启动。请用备份替换该文件后重新启动。@1")
               .arg(path, failure));
}

void MainWindow::checkLogBacklog() {
    logbacklog::retry();
    const logbacklog::State state = logbacklog::state();
    if (state.waiting > 0 && !m_logRetry->isActive())
        m_logRetry->start();
    if (state.waiting == 0) {
        m_logRetry->stop();
        m_logRetry->setInterval(INT_LOG_RETRY_MS);
        // Cleared only while the warning is what the line shows.
        if (!m_logWarning.isEmpty() && ctrl_status->toPlainText() == withoutMarkers(m_logWarning))
            report(QString());
        m_logWarning.clear();
        return;
    }
    const QString warning = QStringLiteral("@1日志写入失败…@1%1 条日志等待写入").arg(state.waiting);
    if (warning == m_logWarning && ctrl_status->toPlainText() == withoutMarkers(warning))
        return;
    m_logWarning = warning;
    report(warning);
}

QStringList MainWindow::pictureFiles() {
    return STRS_MAIN_PICTURES;
}

void MainWindow::loadPictures() {
    for (const QString &file : STRS_MAIN_PICTURES) {
        const QImage image = m_preload ? m_preload->take(file) : loadImageRaw(file);
        if (!image.isNull())
            m_pictures.insert(file, QIcon(QPixmap::fromImage(image)));
    }
    // Read when a row of the kind is first drawn, so the window shows without the others.
    m_kindIcons = taskIconsOnDemand(20, 20);
    m_unknownKindIcon = iconOnDemand(QStringLiteral("unknow.png"), 20, 20);
}

void MainWindow::buildLayout() {
    // A task file dropped on the window is imported (after a question).
    setAcceptDrops(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(buildToolbar());

    auto *pane = new QSplitter(Qt::Vertical, this);
    pane->setOpaqueResize(false);
    pane->setChildrenCollapsible(false);

    ctrl_frameTask = new QGroupBox(QStringLiteral("任务列表"), pane);
    auto *taskLayout = new QVBoxLayout(ctrl_frameTask);
    auto *taskTree = new RowsTree(10, INT_ROW_HEIGHT, ctrl_frameTask);
    taskTree->setLevelLimit(INT_MAX_EXPANDED_LEVELS);
    ctrl_treeTask = taskTree;
    ctrl_treeTask->setMinimumHeight(150);
    taskLayout->addWidget(ctrl_treeTask);
    pane->addWidget(ctrl_frameTask);

    ctrl_frameTimer = new QGroupBox(QStringLiteral("已启动任务列表（定时器）"), pane);
    auto *timerLayout = new QVBoxLayout(ctrl_frameTimer);
    ctrl_treeTimer = new RowsTree(5, INT_ROW_HEIGHT, ctrl_frameTimer);
    ctrl_treeTimer->setMinimumHeight(100);
    timerLayout->addWidget(ctrl_treeTimer);
    pane->addWidget(ctrl_frameTimer);
    ctrl_frameTimer->hide();
    pane->setStretchFactor(0, 2);
    pane->setStretchFactor(1, 1);
    layout->addWidget(pane, 1);

    auto *bottom = new QHBoxLayout();
    ctrl_status = new QTextEdit(this);
    configureStatusLine(ctrl_status, 2);
    bottom->addWidget(ctrl_status, 1);
    setAccessible(ctrl_status, QStringLiteral("状态栏"));
    setAccessible(ctrl_treeTask, QStringLiteral("全部任务"));
    setAccessible(ctrl_treeTimer, QStringLiteral("已启动的任务"));
    ctrl_grip = new ResizeGrip(this);
    m_tips.append(bindToolTip(ctrl_grip, QStringLiteral("拖动可调整@1窗口大小@1"), tipTime));
    bottom->addWidget(ctrl_grip, 0, Qt::AlignBottom);
    layout->addLayout(bottom);
}

QToolButton *MainWindow::addTool(QLayout *row, const QString &key, const QString &picture,
                                 const QString &text, const QString &tip,
                                 std::function<void()> command) {
    auto *button = new QToolButton(this);
    button->setObjectName(QStringLiteral("ctrl_btn_%1").arg(key));
    const QIcon icon = m_pictures.value(picture);
    if (icon.isNull()) {
        button->setText(text);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    } else {
        button->setIcon(icon);
        button->setIconSize(QSize(32, 32));
    }
    if (!tip.isEmpty())
        m_tips.append(bindToolTip(button, tip, tipTime));
    // Read by its caption, as the buttons without pictures show it.
    setAccessible(button, text);
    connect(button, &QToolButton::clicked, this, [command = std::move(command)] { command(); });
    row->addWidget(button);
    m_buttons.insert(key, button);
    m_buttonOrder.append(button);
    return button;
}

void MainWindow::addShortcuts() {
    // The usual keys for the commands on tasks; a disabled button's key does nothing either.
    const struct {
        const char *key;
        QKeySequence sequence;
        const char *shown;
    } keys[] = {{"create", QKeySequence(Qt::Key_Insert), "Insert"},
                {"delete", QKeySequence(Qt::Key_Delete), "Delete"},
                {"edit", QKeySequence(Qt::Key_F2), "F2"},
                {"refresh", QKeySequence(Qt::Key_F5), "F5"}};
    for (const auto &k : keys) {
        QToolButton *button = m_buttons.value(QString::fromLatin1(k.key));
        auto *shortcut = new QShortcut(k.sequence, this);
        connect(shortcut, &QShortcut::activated, button, &QToolButton::click);
        if (BoundToolTip *tip = toolTipOf(button))
            tip->setText(tip->text() +
                         QStringLiteral("\n快捷键：@2%1@2").arg(QLatin1String(k.shown)));
    }
}

QWidget *MainWindow::buildToolbar() {
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 4);
    row->setSpacing(2);
    const auto gap = [row] { row->addSpacing(INT_GROUP_GAP); };

    addTool(row, "tree", "tree.png", "浏览", "显示当前完整的@1任务一览图@1",
            [this] { showTaskTree(); });
    gap();
    addTool(row, "create", "create.ico", "添加", "添加@1主任务@1", [this] { addNewTask(false); });
    addTool(row, "add_sub", "add_sub.png", "子任务", "给@2当前任务@2添加@1子任务@1",
            [this] { addNewTask(true); });
    addTool(row, "edit", "edit.ico", "修改", "@1修改@1@2当前任务@2信息\n@2双击@2任务同效",
            [this] { onDoubleClick_treeTask(); });
    addTool(row, "delete", "delete.png", "删除",
            "@1删除@1@2当前任务@2\n注意：会将其@1子任务@1一并@2删除@2", [this] { deleteTask(); });
    addTool(row, "clean", "clean.png", "清空", QString(), [this] { cleanTask(); });
    addTool(row, "refresh", "refresh.png", "刷新", "@1刷新@1@2任务列表@2信息",
            [this] { refreshTask(); });
    gap();
    addTool(row, "hide", "hide.png", "隐藏1",
            "@1隐藏主界面@1，且在系统显示@2托盘图标@2\n@2点击图标@2可恢复主界面",
            [this] { hideMainWindow(true); });
    // Its tip names the hotkey, which is read with the settings (step 6).
    addTool(row, "hide2", "hide2.png", "隐藏2", QStringLiteral("-"),
            [this] { hideMainWindow(false); });
    gap();
    addTool(
        row, "run", "run.png", "运行",
        "@1启动@1所有@2未过期@2的任务\n若任务字体为@2暗红色@2表示已过期\n@2禁用@2的任务不会被启动",
        [this] { startRunTask(); });
    addTool(row, "stop", "stop.png", "停止", "@1停止@1所有@2已启动@2的任务",
            [this] { cancelTask(); });
    addTool(row, "run_now", "run_now.png", "立即",
            "@1立即@1启动@2当前任务@2\n仅当前任务有效(含子任务)\n可用来测试任务效果",
            [this] { startRunNow(); });
    gap();
    addTool(row, "enable", "enable.png", "启用", "@1启用@1当前任务", [this] { setTaskStatus(1); });
    addTool(row, "disable", "disable.png", "禁用",
            "@1禁用@1当前任务\n禁用后其@2子任务@2将不会被@2启动@2", [this] { setTaskStatus(0); });
    gap();
    addTool(row, "logs", "logs.png", "日志", "打开@1日志管理@1窗口", [this] { openLogs(); });
    addTool(row, "setup", "setup.ico", "设置", "打开@1软件设置@1窗口", [this] { openSetup(); });
    addTool(row, "welcome", "welcome.png", "欢迎", "打开@1欢迎屏@1\n可查看软件的@2历史更新@2情况",
            [this] { openWelcom(); });
    addTool(row, "help", "help.png", "图例",
            "打开@1任务类型说明@1窗口\n可快速了解各任务类型及其用途", [this] { openTypeIcon(); });
    addTool(row, "about", "about.png", "关于", "打开@1关于@1窗口", [this] { openAbout(); });

    row->addStretch(1);
    addTool(row, "timer_refresh", "refresh.png", "刷新", "@1刷新@1@2启动任务@2列表",
            [this] { rebuildTimer(); });
    addTool(row, "timer", "timer.png", "定时器", "@1显示@1/@1隐藏@1启动任务面板",
            [this] { showTimerPanel(0); });
    ctrl_count = new QLabel(bar);
    ctrl_count->setStyleSheet(QStringLiteral("color: blue;"));
    // Room for a count of six digits from the start, so the first width already holds it.
    ctrl_count->setMinimumWidth(
        ctrl_count->fontMetrics().horizontalAdvance(QStringLiteral("当前启动任务：000000")));
    row->addWidget(ctrl_count);
    row->addSpacing(INT_GROUP_GAP);
    setCounter(0);

    for (const char *key : {"tree", "add_sub", "edit", "delete", "enable", "disable"})
        m_buttons.value(QString::fromLatin1(key))->setEnabled(false);
    // The two refresh buttons are told apart by what they refresh.
    setAccessible(m_buttons.value(QStringLiteral("refresh")), QStringLiteral("刷新任务列表"));
    setAccessible(m_buttons.value(QStringLiteral("timer_refresh")),
                  QStringLiteral("刷新启动任务列表"));
    addShortcuts();
    return bar;
}

void MainWindow::setupTables() {
    setTreetableStyle(ctrl_treeTask, INT_ROW_HEIGHT, QStringLiteral("Task.Treeview"),
                      QStringLiteral("#000000"), 1);
    setTreeColumns(ctrl_treeTask,
                   {QStringLiteral("任务名 (id)"), QStringLiteral("描述"),
                    QStringLiteral("开始时间"), QStringLiteral("周期"), QStringLiteral("重复"),
                    QStringLiteral("状态")},
                   {350, 320, 130, 50, 40, 40});
    setTreetableStyle(ctrl_treeTimer, INT_ROW_HEIGHT, QStringLiteral("Timer.Treeview"),
                      QStringLiteral("#000000"), 0);
    setTreeColumns(ctrl_treeTimer,
                   {QStringLiteral("任务名 (id)"), QStringLiteral("描述"), QStringLiteral("主任务"),
                    QStringLiteral("执行时间"), QStringLiteral("重复")},
                   {230, 320, 200, 130, 60});
    for (QTreeWidget *table : {ctrl_treeTask, ctrl_treeTimer}) {
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setIconSize(QSize(20, 20));
        table->setExpandsOnDoubleClick(false);
        table->setContextMenuPolicy(Qt::PreventContextMenu);
        table->installEventFilter(this);
        table->viewport()->installEventFilter(this);
    }
    setTreeTag(ctrl_treeTask, STR_TAG_MAIN_TASK, QColor(), QColor(QStringLiteral("#E5FFFF")));
    setTreeTag(ctrl_treeTask, STR_TAG_EXPIRED, QColor(QStringLiteral("#AA0000")));
    // "gray" as the program's colour names mean it (X11).
    setTreeTag(ctrl_treeTask, STR_TAG_DISABLED, QColor(QStringLiteral("#BEBEBE")));

    connect(ctrl_treeTask, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *row) {
        updateButtons();
        // A row reached with the keys shows the tip that pointing at it shows.
        if (m_rowByKey && row)
            onTaskTreeMouseMove(ctrl_treeTask->visualItemRect(row).center());
    });
    connect(ctrl_treeTask, &QTreeWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    connect(ctrl_treeTask, &QTreeWidget::itemDoubleClicked, this,
            [this] { onDoubleClick_treeTask(); });
    connect(ctrl_treeTask, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *row) { onRowExpanded(row); });
}

bool MainWindow::event(QEvent *event) {
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        // What the window does not need for its first picture waits until it has been drawn.
        QTimer::singleShot(0, this, [this] {
            buildMenus();
            if (m_timerRowsAfterPaint) {
                m_timerRowsAfterPaint = false;
                refreshTimer();
            }
        });
    }
    return QWidget::event(event);
}

void MainWindow::buildMenus() {
    if (ctrl_menuTask)
        return;
    ctrl_menuTask = new QMenu(this);
    const auto add = [this](QMenu *menu, const QString &text, const QString &picture,
                            std::function<void()> command) {
        QAction *action = menu->addAction(m_pictures.value(picture), text);
        connect(action, &QAction::triggered, this, [command = std::move(command)] { command(); });
        return action;
    };
    add(ctrl_menuTask, "添加主任务", "create.ico", [this] { addNewTask(false); });
    add(ctrl_menuTask, "添加子任务", "add_sub.png", [this] { addNewTask(true); });
    add(ctrl_menuTask, "修改任务", "edit.ico", [this] { onDoubleClick_treeTask(); });
    add(ctrl_menuTask, "删除任务", "delete.png", [this] { deleteTask(); });
    ctrl_menuTask->addSeparator();
    add(ctrl_menuTask, "全部启动", "run.png", [this] { startRunTask(); });
    add(ctrl_menuTask, "全部停止", "stop.png", [this] { cancelTask(); });
    // Bound to the focused row when the menu opens.
    add(ctrl_menuTask, "启动当前任务", "run_cur.png",
        [this] { startRunTask(ctrl_menuTask->property("taskId").toLongLong()); });
    add(ctrl_menuTask, "停止当前任务", "stop_cur.png",
        [this] { cancelTask(ctrl_menuTask->property("taskId").toLongLong()); });
    add(ctrl_menuTask, "立即启动", "run_now.png",
        [this] { startRunTask(ctrl_menuTask->property("taskId").toLongLong(), true); });
    ctrl_menuTask->addSeparator();
    add(ctrl_menuTask, "启用任务", "enable.png", [this] { setTaskStatus(1); });
    add(ctrl_menuTask, "禁用任务", "disable.png", [this] { setTaskStatus(0); });
    ctrl_menuTask->addSeparator();
    add(ctrl_menuTask, "任务一览图", "tree.png", [this] { showTaskTree(); });
    addExchangeEntries(ctrl_menuTask);

    ctrl_menuTimer = new QMenu(this);
    add(ctrl_menuTimer, "立即执行任务", "run_now.png", [this] { startTaskNow(); });
    add(ctrl_menuTimer, "全部停止", "stop.png", [this] { cancelTask(); });
    add(ctrl_menuTimer, "停止当前任务", "stop_cur.png",
        [this] { cancelTask(ctrl_menuTimer->property("taskId").toLongLong()); });
}

void MainWindow::openTaskMenu(const QPoint &globalPos) {
    buildMenus();
    const qint64 id = focusedTaskId();
    ctrl_menuTask->setProperty("taskId", id);
    static const QStringList needRow = {
        QStringLiteral("添加子任务"),   QStringLiteral("修改任务"),
        QStringLiteral("删除任务"),     QStringLiteral("启动当前任务"),
        QStringLiteral("停止当前任务"), QStringLiteral("立即启动"),
        QStringLiteral("启用任务"),     QStringLiteral("禁用任务"),
        QStringLiteral("任务一览图")};
    for (QAction *action : ctrl_menuTask->actions()) {
        if (needRow.contains(action->text()))
            action->setEnabled(id != 0);
    }
    ctrl_menuTask->popup(globalPos);
}

void MainWindow::openMenuAtFocusedRow(QTreeWidget *tree) {
    const QTreeWidgetItem *row = tree->currentItem();
    const QRect place = row ? tree->visualItemRect(row) : QRect();
    const QPoint at = tree->viewport()->mapToGlobal(row ? QPoint(place.left() + 20, place.bottom())
                                                        : QPoint(0, 0));
    tree == ctrl_treeTask ? openTaskMenu(at) : openTimerMenu(at);
}

void MainWindow::openTimerMenu(const QPoint &globalPos) {
    QTreeWidgetItem *row = ctrl_treeTimer->currentItem();
    if (!row)
        return;
    buildMenus();
    ctrl_menuTimer->setProperty("taskId", row->data(0, Qt::UserRole + 1));
    ctrl_menuTimer->popup(globalPos);
}

void MainWindow::registerHotkey(const QString &key) {
    hotkey = key;
    m_hiding->registerHotkey(key);
}

void MainWindow::start() {
    if (m_hiding->isHideWindow())
        return;
    showFirstTime();
}

void MainWindow::showFirstTime() {
    m_shownOnce = true;
    adjustSize();
    m_firstSize = size();
    setMinimumSize(m_firstSize);
    const auto centre = [this] {
        if (const QScreen *s = screen())
            placement::centreIn(this, s->availableGeometry());
    };
    centre();
    show();
    // The frame is known once the window is shown.
    centre();
    fitTimerPane();
    if (QFile::exists(programfolder::programFile(QStringLiteral("readme.txt"))) &&
        setup::intValue(setup::Welcome) != 0 && m_openers.welcome)
        m_openers.welcome(this);
}

bool MainWindow::hideMainWindow(bool tray, bool autoHide) {
    return m_hiding->hideMainWindow(tray, autoHide);
}

void MainWindow::showMainWindow() {
    m_hiding->showMainWindow();
}

void MainWindow::onHotkeyRelease() {
    m_hiding->onHotkeyRelease();
}

bool MainWindow::windowHidden() const {
    return m_hiding->isHideWindow();
}

TaskIcon *MainWindow::trayIcon() const {
    return m_hiding->taskIcon();
}

void MainWindow::closeEvent(QCloseEvent *event) {
    // Runs go on after the window; neither the icon nor the hook may call into it any more.
    m_hiding->windowClosing();
    hideItemTip();
    updateDbSetup(setup::ShowTimer, isShowTimer ? 1 : 0);
    event->accept();
    emit closed();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event) {
    const bool taskView = watched == ctrl_treeTask->viewport();
    const bool timerView = watched == ctrl_treeTimer->viewport();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // A right click opens a menu on the focused row; it must not move the focus.
        if ((taskView || timerView) &&
            static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
            return true;
        break;
    case QEvent::ContextMenu:
        // From the keyboard (the Menu key) the event comes to the tree itself.
        if ((watched == ctrl_treeTask || watched == ctrl_treeTimer) &&
            static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
            openMenuAtFocusedRow(static_cast<QTreeWidget *>(watched));
            return true;
        }
        if (taskView || timerView) {
            const QPoint pos = static_cast<QContextMenuEvent *>(event)->globalPos();
            taskView ? openTaskMenu(pos) : openTimerMenu(pos);
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (taskView)
            onTaskTreeMouseMove(static_cast<QMouseEvent *>(event)->position().toPoint());
        break;
    case QEvent::Leave:
        if (taskView)
            hideItemTip();
        break;
    case QEvent::KeyRelease:
        if (watched == ctrl_treeTask)
            m_rowByKey = false;
        break;
    case QEvent::KeyPress:
        if (watched == ctrl_treeTask)
            m_rowByKey = true;
        if (watched == ctrl_treeTask || watched == ctrl_treeTimer) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Menu ||
                (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
                openMenuAtFocusedRow(static_cast<QTreeWidget *>(watched));
                return true;
            }
            if (watched == ctrl_treeTask &&
                (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && focusedTaskRow()) {
                onDoubleClick_treeTask();
                return true;
            }
        }
        if (watched == ctrl_treeTask && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            // The overview keeps its state: without a focused task it says what to select.
            QToolButton *overview = m_buttons.value(QStringLiteral("tree"));
            const bool overviewOn = overview->isEnabled();
            for (QTreeWidget *table : {ctrl_treeTask, ctrl_treeTimer}) {
                table->clearSelection();
                table->setCurrentItem(nullptr);
            }
            overview->setEnabled(overviewOn);
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

BoundToolTip *MainWindow::toolTipOf(const QWidget *control) const {
    for (BoundToolTip *tip : m_tips) {
        if (tip->parent() == control)
            return tip;
    }
    return nullptr;
}

void MainWindow::report(const QString &text, bool blink) {
    setStatusContent(ctrl_status, text, QImage(), QString(), 1, QString(),
                     blink ? INT_BLINK_TIMES : 0);
}

void MainWindow::reportLateRuns(const QList<LateRun> &runs) {
    const QString text = lateRunsText(runs, lateRunNames(runs));
    diag::write(text);
    report(text);
    if (TaskIcon *icon = trayIcon(); icon && icon->isVisible())
        icon->trayIcon()->showMessage(STR_PRODUCT_NAME, text, QSystemTrayIcon::Information,
                                      clampTipTime(setup::intValue(setup::TipTime)) * 1000);
}

void MainWindow::reportNotAvailable(const QString &window) {
    report(QStringLiteral("“@1%1@1”窗口尚未提供，暂时无法打开！").arg(window));
}
