#include "widgets/treehelpers.h"
#include "widgets/columnfill.h"
#include "widgets/scrollwidget.h"

#include <QGraphicsView>
#include <QHeaderView>
#include <QLayout>
#include <QListWidget>
#include <QScrollBar>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

QTreeWidgetItem *row(QTreeWidget &t, const QString &name) {
    auto *item = new QTreeWidgetItem(&t, QStringList{name, name.toLower()});
    return item;
}

QString order(QTreeWidget &t) {
    QString out;
    for (int i = 0; i < t.topLevelItemCount(); ++i)
        out += t.topLevelItem(i)->text(0);
    return out;
}

QString selected(QTreeWidget &t) {
    QString out;
    for (QTreeWidgetItem *item : selectedInOrder(&t))
        out += item->text(0);
    return out;
}

struct MoveCase {
    const char *name;
    int (*move)(QTreeWidget *, QList<QTreeWidgetItem *>);
    QString select; // selected in this order
    QString result;
};

void PrintTo(const MoveCase &c, std::ostream *os) {
    *os << c.name;
}

class TreeMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(TreeMoves, ReorderTheSelectedRows) {
    const MoveCase &c = GetParam();
    QTreeWidget t;
    t.setSelectionMode(QAbstractItemView::MultiSelection);
    for (const QString n : {"A", "B", "C", "D"})
        row(t, n);
    for (const QChar ch : c.select)
        t.findItems(QString(ch), Qt::MatchExactly).first()->setSelected(true);
    EXPECT_EQ(c.move(&t, {}), c.select.size()) << c.name;
    EXPECT_EQ(order(t), c.result) << c.name;
    // The moved rows stay selected.
    QString sorted = c.select;
    std::sort(sorted.begin(), sorted.end(), [&t](QChar a, QChar b) {
        return t.indexOfTopLevelItem(t.findItems(QString(a), Qt::MatchExactly).first()) <
               t.indexOfTopLevelItem(t.findItems(QString(b), Qt::MatchExactly).first());
    });
    EXPECT_EQ(selected(t), sorted) << c.name;
}

const MoveCase kMoves[] = {
    {"up, rows apart", moveUp, QStringLiteral("BD"), QStringLiteral("BADC")},
    {"up, selected in reverse order", moveUp, QStringLiteral("DB"), QStringLiteral("BADC")},
    {"up, block at the top stays", moveUp, QStringLiteral("AB"), QStringLiteral("ABCD")},
    {"up, block at the top and one more", moveUp, QStringLiteral("ABD"), QStringLiteral("ABDC")},
    {"down, rows apart", moveDown, QStringLiteral("AC"), QStringLiteral("BADC")},
    {"down, block at the bottom stays", moveDown, QStringLiteral("CD"), QStringLiteral("ABCD")},
    {"to top keeps their order", moveTop, QStringLiteral("BD"), QStringLiteral("BDAC")},
    {"to bottom keeps their order", moveBottom, QStringLiteral("AC"), QStringLiteral("BDAC")},
    {"nothing selected", moveUp, QString(), QStringLiteral("ABCD")},
};

INSTANTIATE_TEST_SUITE_P(Cases, TreeMoves, ::testing::ValuesIn(kMoves));

TEST(TreeHelpers, DeleteCountsGivenRowsAndSurvivesParentWithChild) {
    QTreeWidget t;
    t.setSelectionMode(QAbstractItemView::MultiSelection);
    QTreeWidgetItem *a = row(t, QStringLiteral("A"));
    QTreeWidgetItem *child = new QTreeWidgetItem(a, QStringList{QStringLiteral("a1")});
    row(t, QStringLiteral("B"));
    QTreeWidgetItem *c = row(t, QStringLiteral("C"));
    child->setSelected(true);
    a->setSelected(true);
    c->setSelected(true);
    EXPECT_EQ(deleteItems(&t), 3);
    EXPECT_EQ(order(t), QStringLiteral("B"));
    row(t, QStringLiteral("E"));
    EXPECT_EQ(cleanItems(&t), 2);
    EXPECT_EQ(t.topLevelItemCount(), 0);
}

TEST(TreeHelpers, SelectAllModes) {
    QTreeWidget t;
    t.setSelectionMode(QAbstractItemView::MultiSelection);
    QTreeWidgetItem *a = row(t, QStringLiteral("A"));
    QTreeWidgetItem *a1 = new QTreeWidgetItem(a, QStringList{QStringLiteral("a1")});
    QTreeWidgetItem *b = row(t, QStringLiteral("B"));

    selectAllItems(&t, 1, nullptr, 0);
    EXPECT_TRUE(a->isSelected() && b->isSelected());
    EXPECT_FALSE(a1->isSelected());
    selectAllItems(&t, 2); // toggles every row below the top, children too
    EXPECT_FALSE(a->isSelected() || b->isSelected());
    EXPECT_TRUE(a1->isSelected());
    selectAllItems(&t, 0);
    EXPECT_TRUE(t.selectedItems().isEmpty());
    selectAllItems(&t, 1, a);
    EXPECT_EQ(t.selectedItems(), QList<QTreeWidgetItem *>{a1});
}

TEST(TreeHelpers, ColumnsWithWidthsStretchTheOthersKeepTheirs) {
    QTreeWidget t;
    setTreeColumns(&t, {QStringLiteral("名称"), QStringLiteral("类型"), QStringLiteral("状态")},
                   {100, 0, 50});
    EXPECT_EQ(t.columnCount(), 3);
    EXPECT_EQ(t.headerItem()->text(1), QStringLiteral("类型"));
    EXPECT_TRUE(t.header()->defaultAlignment() & Qt::AlignLeft);
    const int fixed = t.header()->sectionSize(1);
    t.resize(fixed + 300 + 2 * t.frameWidth() + t.verticalScrollBar()->sizeHint().width() + 40,
             200);
    t.show();
    const int available = t.viewport()->width() - fixed;
    ASSERT_GT(available, 150);
    EXPECT_EQ(t.header()->sectionSize(1), fixed);
    EXPECT_NEAR(t.header()->sectionSize(0), available * 2 / 3, 1);
    EXPECT_NEAR(t.header()->sectionSize(2), available / 3, 1);
}

TEST(TreeHelpers, StyleRowHeightIndicatorsAndTags) {
    QTreeWidget t;
    setTreeColumns(&t, {QStringLiteral("a"), QStringLiteral("b")});
    setTreetableStyle(&t, 22, QStringLiteral("Task.Treeview"), QStringLiteral("#123456"), 0);
    EXPECT_FALSE(t.rootIsDecorated());
    QTreeWidgetItem *a = row(t, QStringLiteral("A"));
    QTreeWidgetItem *b = row(t, QStringLiteral("B"));
    t.resize(300, 200);
    t.show();
    EXPECT_EQ(t.visualItemRect(a).height(), 22);
    EXPECT_EQ(t.palette().color(QPalette::Text), QColor(QStringLiteral("#123456")));

    setTreeTag(&t, QStringLiteral("Expired"), QColor(QStringLiteral("#AA0000")));
    setTreeTag(&t, QStringLiteral("Disabled"), QColor(QStringLiteral("#BEBEBE")),
               QColor(QStringLiteral("#eeeeee")));
    setItemTags(a, {QStringLiteral("Expired")});
    setItemTags(b, {QStringLiteral("Expired"), QStringLiteral("Disabled")});
    for (int col = 0; col < 2; ++col) {
        EXPECT_EQ(a->foreground(col).color(), QColor(QStringLiteral("#AA0000")));
        EXPECT_EQ(b->foreground(col).color(), QColor(QStringLiteral("#BEBEBE")));
        EXPECT_EQ(b->background(col).color(), QColor(QStringLiteral("#eeeeee")));
    }
    // Reconfiguring a tag recolours the rows that carry it.
    setTreeTag(&t, QStringLiteral("Expired"), QColor(QStringLiteral("#00AA00")));
    EXPECT_EQ(a->foreground(1).color(), QColor(QStringLiteral("#00AA00")));
    setItemTags(a, {});
    EXPECT_EQ(a->data(0, Qt::ForegroundRole), QVariant());

    setTreetableStyle(&t, 16, QString(), QStringLiteral("#000000"), 1);
    EXPECT_TRUE(t.rootIsDecorated());
}

} // namespace

namespace {

TEST(ScrollbarWidget, BuildsEachKindFillingItsFrameWithAScrollBar) {
    QWidget frame;
    frame.resize(300, 200);
    auto *tree = createScrollbarWidget(&frame, ScrollTreeTable, 4, 6);
    EXPECT_NE(dynamic_cast<QTreeWidget *>(tree), nullptr);
    EXPECT_EQ(tree->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(frame.layout()->contentsMargins(), QMargins(4, 6, 4, 6));
    frame.show();
    EXPECT_EQ(tree->geometry(), QRect(4, 6, 292, 188));
    frame.resize(400, 300);
    frame.layout()->activate();
    EXPECT_EQ(tree->size(), QSize(392, 288));

    QWidget other;
    EXPECT_NE(dynamic_cast<QTextEdit *>(createScrollbarWidget(&other, ScrollTextArea)), nullptr);
    EXPECT_NE(dynamic_cast<QListWidget *>(createScrollbarWidget(&other, ScrollListBox)), nullptr);
    auto *canvas = dynamic_cast<QGraphicsView *>(createScrollbarWidget(&other, ScrollCanvas));
    ASSERT_NE(canvas, nullptr);
    EXPECT_NE(canvas->scene(), nullptr);
}

} // namespace

namespace {

// Rows that keep their colours once per row show them in every column, as plain rows do, whether
// their tags were set before or after they joined the table.
TEST(TreeHelpers, TaggedRowsShowTheirTagColoursInEveryColumnLikePlainRows) {
    enum class Kind { Plain, TaggedBefore, TaggedAfter };
    for (const Kind kind : {Kind::Plain, Kind::TaggedBefore, Kind::TaggedAfter}) {
        SCOPED_TRACE(static_cast<int>(kind));
        QTreeWidget t;
        setTreeColumns(&t, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        setTreeTag(&t, QStringLiteral("Expired"), QColor(QStringLiteral("#AA0000")));
        setTreeTag(&t, QStringLiteral("Main"), QColor(), QColor(QStringLiteral("#E5FFFF")));
        const QStringList tags = {QStringLiteral("Main"), QStringLiteral("Expired")};
        QTreeWidgetItem *item = kind == Kind::Plain
                                    ? new QTreeWidgetItem(QStringList{"x", "y", "z"})
                                    : new TaggedItem();
        if (kind == Kind::TaggedBefore)
            setItemTags(&t, item, tags);
        t.addTopLevelItem(item);
        if (kind != Kind::TaggedBefore)
            setItemTags(item, tags);

        EXPECT_EQ(itemTags(item), tags);
        for (int col = 0; col < 3; ++col) {
            EXPECT_EQ(item->foreground(col).color(), QColor(QStringLiteral("#AA0000"))) << col;
            EXPECT_EQ(item->background(col).color(), QColor(QStringLiteral("#E5FFFF"))) << col;
        }
        setTreeTag(&t, QStringLiteral("Expired"), QColor(QStringLiteral("#00AA00")));
        EXPECT_EQ(item->foreground(2).color(), QColor(QStringLiteral("#00AA00")));
        setItemTags(item, {});
        EXPECT_EQ(item->data(1, Qt::ForegroundRole), QVariant());
        EXPECT_EQ(item->data(1, Qt::BackgroundRole), QVariant());
    }
}

struct Counted : QTreeWidgetItem {
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};

// Shallow trees go in one reset, deep chains row by row; either way every row is freed.
TEST(TreeHelpers, CleaningFreesEveryRowOfShallowAndDeepTrees) {
    for (const int depth : {1, 3, 5000}) {
        SCOPED_TRACE(depth);
        QTreeWidget t;
        for (int top = 0; top < 3; ++top) {
            QTreeWidgetItem *parent = new Counted();
            t.addTopLevelItem(parent);
            for (int level = 1; level < depth; ++level) {
                auto *child = new Counted();
                parent->addChild(child);
                parent = child;
            }
            parent->addChild(new Counted());
        }
        // The toolkit lays out expanded rows recursively: the deep chain stays folded.
        if (depth < 100)
            t.expandAll();
        ASSERT_EQ(Counted::alive, 3 * (depth + 1));

        EXPECT_EQ(cleanItems(&t), 3);
        EXPECT_EQ(t.topLevelItemCount(), 0);
        EXPECT_EQ(Counted::alive, 0);
    }
}

} // namespace

// One endless cell must not push the window off the screen; a shorter list never narrows what
// the user widened; a stretcher left behind would undo the fill at the next resize.
TEST(TreeHelpers, AFilledTableBoundsLongCellsAndKeepsWidenedColumns) {
    QTreeWidget t;
    setTreeColumns(&t, {QStringLiteral("名称"), QStringLiteral("路径"), QStringLiteral("大小")},
                   {100, 60, 50}, 0);
    fillTreeColumn(&t, 0, {100, 60, 50});
    new QTreeWidgetItem(&t, {QStringLiteral("a"), QString(2000, u'x'), QStringLiteral("1 KB")});
    fitTreeCells(&t);
    QHeaderView *h = t.header();
    // A few dozen characters, whatever the font.
    const int character = t.fontMetrics().averageCharWidth();
    EXPECT_GT(h->sectionSize(1), 60);
    EXPECT_LE(h->sectionSize(1), 50 * character);
    EXPECT_LT(t.minimumWidth(), 100 * character);
    t.resize(t.minimumWidth() + 200, 200);
    t.show();
    EXPECT_EQ(h->sectionSize(0) + h->sectionSize(1) + h->sectionSize(2), t.viewport()->width());
    EXPECT_GE(h->sectionSize(0), 100 + 200 - 10) << "the fill column took the room";

    h->resizeSection(2, 120);
    t.clear();
    new QTreeWidgetItem(&t, {QStringLiteral("b"), QStringLiteral("y"), QStringLiteral("2 KB")});
    fitTreeCells(&t);
    EXPECT_EQ(h->sectionSize(2), 120);
    EXPECT_EQ(h->sectionSize(0) + h->sectionSize(1) + h->sectionSize(2), t.viewport()->width());
    const int first = h->sectionSize(0);
    t.resize(t.width() + 50, 200);
    EXPECT_EQ(h->sectionSize(2), 120);
    EXPECT_EQ(h->sectionSize(0), first + 50);
}
