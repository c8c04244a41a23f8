#include "kinds/frame/pathrow.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Sort = PathQuestion::Sort;
using Field = PathRow::Field;

// Answers the row's dialog and records what it was asked.
struct ScriptedChooser {
    QString answer;
    QList<PathQuestion> asked;
    QList<QWidget *> parents;
    PathChooser chooser() {
        return [this](QWidget *parent, const PathQuestion &q) {
            asked.append(q);
            parents.append(parent);
            return answer;
        };
    }
};

TEST(PathRow, TheChosenPathLandsInTheFieldAndACancelLeavesIt) {
    const struct {
        const char *name;
        Field field;
        PathQuestion question;
        bool native;
        QString before;
        QString answer;
        QString after;
    } cases[] = {
        {"line", Field::Line,
         PathQuestion(Sort::OpenFile, "选择文件", "文本文件 (*.txt);;所有文件 (*.*)"), false,
         "/old.txt", "C:/书/新.txt", "C:/书/新.txt"},
        {"line in the system's form", Field::Line,
         PathQuestion(Sort::OpenFile, "选择文件", "所有文件 (*.*)"), true, "", "C:/书/新.txt",
         QDir::toNativeSeparators("C:/书/新.txt")},
        {"cancelled", Field::Line, PathQuestion(Sort::OpenFile, "选择文件", "所有文件 (*.*)"), true,
         "/keep", "", "/keep"},
        {"drop-down", Field::Combo, PathQuestion(Sort::Program, "选择应用程序", programsFilter()),
         false, "editor \"%1\"", "/usr/bin/vi", "/usr/bin/vi"},
        {"drop-down cancelled", Field::Combo,
         PathQuestion(Sort::Program, "选择应用程序", programsFilter()), false, "editor \"%1\"", "",
         "editor \"%1\""},
        {"button only", Field::None,
         PathQuestion(Sort::OpenFile, "选择图片文件", "图片文件 (*.png)"), false, "/a.png",
         "/b.png", "/b.png"},
        {"button only cancelled", Field::None,
         PathQuestion(Sort::OpenFile, "选择图片文件", "图片文件 (*.png)"), false, "/a.png", "",
         "/a.png"},
        {"folder", Field::Line, PathQuestion(Sort::Folder, "选择保存位置", QString(), "/start"),
         false, "", "/shots", "/shots"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        ScriptedChooser dialog;
        auto *row = new PathRow("指定文件路径", c.field, c.question, dialog.chooser(), &window);
        row->setNativeSeparators(c.native);
        row->setPath(c.before);
        EXPECT_EQ(row->field() != nullptr, c.field != Field::None);
        QSignalSpy closed(row, &PathRow::dialogClosed);
        QSignalSpy chosen(row, &PathRow::chosen);
        dialog.answer = c.answer;

        row->browseButton()->click();

        ASSERT_EQ(dialog.asked.size(), 1);
        EXPECT_EQ(dialog.asked[0], c.question);
        EXPECT_EQ(dialog.parents[0], &window);
        EXPECT_EQ(row->path(), c.after);
        if (c.field == Field::Line) {
            EXPECT_EQ(row->lineEdit()->text(), c.after);
        }
        if (c.field == Field::Combo) {
            EXPECT_EQ(row->comboBox()->currentText(), c.after);
        }
        EXPECT_EQ(closed.size(), 1);
        ASSERT_EQ(chosen.size(), c.answer.isEmpty() ? 0 : 1);
        if (!c.answer.isEmpty()) {
            EXPECT_EQ(chosen[0][0].toString(), c.after);
        }
    }
}

// The start folder follows what the field holds when the button is pressed.
TEST(PathRow, TheStartFolderIsWorkedOutAtEachBrowse) {
    QWidget window;
    ScriptedChooser dialog;
    PathRow row("保存位置", Field::Line, PathQuestion(Sort::Folder, "选择保存位置"),
                dialog.chooser(), &window);
    row.setStart(
        [&row] { return row.path().isEmpty() ? QStringLiteral("/remembered") : row.path(); });
    row.browse();
    row.setPath("/typed");
    row.browse();
    ASSERT_EQ(dialog.asked.size(), 2);
    EXPECT_EQ(dialog.asked[0].start, "/remembered");
    EXPECT_EQ(dialog.asked[1].start, "/typed");
    EXPECT_EQ(dialog.asked[1].title, "选择保存位置");
}

TEST(PathRow, DisablingTheInputLeavesTheLabelReadable) {
    QWidget window;
    ScriptedChooser dialog;
    PathRow row("指定文件路径", Field::Line, PathQuestion(), dialog.chooser(), &window);
    row.setInputEnabled(false);
    EXPECT_FALSE(row.lineEdit()->isEnabled());
    EXPECT_FALSE(row.browseButton()->isEnabled());
    QLabel *label = row.findChild<QLabel *>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "指定文件路径");
    EXPECT_TRUE(label->isEnabled());
    row.setInputEnabled(true);
    EXPECT_TRUE(row.browseButton()->isEnabled());
}

} // namespace
