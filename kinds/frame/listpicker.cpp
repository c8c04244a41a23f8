#include "kinds/frame/listpicker.h"

#include "core/pinyinsort.h"
#include "kinds/frame/kindeditorframe.h"
#include "widgets/accessnames.h"
#include "widgets/columnfill.h"
#include "widgets/imageload.h"
#include "widgets/questionbox.h"
#include "widgets/tooltip.h"
#include "widgets/treehelpers.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

namespace {

constexpr int INT_TOOL_ICON = 16;

QString fill(QString text, const QString &value) {
    return text.replace(QStringLiteral("{}"), value);
}

QStringList headings(const QList<PickerColumn> &columns) {
    QStringList out;
    for (const PickerColumn &c : columns)
        out.append(c.heading);
    return out;
}

QList<int> widths(const QList<PickerColumn> &columns) {
    QList<int> out;
    for (const PickerColumn &c : columns)
        out.append(c.width);
    return out;
}

QTreeWidget *makeTable(QWidget *owner, const QList<PickerColumn> &columns, int rows,
                       int rowHeight) {
    auto *table = new QTreeWidget(owner);
    setTreetableStyle(table, rowHeight);
    setTreeColumns(table, headings(columns), widths(columns), 0);
    table->setRootIsDecorated(false);
    table->setUniformRowHeights(true);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setMinimumHeight(rowHeight * rows + table->header()->sizeHint().height() + 4);
    return table;
}

} // namespace

ListPicker::ListPicker(QWidget *owner, Options options, Status status)
    : QObject(owner), m_owner(owner), m_options(std::move(options)), m_status(std::move(status)) {
    // The toolbar's tips last as long as the window's own.
    if (const auto *frame = qobject_cast<const KindEditorFrame *>(owner))
        m_tipSeconds = frame->tipSeconds();
    m_system = makeTable(owner, m_options.systemColumns, m_options.systemRows, m_options.rowHeight);
    if (m_options.fillColumn >= 0)
        fillTreeColumn(m_system, m_options.fillColumn, widths(m_options.systemColumns));
    m_task = makeTable(owner, m_options.taskColumns, m_options.taskRows, m_options.rowHeight);
    if (m_options.taskFillColumn >= 0)
        fillTreeColumn(m_task, m_options.taskFillColumn, widths(m_options.taskColumns));
    setAccessible(m_system, m_options.systemListName);
    setAccessible(m_task, m_options.taskListName);
    m_toolbar = new QWidget(owner);
    m_tools = new QHBoxLayout(m_toolbar);
    m_tools->setContentsMargins(0, 0, 0, 0);
    m_tools->setSpacing(2);
    m_tools->addStretch(1);

    m_system->header()->setSectionsClickable(true);
    connect(m_system->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortItems(column); });
    connect(m_system, &QTreeWidget::itemDoubleClicked, this, [this] { addSelected(); });
    connect(m_task, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { jumpToSystem(item); });
}

ListPicker::~ListPicker() = default;

QPushButton *ListPicker::addTool(const QString &text, const QString &icon, const QString &tip,
                                 std::function<void()> command) {
    auto *button = new QPushButton(text, m_toolbar);
    if (!icon.isEmpty()) {
        button->setIcon(QIcon(loadImage(icon, INT_TOOL_ICON, INT_TOOL_ICON)));
        button->setIconSize(QSize(INT_TOOL_ICON, INT_TOOL_ICON));
    }
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    if (!tip.isEmpty())
        bindToolTip(button, tip, m_tipSeconds);
    connect(button, &QPushButton::clicked, this, [command = std::move(command)] {
        if (command)
            command();
    });
    m_tools->insertWidget(toolSlot(), button);
    return button;
}

QCheckBox *ListPicker::addToolCheck(const QString &text, const QString &tip) {
    auto *check = new QCheckBox(text, m_toolbar);
    check->setFocusPolicy(Qt::NoFocus);
    if (!tip.isEmpty())
        bindToolTip(check, tip, m_tipSeconds);
    m_tools->insertWidget(toolSlot(), check);
    return check;
}

void ListPicker::addToolGap() {
    m_tools->insertSpacing(toolSlot(), 12);
}

void ListPicker::addToolStretch() {
    m_tools->insertStretch(toolSlot(), 1);
    m_rightAligned = true;
}

int ListPicker::toolSlot() const {
    // Left tools go before the trailing stretch; after addToolStretch() they follow it.
    return m_rightAligned ? m_tools->count() : m_tools->count() - 1;
}

QPushButton *ListPicker::addRefreshTool(const QString &text, const QString &tip,
                                        std::function<void()> refresh) {
    return addTool(text, QStringLiteral("refresh.png"), tip, std::move(refresh));
}
QPushButton *ListPicker::addAddTool(const QString &text, const QString &tip) {
    return addTool(text, QStringLiteral("add.png"), tip, [this] { addSelected(); });
}
QPushButton *ListPicker::addAddAllTool(const QString &text, const QString &tip) {
    return addTool(text, QStringLiteral("add_all.png"), tip, [this] { addAll(); });
}
QPushButton *ListPicker::addFilteredTool(const QString &text, const QString &icon,
                                         const QString &tip,
                                         std::function<bool(const PickerRow &)> accept) {
    return addTool(text, icon, tip, [this, accept = std::move(accept)] { addMatching(accept); });
}
QPushButton *ListPicker::addDeleteTool(const QString &text, const QString &tip) {
    return addTool(text, QStringLiteral("delete.png"), tip, [this] { deleteSelected(); });
}
QPushButton *ListPicker::addClearTool(const QString &text, const QString &tip) {
    return addTool(text, QStringLiteral("clean.png"), tip, [this] { clearTask(); });
}

void ListPicker::setSystemRows(const QList<PickerRow> &rows) {
    if (m_tip)
        m_tip->hidetip();
    m_lastTipItem = nullptr;
    m_system->setUpdatesEnabled(false);
    m_system->clear();
    m_systemByKey.clear();
    m_systemByKey.reserve(rows.size());
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    int number = 0;
    for (const PickerRow &row : rows) {
        QStringList cells = row.cells;
        if (m_options.numbered)
            cells.prepend(QString::number(++number));
        auto *item = new QTreeWidgetItem(cells);
        item->setData(0, Qt::UserRole, row.key);
        items.append(item);
        if (!row.key.isEmpty() && !m_systemByKey.contains(row.key))
            m_systemByKey.insert(row.key, item);
    }
    m_system->addTopLevelItems(items);
    fitTreeCells(m_system);
    m_system->setUpdatesEnabled(true);
}

PickerRow ListPicker::systemRow(const QTreeWidgetItem *item) const {
    PickerRow row;
    if (!item)
        return row;
    row.key = item->data(0, Qt::UserRole).toString();
    for (int c = m_options.numbered ? 1 : 0; c < item->columnCount(); ++c)
        row.cells.append(item->text(c));
    return row;
}

QList<PickerRow> ListPicker::systemRows() const {
    QList<PickerRow> out;
    for (int i = 0; i < m_system->topLevelItemCount(); ++i)
        out.append(systemRow(m_system->topLevelItem(i)));
    return out;
}

QTreeWidgetItem *ListPicker::systemItem(const QString &key) const {
    return key.isEmpty() ? nullptr : m_systemByKey.value(key);
}

QTreeWidgetItem *ListPicker::makeTaskItem(const PickerRow &row) const {
    auto *item = new QTreeWidgetItem(row.cells);
    item->setData(0, Qt::UserRole, row.key);
    return item;
}

bool ListPicker::hasTaskKey(const QString &key) const {
    if (key.isEmpty())
        return false;
    for (int i = 0; i < m_task->topLevelItemCount(); ++i)
        if (m_task->topLevelItem(i)->data(0, Qt::UserRole).toString() == key)
            return true;
    return false;
}

bool ListPicker::addTaskRow(const PickerRow &row) {
    if (hasTaskKey(row.key))
        return false;
    m_task->addTopLevelItem(makeTaskItem(row));
    return true;
}

PickerRow ListPicker::taskRow(const QTreeWidgetItem *item) const {
    PickerRow row;
    if (!item)
        return row;
    row.key = item->data(0, Qt::UserRole).toString();
    for (int c = 0; c < item->columnCount(); ++c)
        row.cells.append(item->text(c));
    return row;
}

QList<PickerRow> ListPicker::taskRows() const {
    QList<PickerRow> out;
    for (int i = 0; i < m_task->topLevelItemCount(); ++i)
        out.append(taskRow(m_task->topLevelItem(i)));
    return out;
}

void ListPicker::say(const QString &text, bool flash) const {
    if (m_status && !text.isEmpty())
        m_status(text, flash);
}

void ListPicker::addRows(const QList<QTreeWidgetItem *> &items, bool fromSelection) {
    if (items.isEmpty()) {
        if (fromSelection)
            say(m_options.texts.noSelection);
        return;
    }
    int added = 0;
    for (const QTreeWidgetItem *item : items) {
        const PickerRow system = systemRow(item);
        PickerRow row{system.key, {}};
        for (int c : m_options.taskCells)
            row.cells.append(system.cells.value(c));
        if (addTaskRow(row))
            ++added;
    }
    if (added == 0)
        say(m_options.texts.alreadyListed);
    else
        say(fill(m_options.texts.added, QString::number(added)));
}

void ListPicker::addSelected() {
    addRows(selectedInOrder(m_system), true);
}

void ListPicker::addAll() {
    if (m_system->topLevelItemCount() == 0) {
        say(m_options.texts.noSelection);
        return;
    }
    QList<QTreeWidgetItem *> items;
    for (int i = 0; i < m_system->topLevelItemCount(); ++i)
        items.append(m_system->topLevelItem(i));
    addRows(items, false);
}

void ListPicker::addMatching(const std::function<bool(const PickerRow &)> &accept) {
    if (m_system->topLevelItemCount() == 0) {
        say(m_options.texts.noSelection);
        return;
    }
    QList<QTreeWidgetItem *> items;
    for (int i = 0; i < m_system->topLevelItemCount(); ++i)
        if (accept(systemRow(m_system->topLevelItem(i))))
            items.append(m_system->topLevelItem(i));
    // A filter that matches nothing says so, like any add.
    if (items.isEmpty())
        say(fill(m_options.texts.added, QStringLiteral("0")));
    else
        addRows(items, false);
}

void ListPicker::deleteSelected() {
    const QList<QTreeWidgetItem *> rows = selectedInOrder(m_task);
    if (rows.isEmpty()) {
        say(m_options.texts.deleteNoSelection, true);
        return;
    }
    if (!m_options.texts.deleteQuestion.isEmpty() &&
        !questionbox::askYesNo(m_owner, m_options.texts.deleteTitle,
                               m_options.texts.deleteQuestion))
        return;
    const int n = deleteItems(m_task, rows);
    say(fill(m_options.texts.deleted, QString::number(n)));
}

void ListPicker::clearTask() {
    if (!m_options.texts.clearQuestion.isEmpty() &&
        !questionbox::askYesNo(m_owner, m_options.texts.clearTitle, m_options.texts.clearQuestion))
        return;
    cleanItems(m_task);
    say(m_options.texts.cleared);
}

void ListPicker::jumpToSystem(const QTreeWidgetItem *taskItem) {
    if (!taskItem)
        return;
    QTreeWidgetItem *target = systemItem(taskItem->data(0, Qt::UserRole).toString());
    if (!target)
        return;
    m_system->clearSelection();
    m_system->setCurrentItem(target);
    target->setSelected(true);
    m_system->scrollToItem(target);
    m_system->setFocus(Qt::OtherFocusReason);
}

void ListPicker::sortItems(int column) {
    const bool reverse = m_nextReverse.value(column, false);
    sortItems(column, reverse);
}

void ListPicker::sortItems(int column, bool reverse) {
    if (column < 0 || column >= m_options.systemColumns.size())
        return;
    const PickerColumn &spec = m_options.systemColumns.at(column);
    if (spec.sort == PickerSort::None)
        return;
    struct Entry {
        QTreeWidgetItem *item;
        qint64 number;
        QStringList key;
        QString tie;
    };
    QList<QTreeWidgetItem *> items = m_system->invisibleRootItem()->takeChildren();
    QList<Entry> entries;
    entries.reserve(items.size());
    for (QTreeWidgetItem *item : items) {
        const QString text = item->text(column);
        Entry e{item, 0, {}, item->data(0, Qt::UserRole).toString()};
        if (spec.sort == PickerSort::Integer)
            e.number = pinyinsort::leadingInteger(text);
        else
            e.key = pinyinsort::key(text);
        entries.append(std::move(e));
    }
    if (spec.sort == PickerSort::Integer) {
        std::stable_sort(entries.begin(), entries.end(), [reverse](const Entry &a, const Entry &b) {
            if (a.number != b.number)
                return reverse ? a.number > b.number : a.number < b.number;
            return reverse ? a.tie > b.tie : a.tie < b.tie;
        });
    } else {
        std::stable_sort(entries.begin(), entries.end(), [reverse](const Entry &a, const Entry &b) {
            const int c = pinyinsort::compareKeys(a.key, b.key);
            return reverse ? c > 0 : c < 0;
        });
    }
    items.clear();
    for (const Entry &e : entries)
        items.append(e.item);
    m_system->addTopLevelItems(items);
    m_nextReverse[column] = !reverse;
    QString text = m_options.texts.sorted;
    for (const QString &value :
         {spec.heading, reverse ? QStringLiteral("降序") : QStringLiteral("升序")}) {
        const qsizetype at = text.indexOf(QStringLiteral("{}"));
        if (at >= 0)
            text.replace(at, 2, value);
    }
    say(text);
}

bool ListPicker::requireEntries(const QString &title, const QString &text) const {
    if (m_task->topLevelItemCount() > 0)
        return true;
    questionbox::ask(m_owner, questionbox::Icon::Warning, questionbox::Buttons::Ok, title, text);
    return false;
}

bool ListPicker::requireNames(const QString &title, const QString &text) const {
    for (const PickerRow &row : taskRows()) {
        if (row.cells.value(0).trimmed().isEmpty()) {
            questionbox::ask(m_owner, questionbox::Icon::Warning, questionbox::Buttons::Ok, title,
                             text);
            return false;
        }
    }
    return true;
}

void ListPicker::setItemTip(std::function<QString(const PickerRow &)> text, int seconds) {
    m_tipText = std::move(text);
    m_tipSeconds = seconds;
    if (!m_tip)
        m_tip = new ToolTip(m_system->viewport(), m_owner, seconds * 1000);
    m_system->setMouseTracking(true);
    m_system->viewport()->installEventFilter(this);
}

bool ListPicker::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_system->viewport() && m_tip) {
        if (event->type() == QEvent::MouseMove) {
            const auto *move = static_cast<QMouseEvent *>(event);
            const QPoint at = move->position().toPoint();
            const QTreeWidgetItem *item = m_system->itemAt(at);
            if (item && item != m_lastTipItem) {
                m_tip->hidetip();
                m_lastTipItem = item;
                const QString text = m_tipText ? m_tipText(systemRow(item)) : QString();
                m_tip->showtip(text, m_system->viewport(), at.x() + 12, at.y() + 12);
            }
        } else if (event->type() == QEvent::Leave) {
            m_tip->hidetip();
            m_lastTipItem = nullptr;
        }
    }
    return QObject::eventFilter(watched, event);
}

QString ListPicker::summary(const std::function<QString(const PickerRow &)> &one,
                            const QString &many, const QString &all) const {
    const QList<PickerRow> rows = taskRows();
    if (rows.isEmpty())
        return QString();
    if (!all.isEmpty() && m_system->topLevelItemCount() > 0) {
        bool every = true;
        for (int i = 0; i < m_system->topLevelItemCount() && every; ++i) {
            const QString key = m_system->topLevelItem(i)->data(0, Qt::UserRole).toString();
            every = key.isEmpty() ? false : hasTaskKey(key);
        }
        if (every)
            return QStringLiteral("〖") + all + QStringLiteral("〗");
    }
    QString text = one(rows.first());
    if (rows.size() > 1)
        text += fill(many, QString::number(rows.size()));
    return QStringLiteral("〖") + text + QStringLiteral("〗");
}
