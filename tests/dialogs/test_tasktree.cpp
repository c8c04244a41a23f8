#include "core/catalogue.h"
#include "core/database.h"
#include "core/helpers.h"
#include "core/taskstore.h"
#include "dialogs/tasktree.h"
#include "support/qstringprint.h"
#include "support/temphome.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

const QChar ICON(QChar::ObjectReplacementCharacter);
constexpr double START = 1767225600; // 2026-01-01 00:00:00 UTC

class TreeOverviewTest : public HomeTest {
protected:
    qint64 add(const QString &name, qint64 parent, int kind, qint64 after = 0,
               const QString &result = QString(), int status = 1,
               const QString &describe = QStringLiteral("说明")) {
        const TaskValues v = {name,      parent, kind,  describe, parent == 0 ? START : 0.0,
                              0,         1,      after, result,   QString(),
                              QString(), status, "c",   "",       "",
                              "",        ""};
        qint64 id = 0;
        EXPECT_TRUE(createTask(v, &id));
        return id;
    }
    static QStringList lines(const showTaskTree &w) {
        return w.drawing()->toPlainText().split(QLatin1Char('\n'));
    }
    // The foreground colour of the first occurrence of text in the drawing.
    static QColor colourOf(const showTaskTree &w, const QString &text) {
        const QTextCursor found = w.drawing()->document()->find(text);
        if (found.isNull())
            return QColor();
        QTextCursor c(w.drawing()->document());
        c.setPosition(found.selectionStart() + 1);
        return c.charFormat().foreground().color();
    }
};

TEST(TreeResultLabel, NamesTheStoredAnswers) {
    const struct {
        QString stored, shown;
    } cases[] = {
        {"", "未挂接"},     {"ok", "确定"},   {"not", "否"},  {"yes", "是"},
        {"cancel", "取消"}, {"继续", "继续"}, {"Yes", "Yes"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(treeResultLabel(c.stored), c.shown) << c.stored.toStdString();
}

TEST_F(TreeOverviewTest, MessageChildrenAreIndentedAndLabelledWithTheirAnswers) {
    const qint64 main = add("询问", 0, kinds::MessageYesNo, 0, {}, 1, "问一下");
    add("答是", main, kinds::Mute, 0, "yes");
    add("都执行", main, kinds::Beep, 90, "");
    showTaskTree w(nullptr, main);
    const QStringList l = lines(w);
    ASSERT_GE(l.size(), 3);
    EXPECT_EQ(
        l[0],
        QStringLiteral("  %1  询问  〖%2〗  问一下").arg(ICON).arg(getDatetime_string(START)));
    EXPECT_EQ(l[1], QString(8, ' ') + ICON + QStringLiteral("  【是】  答是  〖立即执行〗  说明"));
    EXPECT_EQ(l[2],
              QString(8, ' ') + ICON + QStringLiteral("  【未挂接】  都执行  〖00:01:30〗  说明"));
    EXPECT_EQ(colourOf(w, "【是】"), QColor("#D76800"));
    EXPECT_EQ(colourOf(w, "答是"), QColor(Qt::blue));
    EXPECT_EQ(colourOf(w, "〖立即执行〗"), QColor(Qt::red));
    EXPECT_EQ(colourOf(w, "说明"), QColor(Qt::darkGreen));
    EXPECT_TRUE(w.drawing()->isReadOnly());
}

TEST_F(TreeOverviewTest, DepthFirstByDelayWithoutLabelsUnderOtherKindsAndDisabledAlike) {
    const qint64 main = add("根", 0, kinds::OpenFile);
    const qint64 late = add("后", main, kinds::Mute, 300);
    const qint64 early = add("先", main, kinds::MessageOk, 10, {}, 0); // disabled
    add("先的回答", early, kinds::Beep, 0, "ok", 0);
    add("后的孩子", late, kinds::Beep, 5);
    const QStringList expected = {
        QString(8, ' ') + ICON + QStringLiteral("  先  〖00:00:10〗  说明"),
        QString(14, ' ') + ICON + QStringLiteral("  【确定】  先的回答  〖立即执行〗  说明"),
        QString(8, ' ') + ICON + QStringLiteral("  后  〖00:05:00〗  说明"),
        QString(14, ' ') + ICON + QStringLiteral("  后的孩子  〖00:00:05〗  说明"),
    };
    showTaskTree w(nullptr, main);
    EXPECT_EQ(lines(w).mid(1, 4), expected);
    // The legend follows the last task line after an empty line.
    EXPECT_EQ(lines(w).mid(5, 3), (QStringList{"", "", "  任务信息说明："}));
    EXPECT_TRUE(w.drawing()->toPlainText().endsWith(QStringLiteral(
        "    蓝色样式信息表示任务名称  绿色样式信息表示任务描述  〖红色〗样式信息表示执行时间\n")));
}

TEST_F(TreeOverviewTest, IconsAreDrawnAtTwentyEightPixels) {
    const qint64 main = add("根", 0, kinds::OpenFile);
    showTaskTree w(nullptr, main);
    QTextCursor c(w.drawing()->document());
    c.setPosition(3);
    ASSERT_TRUE(c.charFormat().isImageFormat());
    EXPECT_EQ(c.charFormat().toImageFormat().width(), 28);
    EXPECT_EQ(c.charFormat().toImageFormat().height(), 28);
}

TEST_F(TreeOverviewTest, ACycleInDamagedRowsEndsTheWalk) {
    const qint64 main = add("根", 0, kinds::OpenFile);
    const qint64 a = add("甲", main, kinds::Mute, 1);
    const qint64 b = add("乙", a, kinds::Mute, 2);
    // A damaged row makes the main task a child of its own grandchild.
    ASSERT_TRUE(setDatabFromSQL("UPDATE task SET parent=? WHERE id=?", {b, main}, DB_TASK));
    const TaskTreeLines t = readTaskTreeLines(main);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.lines.size(), 3);
    EXPECT_EQ(t.lines[2].name, "乙");
    EXPECT_EQ(t.lines[2].level, 2);
}

TEST_F(TreeOverviewTest, AMissingTaskDrawsOnlyTheLegend) {
    showTaskTree w(nullptr, 4242);
    EXPECT_TRUE(w.lines().ok);
    EXPECT_TRUE(w.lines().lines.isEmpty());
    EXPECT_TRUE(w.drawing()->toPlainText().startsWith(QStringLiteral("\n\n  任务信息说明：")));
}

TEST_F(TreeOverviewTest, EscapeCloses) {
    const qint64 main = add("根", 0, kinds::OpenFile);
    showTaskTree w(nullptr, main);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("任务流程一览图"));
}

} // namespace
