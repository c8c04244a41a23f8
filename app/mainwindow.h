#pragma once

#include "app/windowopeners.h"
#include "core/guihost.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class AppHost;
class BoundToolTip;
class Clock;
class GlobalHotkey;
class ImagePreload;
class QDragEnterEvent;
class QDropEvent;
class QGroupBox;
class QLabel;
class QMenu;
class QTextEdit;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class Scheduler;
class TaskIcon;
class TimerRowItem;
class ToolTip;
class WindowHiding;
struct RunningEntry;
struct SharedRowTexts;
struct StartReport;
struct TreeTask;
namespace taskexchange {
struct ImportResult;
}

inline const QString STR_PRODUCT_NAME = QStringLiteral("《Vellorin...》");
inline const QString STR_VERSION = QStringLiteral("V1.2.1");
inline const QString STR_PRODUCT_TITLE =
    QStringLiteral("%1    ——%2").arg(STR_PRODUCT_NAME, STR_VERSION);

// Tags of the task tree rows.
inline const QString STR_TAG_MAIN_TASK = QStringLiteral("MainTask");
inline const QString STR_TAG_EXPIRED = QStringLiteral("Expired");
inline const QString STR_TAG_DISABLED = QStringLiteral("Disabled");

// Rows of the task tree are shown expanded down to this many levels; deeper rows stay folded,
// since the tree view lays out expanded rows recursively.
inline constexpr int INT_MAX_EXPANDED_LEVELS = 100;
// How often waiting log rows are tried again, in milliseconds.
// While log rows wait, they are retried after this long, then after twice as long each time,
// up to the longest; with none waiting, nothing is timed.
inline constexpr int INT_LOG_RETRY_MS = 2000;
inline constexpr int INT_LOG_RETRY_LONGEST_MS = 60000;

// What the main window works with. The scheduler and the host belong to the program and
// outlive the window.
struct MainWindowContext {
    Scheduler *scheduler = nullptr;
    const Clock *clock = nullptr;
    AppHost *host = nullptr;        // brings the runs' timer refreshes; may be null
    GlobalHotkey *hotkey = nullptr; // may be null where the desktop has none
    WindowOpeners openers;
    ImagePreload *pictures = nullptr; // the toolbar's pictures read ahead; may be null
};

// The program's only top-level window: the task tree, the timer panel, the toolbar and the
// status line, and every command on tasks.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // Builds the window hidden and goes through the start-up up to showing it.
    explicit MainWindow(const MainWindowContext &context, QWidget *parent = nullptr);
    // The pictures the window shows from the start, for reading them ahead.
    static QStringList pictureFiles();
    ~MainWindow() override;

    // Shows the window at its first size, centred, unless it started hidden; then the welcome
    // window when readme.txt is there and wanted.
    void start();

    // Task tree.
    void refreshTask();
    QTreeWidgetItem *insertTaskInTree(qint64 id, qint64 parent, const QString &name,
                                      const QString &describe, int kind, double start_time,
                                      qint64 period, qint64 timec, int status, qint64 after_time);
    QString getTaskPath(qint64 taskId) const;
    qint64 getTopParent(qint64 taskId) const;
    QList<qint64> getItemWithSub(qint64 taskId) const;

    // Timer panel. A refresh brings the rows up to the running list: rows of new entries are
    // added, rows of gone ones removed, the others keep their texts. A rebuild reads every row
    // again. Mode 0 toggles it, 1 shows it, 2 hides it.
    void refreshTimer();
    void rebuildTimer();
    void showTimerPanel(int mode = 0);
    void updateTimerCount();
    // Shows the number of armed tasks in the counter, whole.
    void setCounter(qsizetype count);

    // Commands.
    void addNewTask(bool sub = false);
    void onDoubleClick_treeTask();
    void deleteTask();
    void cleanTask();
    void startRunTask(qint64 taskId = 0, bool now = false, bool autoRun = false);
    void cancelTask(qint64 taskId = 0);
    void startRunNow();
    void startTaskNow();
    void setTaskStatus(int status);
    void showTaskTree();
    void openLogs();
    void openSetup();
    void openWelcom();
    void openTypeIcon();
    void openAbout();
    // Task files: the task menu's export (the focused row's main task or every task) and
    // import, and a dropped file. An empty file asks for one.
    void exportTasks();
    void importTasks(const QString &file = QString());
    // What follows an import: the tree, armed tasks under AutoRun, the report.
    void showImported(const taskexchange::ImportResult &imported);
    // Reports of tasks started and stopped, also for commands handed over by the command line.
    void reportStarted(const StartReport &started, bool now);
    void reportCancelled(int cancelled);
    // The settings dialog's callback, after it has stored its values.
    void callSetup(int newTipTime, const QString &newHotkey, bool autoRun);
    // Registers newHotkey in place of the current one; why it cannot be, empty on success. The
    // current one stays registered after a failure.
    QString changeHotkey(const QString &newHotkey);

    // Hiding and the global hotkey. Hiding returns whether the window was hidden.
    bool hideMainWindow(bool tray = true, bool autoHide = false);
    void showMainWindow();
    void onHotkeyRelease();

    // The focused task row (a click or the keyboard sets it), or null.
    QTreeWidgetItem *focusedTaskRow() const;
    qint64 focusedTaskId() const;
    QTreeWidgetItem *taskRow(qint64 taskId) const;
    // Gives the task's row the focus and the selection.
    void selectTask(qint64 taskId);

    // Names the runs that came late because the computer slept, in the status line, in a tray
    // message while the tray icon is shown, and in the diagnostic log.
    void reportLateRuns(const QList<LateRun> &runs);

    // Tries the log rows that wait and says on the status line while some still wait. Called when
    // rows begin or stop waiting, and by a back-off timer only while they wait.
    void checkLogBacklog();
    const QTimer *logRetryTimer() const { return m_logRetry; }

    // The widgets, for the windows and tests that work with this one.
    QTreeWidget *taskTree() const { return ctrl_treeTask; }
    QTreeWidget *timerTree() const { return ctrl_treeTimer; }
    QGroupBox *timerFrame() const { return ctrl_frameTimer; }
    QTextEdit *statusLine() const { return ctrl_status; }
    QLabel *counterLabel() const { return ctrl_count; }
    QLabel *resizeGrip() const { return ctrl_grip; }
    QMenu *taskMenu() {
        buildMenus();
        return ctrl_menuTask;
    }
    QMenu *timerMenu() {
        buildMenus();
        return ctrl_menuTimer;
    }
    ToolTip *itemTip() const { return m_itemTip; }
    // A toolbar button by its picture's base name ("run_now"); "timer_refresh" is the timer
    // panel's refresh button.
    QToolButton *toolButton(const QString &key) const { return m_buttons.value(key); }
    QList<QToolButton *> toolButtons() const { return m_buttonOrder; }
    BoundToolTip *toolTipOf(const QWidget *control) const;

    int tooltipTime() const { return tipTime; }
    bool timerShown() const { return isShowTimer; }
    // Gives the timer panel the height of its rows when the divider left it less.
    void fitTimerPane();
    bool windowHidden() const;
    // The tray icon while the window is hidden behind it, or null.
    TaskIcon *trayIcon() const;
    QString registeredHotkey() const { return hotkey; }
    bool autoRunApplied() const { return isAutoRun; }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    // Construction.
    void loadPictures();
    void buildLayout();
    QWidget *buildToolbar();
    void addShortcuts();
    QToolButton *addTool(QLayout *row, const QString &key, const QString &picture,
                         const QString &text, const QString &tip, std::function<void()> command);
    void setupTables();
    // The context menus; made after the first paint, or when first needed.
    void buildMenus();
    void registerHotkey(const QString &key);
    void showFirstTime();

    // Rows.
    // Texts that many rows show alike may come from shared, made once for a rebuild.
    QTreeWidgetItem *makeTaskRow(const TreeTask &task, const QStringList &parentTags, double now,
                                 QStringList *tags, SharedRowTexts *shared = nullptr);
    void updateButtons();
    QIcon kindIcon(int kind) const;
    void onRowExpanded(QTreeWidgetItem *row);
    void onTaskTreeMouseMove(const QPoint &pos);
    void hideItemTip();
    void openTaskMenu(const QPoint &globalPos);
    // The tree's menu at its focused row, for the Menu key and Shift+F10.
    void openMenuAtFocusedRow(QTreeWidget *tree);
    void openTimerMenu(const QPoint &globalPos);
    void syncTimerPanel(bool rebuild);
    void clearTimerRows();

    // Reports.
    void report(const QString &text, bool blink = false);
    void reportNotAvailable(const QString &window);
    void reportDamagedSettings(const QString &failure);
    void addExchangeEntries(QMenu *menu);
    static QString rowLabel(const QTreeWidgetItem *row);
    static qint64 rowId(const QTreeWidgetItem *row);

    Scheduler &m_scheduler;
    const Clock &m_clock;
    AppHost *m_host;
    GlobalHotkey *m_hotkeyHook;
    WindowOpeners m_openers;
    ImagePreload *m_preload = nullptr;

    // Window state.
    bool isShowTimer = false;
    // Hiding, the tray icon and the hotkey.
    WindowHiding *m_hiding = nullptr;
    int tipTime = 8;
    QString hotkey;
    bool isAutoRun = false;
    QString tip_lastItem;
    bool m_rowByKey = false; // the task tree's current row moves with a key
    bool m_shownOnce = false;
    QSize m_firstSize;

    // Pictures.
    QHash<QString, QIcon> m_pictures;
    QList<QIcon> m_kindIcons;
    QIcon m_unknownKindIcon;

    // The log warning shown on the status line, empty when none is.
    QString m_logWarning;
    QTimer *m_logRetry = nullptr;
    bool m_depthReported = false;

    // Widgets.
    QTreeWidget *ctrl_treeTask = nullptr;
    QTreeWidget *ctrl_treeTimer = nullptr;
    QGroupBox *ctrl_frameTask = nullptr;
    QGroupBox *ctrl_frameTimer = nullptr;
    QTextEdit *ctrl_status = nullptr;
    QLabel *ctrl_count = nullptr;
    QLabel *ctrl_grip = nullptr;
    bool m_painted = false;
    QMenu *ctrl_menuTask = nullptr;
    QMenu *ctrl_menuTimer = nullptr;
    ToolTip *m_itemTip = nullptr;
    QHash<QString, QToolButton *> m_buttons;
    QList<QToolButton *> m_buttonOrder;
    QList<BoundToolTip *> m_tips;
    QHash<qint64, QTreeWidgetItem *> m_rows;
    // The timer panel's rows in table order, with the values their texts show.
    struct TimerRow {
        quint64 entryId;
        TimerRowItem *row;
    };
    QList<TimerRow> m_timerRows;
    // Set while the start-up runs, which then fills the panel once at its end.
    bool m_timerDeferred = false;
    // The panel's rows, with the names they read from the task file, wait for the first paint.
    bool m_timerRowsAfterPaint = false;
};
