#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QHBoxLayout;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class ToolTip;

// One row of either list: its key (a PID, an adapter or service name; empty for an entry that
// stands on its own) and its cells.
struct PickerRow {
    QString key;
    QStringList cells;
    bool operator==(const PickerRow &) const = default;
};

// How a heading click orders a column of the system list.
enum class PickerSort {
    None,
    // By the number the cell starts with ("12345 KB"); ties by key as text.
    Integer,
    // By the pinyin key of the text, stable.
    Pinyin,
};

struct PickerColumn {
    QString heading;
    int width = 0;
    PickerSort sort = PickerSort::Pinyin;
};

// What the picker says; "{}" takes the count, in sorted the heading and then the direction.
// An empty question skips its box.
struct PickerTexts {
    QString added;
    QString alreadyListed;
    QString noSelection;
    QString deleteTitle;
    QString deleteQuestion;
    QString deleted;
    QString deleteNoSelection;
    QString clearTitle;
    QString clearQuestion;
    QString cleared;
    QString sorted = QStringLiteral("已将“@2{}@2”列按@1{}@1重排。");
};

// The "system list → task list" picker of the editors that choose items of the running system
// (processes, adapters, recycle bins, services): the system list on the left filled from a
// listing, the task list on the right without repeats, and the toolbar that moves rows between
// them. The owner places the three widgets and fills the system list.
class ListPicker : public QObject {
    Q_OBJECT
public:
    struct Options {
        QList<PickerColumn> systemColumns;
        int systemRows = 8;
        QList<PickerColumn> taskColumns;
        int taskRows = 5;
        int rowHeight = 20;
        // The system column that takes the room the others leave (the one with the longest
        // texts); -1: every column stretches with the table.
        int fillColumn = -1;
        // The same for the task list.
        int taskFillColumn = -1;
        // The first system column holds the running number from 1.
        bool numbered = false;
        // The system cells that make a task row, in task column order.
        QList<int> taskCells;
        PickerTexts texts;
        // What a screen reader calls the two lists.
        QString systemListName = QStringLiteral("系统列表");
        QString taskListName = QStringLiteral("任务列表");
    };
    using Status = std::function<void(const QString &text, bool flash)>;

    ListPicker(QWidget *owner, Options options, Status status);
    ~ListPicker() override;

    QTreeWidget *systemTable() const { return m_system; }
    QTreeWidget *taskTable() const { return m_task; }
    QWidget *toolbar() const { return m_toolbar; }

    // Toolbar parts, left to right in the order they are added. tools run the command.
    QPushButton *addTool(const QString &text, const QString &icon, const QString &tip,
                         std::function<void()> command);
    QCheckBox *addToolCheck(const QString &text, const QString &tip);
    void addToolGap();
    // The tools added after this line up at the right end of the toolbar.
    void addToolStretch();
    // The standard tools.
    QPushButton *addRefreshTool(const QString &text, const QString &tip,
                                std::function<void()> refresh);
    QPushButton *addAddTool(const QString &text, const QString &tip);
    QPushButton *addAddAllTool(const QString &text, const QString &tip);
    // Adds the system rows the filter accepts.
    QPushButton *addFilteredTool(const QString &text, const QString &icon, const QString &tip,
                                 std::function<bool(const PickerRow &)> accept);
    QPushButton *addDeleteTool(const QString &text, const QString &tip);
    QPushButton *addClearTool(const QString &text, const QString &tip);

    // Replaces the system rows; cells exclude the running number when numbered.
    void setSystemRows(const QList<PickerRow> &rows);
    QList<PickerRow> systemRows() const;
    // The system row of a key, null when there is none.
    QTreeWidgetItem *systemItem(const QString &key) const;
    PickerRow systemRow(const QTreeWidgetItem *item) const;

    // Adds a task row unless its key is listed already; true when added.
    bool addTaskRow(const PickerRow &row);
    bool hasTaskKey(const QString &key) const;
    QList<PickerRow> taskRows() const;
    PickerRow taskRow(const QTreeWidgetItem *item) const;

    // The commands, with their messages.
    void addSelected();
    void addAll();
    void addMatching(const std::function<bool(const PickerRow &)> &accept);
    void deleteSelected();
    void clearTask();
    // Focuses, selects and scrolls to the system row of the task row's key.
    void jumpToSystem(const QTreeWidgetItem *taskItem);
    // Orders the system list by a column; ascending first, the other way at the next call.
    void sortItems(int column);
    void sortItems(int column, bool reverse);

    // False, after the warning box, while the task list is empty.
    bool requireEntries(const QString &title, const QString &text) const;
    // False, after the warning box, while a task row has an empty first cell.
    bool requireNames(const QString &title, const QString &text) const;

    // The item tip of the system list: text for a row, empty for none.
    void setItemTip(std::function<QString(const PickerRow &)> text, int seconds);

    // "〖first〗", "〖first…many〗" with many's "{}" the count, or "〖all〗" when all is given
    // and every system row is listed; empty for an empty task list.
    QString summary(const std::function<QString(const PickerRow &)> &one, const QString &many,
                    const QString &all = QString()) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTreeWidgetItem *makeTaskItem(const PickerRow &row) const;
    void addRows(const QList<QTreeWidgetItem *> &items, bool fromSelection);
    void say(const QString &text, bool flash = false) const;

    QWidget *m_owner;
    Options m_options;
    Status m_status;
    QTreeWidget *m_system;
    QTreeWidget *m_task;
    QWidget *m_toolbar;
    int toolSlot() const;

    QHBoxLayout *m_tools;
    bool m_rightAligned = false;
    QHash<QString, QTreeWidgetItem *> m_systemByKey;
    QHash<int, bool> m_nextReverse;
    std::function<QString(const PickerRow &)> m_tipText;
    // Lives with the system table.
    QPointer<ToolTip> m_tip;
    const QTreeWidgetItem *m_lastTipItem = nullptr;
    int m_tipSeconds = 8;
};
