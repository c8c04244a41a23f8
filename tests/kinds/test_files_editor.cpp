#include "core/catalogue.h"
#include "core/taskstore.h"
#include "fakes/fakelinkopener.h"
#include "filestesthelpers.h"
#include "kinds/files/fileseditor.h"
#include "kindtestsupport.h"
#include "support/temphome.h"
#include "kinds/frame/kindeditors.h"
#include "widgets/imageload.h"
#include "widgets/tooltip.h"
#include "widgets/treehelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVariant>

#include <memory>

namespace {

using namespace filetree;
constexpr double FUTURE = 2.0e9;

// The dialogs answered in order: a QStringList for the files dialog, a QString for a folder or
// save dialog, a QString or a null QVariant (cancel) for the text prompt. Each question is
// recorded as "kind|title|start".
class ScriptedPickers {
public:
    FilePickers pickers() {
        FilePickers p;
        p.openFiles = [this](QWidget *, const QString &title, const QString &dir,
                             const QString &filter) {
            return next("files|" + title + "|" + dir + "|" + filter).toStringList();
        };
        p.folder = [this](QWidget *, const QString &title, const QString &dir) {
            return next("folder|" + title + "|" + dir).toString();
        };
        p.saveFile = [this](QWidget *, const QString &title, const QString &path) {
            return next("save|" + title + "|" + path).toString();
        };
        p.text = [this](QWidget *, const QString &title, const QString &label,
                        const QString &preset) -> std::optional<QString> {
            const QVariant v = next("text|" + title + "|" + label + "|" + preset);
            if (v.isNull())
                return std::nullopt;
            return v.toString();
        };
        return p;
    }
    void answer(const QVariant &v) { m_answers.append(v); }
    QStringList asked;

private:
    QVariant next(const QString &question) {
        asked.append(question);
        if (m_answers.isEmpty()) {
            ADD_FAILURE() << "unexpected dialog " << question.toStdString();
            return QVariant();
        }
        return m_answers.takeFirst();
    }
    QList<QVariant> m_answers;
};

// The editor shows and stores paths the way the system writes them; the cases are written with
// '/', so what it shows is read back in that form.
QString slashes(const QString &text) {
    return QDir::fromNativeSeparators(text);
}

QStringList rows(QTreeWidget *list) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        QString line = item->text(0) + " > " + item->text(1);
        if (itemTags(item).contains(setupFileOperation::modifyTag()))
            line += " [modify]";
        out.append(slashes(line));
    }
    return out;
}

class FilesEditorTest : public HomeTest {
protected:
    std::unique_ptr<setupFileOperation> editor(int kind, qint64 taskId = 0) {
        basic = basicValues(kind, FUTURE, QStringLiteral("任务〖旧〗"), QStringLiteral("描述"));
        auto e = std::make_unique<setupFileOperation>(
            KindEditorContext{nullptr, taskId, basic, 8, services});
        e->setPickers(dialogs.pickers());
        return e;
    }
    qint64 storedTask(int kind, const QString &command, const QString &p1) {
        qint64 id = 0;
        EXPECT_TRUE(createTask(makeTaskValues(basicValues(kind, FUTURE),
                                              {command, p1, QString(), QString(), QString()}),
                               &id));
        return id;
    }
    QString status(const setupFileOperation &e) const {
        return slashes(e.statusLine()->toPlainText());
    }

    FakeLinkOpener opener;
    Services services = [this] {
        Services s;
        s.linkOpener = &opener;
        return s;
    }();
    ScriptedQuestions questions;
    ScriptedPickers dialogs;
    TaskValues basic;
    QTemporaryDir dir;
};

} // namespace

TEST_F(FilesEditorTest, EachKindShowsItsTitleColumnsHelpAndButtons) {
    const struct {
        int kind;
        QString title;
        QStringList headings;
        QList<int> widths;
        QString test;
        QString help;
    } looks[] = {
        {25,
         "复制文件/目录",
         {"源文件/目录", "目标位置"},
         {220, 200},
         "  复制文件测试",
         "复制文件夹时会连同里面的文件和子文件夹一同复制。"},
        {26,
         "文件/目录更名",
         {"源文件名", "新文件名"},
         {220, 150},
         "  文件更名测试",
         "若不修改软件将跳过对该文件的更名。"},
        {27,
         "移动文件/目录",
         {"源文件/目录", "目标位置"},
         {220, 200},
         "  移动文件测试",
         "移动文件夹时会连同里面的文件和子文件夹一同移动。"},
        {28,
         "删除文件/目录",
         {"文件/目录"},
         {350},
         "  删除文件测试",
         "删除文件夹时会连同里面的文件和子文件夹一同删除。添加文件时可多选。"},
    };
    QList<int> covered;
    for (const auto &look : looks) {
        SCOPED_TRACE(look.kind);
        covered.append(look.kind);
        auto e = editor(look.kind);
        EXPECT_EQ(e->windowTitle(), "开始创建任务——" + look.title);
        EXPECT_EQ(iconImage(e->windowIcon()), iconImage(QIcon(loadImage(kindIconFile(look.kind)))));
        const QString help = e->helpBox()->toPlainText();
        EXPECT_TRUE(help.startsWith("    任务类型：" + look.title)) << help.toStdString();
        EXPECT_TRUE(help.contains(look.help)) << help.toStdString();
        QTreeWidget *list = e->fileList();
        ASSERT_EQ(list->columnCount(), look.headings.size());
        for (int c = 0; c < list->columnCount(); ++c) {
            EXPECT_EQ(list->headerItem()->text(c), look.headings.at(c));
            EXPECT_EQ(list->columnWidth(c), look.widths.at(c));
        }
        EXPECT_EQ(e->testButton()->text(), look.test);
        // 140 unless the label needs more.
        EXPECT_EQ(e->testButton()->width(), std::max(140, e->testButton()->sizeHint().width()));
        EXPECT_EQ(e->testButton()->height(), 52);
        const auto tip = [](QWidget *w) {
            const BoundToolTip *t = w->findChild<BoundToolTip *>();
            return t ? t->text() : QString();
        };
        const bool targets = look.kind != 28;
        EXPECT_EQ(tip(e->addButton()),
                  "@1添加文件@1命令" +
                      QString(targets ? "\n第1次选择@2目标文件@2，第2次选择为@2目标位置@2" : ""));
        EXPECT_EQ(tip(e->folderButton()),
                  "@1添加文件夹@1命令" +
                      QString(targets ? "\n第1次选择@2目标文件夹@2，第2次选择为@2目标位置@2" : ""));
        EXPECT_EQ(tip(e->deleteButton()), "@1删除@1选中的文件或文件夹");
        EXPECT_EQ(tip(e->cleanButton()), "@1清空@1选中的文件或文件夹");
        // The task editor opens this editor for the kind.
        TaskValues other = basicValues(look.kind, FUTURE);
        EXPECT_NE(dynamic_cast<setupFileOperation *>(
                      makeKindEditor({nullptr, 0, other, 8, services}).get()),
                  nullptr);
    }
    EXPECT_EQ(filesTexts().kinds(), covered);
}

TEST_F(FilesEditorTest, AddingFilesAsksForTheTargetOrNameOfEachKind) {
    const QString a = dir.filePath("a.txt"), b = dir.filePath("b.txt"), c = dir.filePath("c.txt");
    const QString files = "files|选择文件（可多选）||所有文件 (*.*)";
    const QString newName = "请输入新名称：" + QString(25, ' ');
    // The folder of a saved path is made absolute: Windows puts the current drive in front.
    const QString dest = QFileInfo("/t/dest").absoluteFilePath();
    const struct {
        const char *name;
        int kind;
        QList<QVariant> answers;
        QStringList asked;
        QStringList rows;
        QString status;
    } cases[] = {
        {"copy: one folder for all",
         25,
         {QStringList{a, b}, "/t/out"},
         {files, "folder|选择目标位置|" + dir.path()},
         {a + " > /t/out", b + " > /t/out"},
         "已成功添加2个文件！"},
        {"copy: cancelled target",
         25,
         {QStringList{a}, ""},
         {files, "folder|选择目标位置|" + dir.path()},
         {},
         ""},
        {"move: the folder part of the saved path",
         27,
         {QStringList{a, b}, "/t/dest/x.txt"},
         {files, "save|选择移动位置|" + a},
         {a + " > " + dest, b + " > " + dest},
         "已成功添加2个文件！"},
        {"rename one: its typed name",
         26,
         {QStringList{a}, QString("new.txt")},
         {files, "text|文件/目录名|" + newName + "|a.txt"},
         {a + " > new.txt"},
         "已成功添加1个文件！"},
        {"rename one: an empty name ends it",
         26,
         {QStringList{a}, QString("")},
         {files, "text|文件/目录名|" + newName + "|a.txt"},
         {},
         ""},
        {"rename several: marked to be named",
         26,
         {QStringList{a, b, c}},
         {files},
         {a + " >  [modify]", b + " >  [modify]", c + " >  [modify]"},
         "已成功添加3个文件！其中有3个项目需要手动修改新名称（双击可修改）。"},
        {"delete: nothing more",
         28,
         {QStringList{a, b}},
         {files},
         {a + " > ", b + " > "},
         "已成功添加2个文件！"},
        {"cancelled files dialog", 28, {QStringList{}}, {files}, {}, ""},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.name);
        dialogs.asked.clear();
        for (const QVariant &v : t.answers)
            dialogs.answer(v);
        auto e = editor(t.kind);
        e->addFiles();
        EXPECT_EQ(dialogs.asked, t.asked);
        EXPECT_EQ(rows(e->fileList()), t.rows);
        EXPECT_EQ(status(*e), t.status);
    }
}

TEST_F(FilesEditorTest, RenameMarksOnlyTheRowsJustAddedWithoutAName) {
    auto e = editor(26);
    dialogs.answer(QStringList{"/x/a", "/x/b"});
    e->addFiles();
    dialogs.answer(QStringList{"/x/c"});
    dialogs.answer(QString("d"));
    e->addFiles();
    EXPECT_EQ(rows(e->fileList()),
              QStringList({"/x/a >  [modify]", "/x/b >  [modify]", "/x/c > d"}));
    dialogs.answer(QStringList{"/x/e", "/x/f"});
    e->addFiles();
    EXPECT_EQ(rows(e->fileList()), QStringList({"/x/a > ", "/x/b > ", "/x/c > d",
                                                "/x/e >  [modify]", "/x/f >  [modify]"}));
    // A new name typed by double-click keeps the mark.
    dialogs.answer(QString("E"));
    e->editRow(e->fileList()->topLevelItem(3));
    EXPECT_EQ(rows(e->fileList()).at(3), "/x/e > E [modify]");
    EXPECT_EQ(status(*e), "目录文件已修改为：E！");
}

TEST_F(FilesEditorTest, AddingAFolder) {
    const QString d = dir.filePath("my dir");
    QDir().mkpath(d);
    const struct {
        int kind;
        QList<QVariant> answers;
        QStringList asked;
        QStringList rows;
    } cases[] = {
        {25, {d, "/t"}, {"folder|选择目录|", "folder|选择目标位置|" + dir.path()}, {d + " > /t"}},
        {26,
         {d, QString("新目录")},
         {"folder|选择目录|", "text|目录名|请输入新目录名：|my dir"},
         {d + " > 新目录"}},
        {26, {d, QVariant()}, {"folder|选择目录|", "text|目录名|请输入新目录名：|my dir"}, {}},
        {27, {d, "/t"}, {"folder|选择目录|", "folder|选择移动位置|" + dir.path()}, {d + " > /t"}},
        {28, {d}, {"folder|选择目录|"}, {d + " > "}},
        {28, {""}, {"folder|选择目录|"}, {}},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.kind);
        dialogs.asked.clear();
        for (const QVariant &v : t.answers)
            dialogs.answer(v);
        auto e = editor(t.kind);
        e->addFolder();
        EXPECT_EQ(dialogs.asked, t.asked);
        EXPECT_EQ(rows(e->fileList()), t.rows);
        EXPECT_EQ(status(*e), t.rows.isEmpty() ? QString() : "添加目录“" + d + "”成功！");
    }
}

TEST_F(FilesEditorTest, EditingARow) {
    const QString newName = "请输入新名称：" + QString(25, ' ');
    {
        auto e = editor(27);
        dialogs.answer(QStringList{"/s/a"});
        dialogs.answer(QString("/t/old/x"));
        e->addFiles();
        dialogs.answer(QString("/u/new/y"));
        e->editRow(e->fileList()->topLevelItem(0));
        // An absolute path of the test's system: Windows puts the current drive in front.
        EXPECT_EQ(dialogs.asked.last(),
                  "save|选择移动位置|" + QFileInfo("/t/old/a").absoluteFilePath());
        // The chosen path's folder is the target, as when the row was added.
        EXPECT_EQ(rows(e->fileList()),
                  QStringList({"/s/a > " + QFileInfo("/u/new").absoluteFilePath()}));
    }
    {
        auto e = editor(26);
        dialogs.answer(QStringList{"/s/a.txt", "/s/b.txt"});
        e->addFiles();
        // The preset is the source's name; giving it back is refused.
        dialogs.answer(QString("a.txt"));
        questions.answer(questionbox::Answer::Ok);
        e->editRow(e->fileList()->topLevelItem(0));
        EXPECT_EQ(dialogs.asked.last(), "text|文件/目录名|" + newName + "|a.txt");
        ASSERT_EQ(questions.asked().size(), 1);
        EXPECT_EQ(questions.asked().at(0).title, "名称错误");
        EXPECT_EQ(questions.asked().at(0).text, "新名称与原名称相同！");
        dialogs.answer(QVariant());
        e->editRow(e->fileList()->topLevelItem(1));
        EXPECT_EQ(rows(e->fileList()),
                  QStringList({"/s/a.txt >  [modify]", "/s/b.txt >  [modify]"}));
    }
    {
        auto e = editor(28);
        dialogs.answer(QStringList{"/s/a"});
        e->addFiles();
        e->editRow(e->fileList()->topLevelItem(0)); // asks nothing
    }
}

TEST_F(FilesEditorTest, RightDoubleClickOpensTheFolderToLookAt) {
    const QString src = dir.filePath("src/a.txt");
    write(src, "A");
    QDir().mkpath(dir.filePath("t/in"));
    const QString target = dir.filePath("t/in");
    const struct {
        int kind;
        int column;
        QStringList opened;
    } cases[] = {
        {25, 1, {"openLink " + dir.filePath("t")}},
        {25, 0, {}},
        {27, 1, {"openLink " + target}},
        {27, 0, {}},
        {26, 0, {"openLink " + dir.filePath("src")}},
        {28, 0, {"openLink " + dir.filePath("src")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        opener.clear();
        const qint64 id = storedTask(c.kind, src, c.kind == 28 ? QString() : target);
        auto e = editor(c.kind, id);
        driveModal(*e, [&] {
            QTreeWidget *list = e->fileList();
            const QRect cell = list->visualRect(list->model()->index(0, c.column));
            QTest::mouseDClick(list->viewport(), Qt::RightButton, {}, cell.center());
            QStringList opened;
            for (const QString &call : opener.calls())
                opened.append(slashes(call));
            EXPECT_EQ(opened, c.opened);
            e->done(0);
        });
    }
    // A folder that is not there opens nothing.
    opener.clear();
    auto e = editor(25, storedTask(25, src, dir.filePath("gone/x")));
    e->openToLook(e->fileList()->topLevelItem(0), 1);
    EXPECT_TRUE(opener.calls().isEmpty());
}

TEST_F(FilesEditorTest, TestRunsTheOperationOnTheListedRows) {
    write(dir.filePath("a"), "A");
    write(dir.filePath("b"), "B");
    auto e = editor(26);
    dialogs.answer(QStringList{dir.filePath("a"), dir.filePath("b")});
    e->addFiles();
    dialogs.answer(QString("a2"));
    e->editRow(e->fileList()->topLevelItem(0));
    // No: nothing is renamed.
    questions.answer(questionbox::Answer::No);
    e->test();
    EXPECT_EQ(questions.asked().last().title, "存在要修改项目");
    EXPECT_EQ(questions.asked().last().text,
              "文件列表中存在需要手动修改新名称的项目，是否继续执行？\n继续将跳过这些项目。");
    EXPECT_EQ(snapshot(dir.path()), QStringList({"a=A", "b=B"}));
    // Yes: the row without a name is skipped.
    questions.answer(questionbox::Answer::Yes);
    e->test();
    EXPECT_EQ(snapshot(dir.path()), QStringList({"a2=A", "b=B"}));
    EXPECT_EQ(status(*e), "命令已发出，请检查结果是否正确！右键双击目标栏可打开目录查看结果。");

    auto del = editor(28);
    del->test();
    EXPECT_EQ(status(*del), "请先添加文件或目录！");
    dialogs.answer(QStringList{dir.filePath("b")});
    del->addFiles();
    del->test();
    EXPECT_EQ(snapshot(dir.path()), QStringList({"a2=A"}));
    EXPECT_EQ(status(*del), "命令已发出，请检查结果是否正确！右键双击列表文件可打开目录查看结果。");
}

TEST_F(FilesEditorTest, AMoveEditedInTheListArrivesWhereTheListShowed) {
    write(dir.filePath("a.txt"), "A");
    QDir(dir.path()).mkpath("first");
    QDir(dir.path()).mkpath("dest");
    auto e = editor(27);
    dialogs.answer(QStringList{dir.filePath("a.txt")});
    dialogs.answer(dir.filePath("first/a.txt"));
    e->addFiles();
    dialogs.answer(dir.filePath("dest/a.txt"));
    e->editRow(e->fileList()->topLevelItem(0));
    EXPECT_EQ(slashes(e->fileList()->topLevelItem(0)->text(1)), dir.filePath("dest"));
    e->test();
    EXPECT_EQ(snapshot(dir.path()), QStringList({"dest/", "dest/a.txt=A", "first/"}));
}

TEST_F(FilesEditorTest, RemovingAndClearingRowsAsksFirst) {
    auto e = editor(28);
    dialogs.answer(QStringList{"/a", "/b", "/c"});
    e->addFiles();
    e->removeSelected(); // no selection: no question
    e->fileList()->topLevelItem(1)->setSelected(true);
    questions.answer(questionbox::Answer::No);
    e->removeSelected();
    EXPECT_EQ(e->fileList()->topLevelItemCount(), 3);
    questions.answer(questionbox::Answer::Yes);
    e->removeSelected();
    EXPECT_EQ(rows(e->fileList()), QStringList({"/a > ", "/c > "}));
    EXPECT_EQ(status(*e), "删除文件成功！");
    questions.answer(questionbox::Answer::Yes);
    e->clearAll();
    EXPECT_EQ(e->fileList()->topLevelItemCount(), 0);
    EXPECT_EQ(status(*e), "清空文件列表成功！");
    ASSERT_EQ(questions.asked().size(), 3);
    EXPECT_EQ(questions.asked().at(0).text, "确定要删除选中的文件吗？");
    EXPECT_EQ(questions.asked().at(2).title, "清空文件");
    EXPECT_EQ(questions.asked().at(2).text, "确定要清空所有文件吗？");
}

TEST_F(FilesEditorTest, WritesTheListsAndReadsThemBackInOrder) {
    const QString folder = dir.filePath("d");
    QDir().mkpath(folder);
    auto e = editor(26);
    driveModal(*e, [&] {
        // An empty list stays open.
        e->okButton()->click();
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(status(*e), "请先添加文件或目录！");
        dialogs.answer(QStringList{"/x/a", "/x/b"});
        e->addFiles();
        dialogs.answer(folder);
        dialogs.answer(QString("e"));
        e->addFolder();
        e->describeInfoButton()->click();
        e->nameInfoButton()->click();
        e->okButton()->click();
    });
    ASSERT_TRUE(e->isSuccess());
    const std::optional<TaskRow> row = readTask(e->createdId());
    ASSERT_TRUE(row);
    EXPECT_EQ(slashes(row->command), "/x/a|/x/b|" + folder);
    EXPECT_EQ(row->parameter1, "||e");
    EXPECT_EQ(row->kindValues().mid(2), QStringList(3, QString()));
    EXPECT_EQ(row->name, "任务〖a 等3个文件〗");
    EXPECT_EQ(slashes(row->describe), "描述〖/x/a 等3个文件〗");

    auto again = editor(26, e->createdId());
    EXPECT_EQ(again->windowTitle(), "开始创建任务——文件/目录更名");
    EXPECT_EQ(rows(again->fileList()), QStringList({"/x/a > ", "/x/b > ", folder + " > e"}));
    QTreeWidget *list = again->fileList();
    const QImage fileIcon = iconImage(QIcon(loadImage("file.png")));
    const QImage folderIcon = iconImage(QIcon(loadImage("folder.png")));
    EXPECT_EQ(iconImage(list->topLevelItem(0)->icon(0)), fileIcon);
    EXPECT_EQ(iconImage(list->topLevelItem(2)->icon(0)), folderIcon);

    auto del = editor(28, storedTask(28, "/gone/dir|" + folder, QString()));
    EXPECT_EQ(iconImage(del->fileList()->topLevelItem(0)->icon(0)), fileIcon);
    EXPECT_EQ(iconImage(del->fileList()->topLevelItem(1)->icon(0)), folderIcon);
}
