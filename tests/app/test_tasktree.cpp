#include "apptest.h"

#include "core/catalogue.h"
#include "widgets/tooltip.h"

#include <QMouseEvent>
#include <QTest>

namespace {

double localAt(double base, int dayOffset, int hour) {
    const QDate day = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(base)).date();
    return static_cast<double>(
        QDateTime(day.addDays(dayOffset), QTime(hour, 0)).toSecsSinceEpoch());
}

class TaskTreeTest : public MainWindowTest {};

TEST_F(TaskTreeTest, ListsFutureMainTasksSoonestFirstThenExpiredOldestFirst) {
    const qint64 late = add({.name = "明天十点", .startIn = localAt(t0, 1, 10) - t0});
    const qint64 early = add({.name = "明天八点", .startIn = localAt(t0, 1, 8) - t0});
    const qint64 past = add({.name = "昨天九点", .startIn = localAt(t0, -1, 9) - t0});
    const qint64 older = add({.name = "前天", .startIn = localAt(t0, -2, 9) - t0});
    open();

    EXPECT_EQ(topLevelTexts(), QStringList({QStringLiteral(" 明天八点(%1)").arg(early),
                                            QStringLiteral(" 明天十点(%1)").arg(late),
                                            QStringLiteral(" 前天(%1)").arg(older),
                                            QStringLiteral(" 昨天九点(%1)").arg(past)}));
    EXPECT_EQ(row(past)->text(5), "过期");
    EXPECT_EQ(row(early)->text(5), "启用");
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(foregroundOf(row(past), column), "#AA0000") << column;
    EXPECT_EQ(foregroundOf(row(early)), "");
    EXPECT_EQ(backgroundOf(row(past)), "#E5FFFF");
    EXPECT_EQ(backgroundOf(row(early)), "#E5FFFF");
}

TEST_F(TaskTreeTest, ATaskDueExactlyNowIsListedOnceAsExpired) {
    const qint64 now = add({.name = "此刻", .startIn = 0});
    add({.name = "稍后", .startIn = 1});
    open();

    ASSERT_EQ(window->taskTree()->topLevelItemCount(), 2);
    EXPECT_EQ(topLevelTexts().last(), QStringLiteral(" 此刻(%1)").arg(now));
    EXPECT_EQ(row(now)->text(5), "过期");
    EXPECT_EQ(foregroundOf(row(now)), "#AA0000");
}

struct InheritCase {
    const char *label;
    double parentStartIn;
    int parentStatus;
    int childStatus;
    const char *colour;
    const char *statusText;
};

void PrintTo(const InheritCase &c, std::ostream *os) {
    *os << c.label;
}

class InheritedLookTest : public TaskTreeTest, public ::testing::WithParamInterface<InheritCase> {};

TEST_P(InheritedLookTest, SubTaskTakesItsParentsLook) {
    const InheritCase c = GetParam();
    const qint64 parent = add({.name = "父", .startIn = c.parentStartIn, .status = c.parentStatus});
    const qint64 child =
        add({.name = "子", .parent = parent, .afterTime = 5, .status = c.childStatus});
    const qint64 grandchild = add({.name = "孙", .parent = child, .afterTime = 5});
    open();

    for (const qint64 id : {child, grandchild}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(foregroundOf(row(id), 0), c.colour);
        EXPECT_EQ(foregroundOf(row(id), 5), c.colour);
        EXPECT_EQ(backgroundOf(row(id)), "");
    }
    EXPECT_EQ(row(child)->text(5), c.statusText);
    EXPECT_EQ(row(grandchild)->text(5), "启用");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InheritedLookTest,
    ::testing::Values(InheritCase{"under_expired", -60, 1, 1, "#AA0000", "启用"},
                      InheritCase{"under_disabled", 60, 0, 1, "#BEBEBE", "启用"},
                      InheritCase{"disabled_itself", 60, 1, 0, "#BEBEBE", "禁用"},
                      InheritCase{"disabled_under_expired", -60, 1, 0, "#BEBEBE", "禁用"},
                      InheritCase{"plain", 60, 1, 1, "", "启用"}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(TaskTreeTest, RowTextsShowDelaysPeriodsAndStartTimes) {
    const qint64 main = add({.name = "主", .startIn = 7200, .period = 0, .timec = 1});
    const qint64 sub =
        add({.name = "子", .parent = main, .afterTime = 90, .period = 60, .timec = 3});
    open();

    const QTreeWidgetItem *m = row(main);
    EXPECT_EQ(m->text(1), "描述");
    EXPECT_EQ(m->text(2), QDateTime::fromSecsSinceEpoch(static_cast<qint64>(t0 + 7200))
                              .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    EXPECT_EQ(m->text(3), "-");
    EXPECT_EQ(m->text(4), "1");
    const QTreeWidgetItem *s = row(sub);
    EXPECT_EQ(s->text(0), QStringLiteral(" 子(%1)").arg(sub));
    EXPECT_EQ(s->text(2), "00:01:30后");
    EXPECT_EQ(s->text(3), "60");
    EXPECT_EQ(s->text(4), "3");
    EXPECT_FALSE(s->icon(0).isNull());
    EXPECT_TRUE(s->isExpanded() || s->childCount() == 0);
    EXPECT_TRUE(m->isExpanded());
}

TEST_F(TaskTreeTest, ChildrenFollowTheirParentByDelayDepthFirst) {
    const qint64 main = add({.name = "M"});
    const qint64 c30 = add({.name = "c30", .parent = main, .afterTime = 30});
    const qint64 c10 = add({.name = "c10", .parent = main, .afterTime = 10});
    const qint64 c20 = add({.name = "c20", .parent = main, .afterTime = 20});
    const qint64 c10a = add({.name = "c10a", .parent = c10, .afterTime = 1});
    const qint64 orphan = add({.name = "孤儿", .parent = 999, .afterTime = 1});
    open();

    ASSERT_EQ(window->taskTree()->topLevelItemCount(), 1);
    const QTreeWidgetItem *m = row(main);
    ASSERT_EQ(m->childCount(), 3);
    EXPECT_EQ(m->child(0), row(c10));
    EXPECT_EQ(m->child(1), row(c20));
    EXPECT_EQ(m->child(2), row(c30));
    EXPECT_EQ(row(c10)->child(0), row(c10a));
    EXPECT_EQ(row(orphan), nullptr);

    EXPECT_EQ(window->getTaskPath(c10a), QStringLiteral(",%1,%2,%3,").arg(main).arg(c10).arg(c10a));
    EXPECT_EQ(window->getTaskPath(main), QStringLiteral(",%1,").arg(main));
    EXPECT_EQ(window->getTopParent(c10a), main);
    QList<qint64> branch = window->getItemWithSub(c10);
    std::sort(branch.begin(), branch.end());
    EXPECT_EQ(branch, QList<qint64>({c10, c10a}));
}

// The tree as task.db holds it, read one level at a time: each row's depth, id, name text,
// status text and colours, depth first.
QStringList storedTree(double now) {
    QStringList out;
    struct Level {
        qint64 id;
        int depth;
        bool expired;
        bool disabled;
    };
    QList<Level> todo;
    const auto children = [](const QString &where, const QVariantList &values) {
        const DbRows r = getDatabFromSQL(
            QStringLiteral("SELECT id, name, status, start_time FROM task WHERE %1 ORDER BY "
                           "start_time, after_time, id")
                .arg(where),
            values, DB_TASK);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return r.rows;
    };
    const auto visit = [&](const DbRow &r, int depth, bool mainTask, bool expired, bool disabled) {
        const qint64 id = r.value(0).toLongLong();
        const bool off = r.value(2).toInt() == 0;
        if (mainTask)
            expired = r.value(3).toDouble() <= now;
        disabled = disabled || off;
        const QString status =
            off ? QStringLiteral("禁用")
                : (mainTask && expired ? QStringLiteral("过期") : QStringLiteral("启用"));
        const QString colour = disabled ? QStringLiteral("#BEBEBE")
                                        : (expired ? QStringLiteral("#AA0000") : QString());
        out << QStringLiteral("%1|%2| %3(%2)|%4|%5|%6")
                   .arg(depth)
                   .arg(id)
                   .arg(r.value(1).toString(), status,
                        colour.isEmpty() ? QString() : QColor(colour).name().toUpper(),
                        mainTask ? QStringLiteral("#E5FFFF") : QString());
        return Level{id, depth, expired, disabled};
    };
    const auto walk = [&](const auto &self, const Level &parent) -> void {
        for (const DbRow &r : children(QStringLiteral("parent=?"), {parent.id}))
            self(self, visit(r, parent.depth + 1, false, parent.expired, parent.disabled));
    };
    for (const QString &where : {QStringLiteral("parent=0 AND start_time>?"),
                                 QStringLiteral("parent=0 AND start_time<=?")})
        for (const DbRow &r : children(where, {now}))
            walk(walk, visit(r, 0, true, false, false));
    return out;
}

QStringList shownTree(const QTreeWidget *tree) {
    QStringList out;
    QList<std::pair<const QTreeWidgetItem *, int>> todo;
    for (int i = tree->topLevelItemCount() - 1; i >= 0; --i)
        todo.append({tree->topLevelItem(i), 0});
    while (!todo.isEmpty()) {
        const auto [row, depth] = todo.takeLast();
        out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                   .arg(depth)
                   .arg(row->data(0, Qt::UserRole).toLongLong())
                   .arg(row->text(0), row->text(5), foregroundOf(row, 3), backgroundOf(row, 4));
        for (int i = row->childCount() - 1; i >= 0; --i)
            todo.append({row->child(i), depth + 1});
    }
    return out;
}

TEST_F(TaskTreeTest, TheRebuiltTreeIsTheStoredTree) {
    // A fixed pseudo-random forest: equal start times and delays, disabled branches, sub-tasks of
    // sub-tasks and a few rows whose parent does not exist.
    quint32 seed = 12345;
    const auto next = [&seed](quint32 below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    QList<qint64> ids;
    for (int i = 0; i < 400; ++i) {
        NewTask t;
        t.name = QStringLiteral("任务%1").arg(i);
        if (!ids.isEmpty() && next(3) != 0)
            t.parent = next(25) == 0 ? 100000 + i : ids.at(next(static_cast<quint32>(ids.size())));
        t.startIn = (static_cast<double>(next(21)) - 10) * 100;
        t.afterTime = next(5);
        t.status = next(6) == 0 ? 0 : 1;
        ids << add(t);
    }
    open();
    const QStringList first = storedTree(clock.wallNow());
    ASSERT_GT(first.size(), 300);
    EXPECT_EQ(shownTree(window->taskTree()), first);

    // Changed behind the window's back, then rebuilt.
    for (int i = 0; i < 40; ++i) {
        setDatabFromSQL(QStringLiteral("DELETE FROM task WHERE id=?"),
                        {ids.at(next(static_cast<quint32>(ids.size())))}, DB_TASK);
        setDatabFromSQL(QStringLiteral("UPDATE task SET status=1-status WHERE id=?"),
                        {ids.at(next(static_cast<quint32>(ids.size())))}, DB_TASK);
    }
    clock.advance(450);
    window->refreshTask();
    const QStringList second = storedTree(clock.wallNow());
    EXPECT_NE(second, first);
    EXPECT_EQ(shownTree(window->taskTree()), second);
    for (const qint64 id : ids) {
        const bool listed = std::any_of(second.cbegin(), second.cend(), [id](const QString &l) {
            return l.section(QLatin1Char('|'), 1, 1).toLongLong() == id;
        });
        EXPECT_EQ(window->taskRow(id) != nullptr, listed) << id;
    }
}

TEST_F(TaskTreeTest, RebuildShowsWhatTheDatabaseHoldsNow) {
    const qint64 a = add({.name = "甲"});
    open();
    const qint64 b = add({.name = "乙", .startIn = 10});
    setDatabFromSQL(QStringLiteral("UPDATE task SET status=0 WHERE id=?"), {a}, DB_TASK);
    focus(a);

    window->toolButton("refresh")->click();

    EXPECT_EQ(topLevelTexts(),
              QStringList({QStringLiteral(" 乙(%1)").arg(b), QStringLiteral(" 甲(%1)").arg(a)}));
    EXPECT_EQ(row(a)->text(5), "禁用");
    EXPECT_EQ(window->focusedTaskId(), 0);
    EXPECT_FALSE(window->toolButton("delete")->isEnabled());
}

TEST_F(TaskTreeTest, ItemTipShowsTheDetailsOfTheRowUnderThePointer) {
    const qint64 a =
        add({.name = "喝水", .status = 1, .kind = 2, .describe = "记得", .note = "温水"});
    const qint64 b = add({.name = "休息", .startIn = 7200, .status = 0});
    open();
    window->start();
    QWidget *viewport = window->taskTree()->viewport();
    const auto moveTo = [&](qint64 id) {
        const QPoint pos = window->taskTree()->visualItemRect(row(id)).center();
        QMouseEvent move(QEvent::MouseMove, pos, viewport->mapToGlobal(pos), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
    };
    const auto tipText = [&] {
        QWidget *tip = window->itemTip()->tipWindow();
        return tip ? tip->findChild<QTextEdit *>()->toPlainText() : QString();
    };

    moveTo(a);
    EXPECT_EQ(tipText(), QStringLiteral("任务名称：喝水\t\t任务类型：%1\t\t状态：启用\n"
                                        "任务描述：记得 \n备注：温水 ")
                             .arg(kindLongName(2)));
    QWidget *first = window->itemTip()->tipWindow();
    moveTo(a);
    EXPECT_EQ(window->itemTip()->tipWindow(), first);
    moveTo(b);
    EXPECT_TRUE(tipText().contains("状态：禁用")) << tipText().toStdString();
    EXPECT_TRUE(tipText().startsWith("任务名称：休息"));

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(viewport, &leave);
    EXPECT_EQ(window->itemTip()->tipWindow(), nullptr);
}

} // namespace
