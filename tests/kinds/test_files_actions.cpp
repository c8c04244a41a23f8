#include "core/database.h"
#include "engine/dispatcher.h"
#include "filestesthelpers.h"
#include "kinds/files/filesactions.h"
#include "kindtestsupport.h"
#include "support/temphome.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

using namespace filetree;

enum class Op { Copy, Move, Rename, Delete };

ActionResult perform(Op op, const QStringList &sources, const QStringList &targets) {
    switch (op) {
    case Op::Copy:
        return copyFiles(sources, targets);
    case Op::Move:
        return moveFiles(sources, targets);
    case Op::Rename:
        return renameFiles(sources, targets);
    case Op::Delete:
        return deleteFiles(sources);
    }
    return {};
}

// "@" stands for the test's folder.
QStringList under(const QString &root, const QStringList &paths) {
    QStringList out;
    for (const QString &p : paths)
        out.append(QString(p).replace(QLatin1Char('@'), root));
    return out;
}

// "dir/" makes a folder, "path=content" a file.
void build(const QString &root, const QStringList &entries) {
    for (const QString &e : entries) {
        if (e.endsWith(QLatin1Char('/'))) {
            QDir().mkpath(root + QLatin1Char('/') + e);
        } else {
            const qsizetype eq = e.indexOf(QLatin1Char('='));
            write(root + QLatin1Char('/') + e.left(eq), e.mid(eq + 1).toUtf8());
        }
    }
}

// Each error line starts with its expected text; "@" in it is the test's folder.
void expectLines(const ActionResult &r, const QString &root, const QStringList &prefixes) {
    const QStringList lines = r.error.isEmpty() ? QStringList() : r.error.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), prefixes.size()) << r.error.toStdString();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString want = QString(prefixes.at(i)).replace(QLatin1Char('@'), root);
        EXPECT_TRUE(lines.at(i).startsWith(want))
            << lines.at(i).toStdString() << " does not start with " << want.toStdString();
    }
}

struct Case {
    const char *name;
    Op op;
    QStringList before;
    QStringList sources;
    QStringList targets;
    QStringList errors; // the start of each line
    QStringList after;  // the whole tree
};

// Windows allows no double quote in a name.
#ifdef Q_OS_WIN
const QString ODD_NAMES[] = {QStringLiteral("my file.txt"), QStringLiteral("it's 'q'.txt"),
                             QStringLiteral("中文 文件.txt"), QStringLiteral("-rf")};
const QString RENAME_PREFIX = QStringLiteral("-新 '");
#else
const QString ODD_NAMES[] = {QStringLiteral("my file.txt"), QStringLiteral("it's \"q\".txt"),
                             QStringLiteral("中文 文件.txt"), QStringLiteral("-rf")};
const QString RENAME_PREFIX = QStringLiteral("-新 \"");
#endif

} // namespace

TEST(FilesActions, TableOfCases) {
    const Case cases[] = {
        // Copy
        {"copy a file into a folder",
         Op::Copy,
         {"a.txt=A", "out/"},
         {"@/a.txt"},
         {"@/out"},
         {},
         {"a.txt=A", "out/", "out/a.txt=A"}},
        {"copy replaces a file of that name",
         Op::Copy,
         {"a.txt=A", "out/a.txt=OLD"},
         {"@/a.txt"},
         {"@/out/"},
         {},
         {"a.txt=A", "out/", "out/a.txt=A"}},
        {"copy to a folder that does not exist writes a file there",
         Op::Copy,
         {"a.txt=A"},
         {"@/a.txt"},
         {"@/nofolder"},
         {},
         {"a.txt=A", "nofolder=A"}},
        {"copy onto a target that is a file replaces it",
         Op::Copy,
         {"a.txt=A", "t.txt=T"},
         {"@/a.txt"},
         {"@/t.txt"},
         {},
         {"a.txt=A", "t.txt=A"}},
        {"copy a folder with its tree",
         Op::Copy,
         {"d/x=X", "d/e/y=Y", "out/"},
         {"@/d"},
         {"@/out"},
         {},
         {"d/", "d/e/", "d/e/y=Y", "d/x=X", "out/", "out/d/", "out/d/e/", "out/d/e/y=Y",
          "out/d/x=X"}},
        {"copy of a folder fails when its copy exists",
         Op::Copy,
         {"d/x=X", "out/d/old=O"},
         {"@/d"},
         {"@/out"},
         {"【复制目录:"},
         {"d/", "d/x=X", "out/", "out/d/", "out/d/old=O"}},
        {"copy of a folder into itself fails",
         Op::Copy,
         {"d/x=X"},
         {"@/d"},
         {"@/d"},
         {"【复制目录:"},
         {"d/", "d/x=X"}},
        {"copy of a folder into its own subfolder fails",
         Op::Copy,
         {"d/sub/"},
         {"@/d"},
         {"@/d/sub"},
         {"【复制目录:"},
         {"d/", "d/sub/"}},
        {"copy of a folder to a target that is a file fails",
         Op::Copy,
         {"d/x=X", "t.txt=T"},
         {"@/d"},
         {"@/t.txt"},
         {"【复制目录:"},
         {"d/", "d/x=X", "t.txt=T"}},
        {"copy with a missing source goes on with the next",
         Op::Copy,
         {"b=B", "out/"},
         {"@/gone", "@/b"},
         {"@/out", "@/out"},
         {"【复制文件】文件不存在：@/gone"},
         {"b=B", "out/", "out/b=B"}},
        {"copy into a missing folder's subpath fails",
         Op::Copy,
         {"a=A"},
         {"@/a"},
         {"@/no/such"},
         {"【复制文件:"},
         {"a=A"}},
        {"copy with an empty or relative target fails",
         Op::Copy,
         {"a=A"},
         {"@/a", "@/a"},
         {"", "rel"},
         {"【复制文件:", "【复制文件:"},
         {"a=A"}},
        {"move with a relative target fails",
         Op::Move,
         {"a=A"},
         {"@/a"},
         {"rel"},
         {"【移动文件】:"},
         {"a=A"}},
        // Move
        {"move a file into a folder",
         Op::Move,
         {"a.txt=A", "out/"},
         {"@/a.txt"},
         {"@/out"},
         {},
         {"out/", "out/a.txt=A"}},
        {"move replaces a file of that name",
         Op::Move,
         {"a.txt=A", "out/a.txt=OLD"},
         {"@/a.txt"},
         {"@/out"},
         {},
         {"out/", "out/a.txt=A"}},
        {"move into a folder of the same name nests",
         Op::Move,
         {"d/x=X", "out/d/"},
         {"@/d"},
         {"@/out"},
         {},
         {"out/", "out/d/", "out/d/d/", "out/d/d/x=X"}},
        {"move fails when the nested name is taken",
         Op::Move,
         {"d/x=X", "out/d/d/y=Y"},
         {"@/d"},
         {"@/out"},
         {"【移动文件】:"},
         {"d/", "d/x=X", "out/", "out/d/", "out/d/d/", "out/d/d/y=Y"}},
        {"move of a file into a folder of its name fails when the name is taken",
         Op::Move,
         {"a=A", "out/a/a=OLD"},
         {"@/a"},
         {"@/out"},
         {"【移动文件】:"},
         {"a=A", "out/", "out/a/", "out/a/a=OLD"}},
        {"move of a file into a folder of its name",
         Op::Move,
         {"a=A", "out/a/"},
         {"@/a"},
         {"@/out"},
         {},
         {"out/", "out/a/", "out/a/a=A"}},
        {"move to a missing folder fails and keeps the source",
         Op::Move,
         {"a=A"},
         {"@/a"},
         {"@/nofolder"},
         {"【移动文件】:"},
         {"a=A"}},
        {"move to a target that is a file fails",
         Op::Move,
         {"a=A", "t=T"},
         {"@/a"},
         {"@/t"},
         {"【移动文件】:"},
         {"a=A", "t=T"}},
        {"move of a folder into itself fails",
         Op::Move,
         {"d/sub/"},
         {"@/d/sub"},
         {"@/d/sub"},
         {"【移动文件】:"},
         {"d/", "d/sub/"}},
        {"move with a missing source adds one line",
         Op::Move,
         {"b=B", "out/"},
         {"@/gone", "@/b"},
         {"@/out", "@/out"},
         {"【移动文件】文件不存在：@/gone"},
         {"out/", "out/b=B"}},
        // Rename
        {"rename a file", Op::Rename, {"a.txt=A"}, {"@/a.txt"}, {"b.txt"}, {}, {"b.txt=A"}},
        {"rename a folder", Op::Rename, {"d/x=X"}, {"@/d"}, {"e"}, {}, {"e/", "e/x=X"}},
        {"rename never replaces",
         Op::Rename,
         {"a=A", "b=B"},
         {"@/a"},
         {"b"},
         {"【文件更名】:"},
         {"a=A", "b=B"}},
        {"rename never replaces a folder",
         Op::Rename,
         {"d/", "e/"},
         {"@/d"},
         {"e"},
         {"【文件更名】:"},
         {"d/", "e/"}},
        {"rename refuses an empty name",
         Op::Rename,
         {"a=A"},
         {"@/a"},
         {""},
         {"【文件更名】:"},
         {"a=A"}},
        {"rename refuses names that leave the folder",
         Op::Rename,
         {"a=A", "sub/"},
         {"@/a", "@/a", "@/a", "@/a", "@/a"},
         {"../a", "sub/a", "sub\\a", ".", ".."},
         {"【文件更名】:", "【文件更名】:", "【文件更名】:", "【文件更名】:", "【文件更名】:"},
         {"a=A", "sub/"}},
        {"rename of a missing source",
         Op::Rename,
         {},
         {"@/gone"},
         {"x"},
         {"【文件更名】文件不存在：@/gone"},
         {}},
        // Delete
        {"delete a file and a folder tree",
         Op::Delete,
         {"a=A", "d/e/f=F", "keep=K"},
         {"@/a", "@/d"},
         {},
         {},
         {"keep=K"}},
        {"delete of a missing path goes on",
         Op::Delete,
         {"a=A"},
         {"@/gone", "@/a"},
         {},
         {"【删除文件】文件不存在：@/gone"},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        build(dir.path(), c.before);
        const ActionResult r =
            perform(c.op, under(dir.path(), c.sources), under(dir.path(), c.targets));
        EXPECT_TRUE(r.value.isEmpty());
        expectLines(r, dir.path(), c.errors);
        EXPECT_EQ(snapshot(dir.path()), c.after);
    }
}

// Blanks, quotes, Chinese and a leading "-" are names like any other.
TEST(FilesActions, OddNamesEveryOperation) {
    for (const QString &name : ODD_NAMES) {
        SCOPED_TRACE(name.toStdString());
        QTemporaryDir dir;
        const QString root = dir.path();
        const QString target = root + QStringLiteral("/目标 '夹'");
        build(root, {name + QStringLiteral("=N"), QStringLiteral("目标 '夹'/")});
        EXPECT_TRUE(copyFiles({root + '/' + name}, {target}).ok());
        EXPECT_EQ(read(target + '/' + name), "N");
        EXPECT_TRUE(renameFiles({target + '/' + name}, {RENAME_PREFIX + name}).ok());
        EXPECT_TRUE(moveFiles({root + '/' + name}, {target}).ok());
        QStringList want{QStringLiteral("目标 '夹'/"),
                         QStringLiteral("目标 '夹'/") + RENAME_PREFIX + name + "=N",
                         QStringLiteral("目标 '夹'/") + name + "=N"};
        want.sort();
        EXPECT_EQ(snapshot(root), want);
        EXPECT_TRUE(deleteFiles({target}).ok());
        EXPECT_EQ(snapshot(root), QStringList());
    }
}

TEST(FilesActions, CopyKeepsPermissionBitsAndReadOnlyFolders) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows files have no permission bits to keep";
#endif
    QTemporaryDir dir;
    const QString root = dir.path();
    build(root, {"d/run.sh=#!", "d/ro/inner=I", "out/"});
    const auto exec =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup;
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup;
    ASSERT_TRUE(QFile::setPermissions(root + "/d/run.sh", exec));
    ASSERT_TRUE(QFile::setPermissions(root + "/d/ro", readOnly));
    EXPECT_EQ(copyFiles({root + "/d/run.sh", root + "/d"}, {root + "/out", root + "/out"}).error,
              QString());
    EXPECT_EQ(QFile::permissions(root + "/out/run.sh") & 0x7077, exec);
    EXPECT_EQ(QFile::permissions(root + "/out/d/run.sh") & 0x7077, exec);
    EXPECT_EQ(QFile::permissions(root + "/out/d/ro") & 0x7077, readOnly);
    EXPECT_EQ(read(root + "/out/d/ro/inner"), "I");
    QFile::setPermissions(root + "/d/ro", readOnly | QFile::WriteOwner);
    QFile::setPermissions(root + "/out/d/ro", readOnly | QFile::WriteOwner);
}

// A link is deleted, not the folder it points at.
TEST(FilesActions, DeleteOfALinkKeepsWhatItPointsAt) {
    QTemporaryDir dir;
    const QString root = dir.path();
    build(root, {"real/x=X"});
    ASSERT_TRUE(QFile::link(root + "/real", root + "/link"));
    EXPECT_TRUE(deleteFiles({root + "/link"}).ok());
    EXPECT_EQ(snapshot(root), QStringList({"real/", "real/x=X"}));
}

// Writes into a folder that cannot be written fail with their own texts and change nothing.
TEST(FilesActions, ReadOnlyTargets) {
    QTemporaryDir dir;
    const QString root = dir.path();
    const QString ro = root + "/ro";
    build(root, {"a=A", "b=B", "d/x=X"});
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows does not stop writes into a folder marked read-only, so no folder "
                    "can be made read-only here";
#endif
    std::unique_ptr<TmpfsMount> mount;
    if (runningAsRoot()) {
        // The owner's permission bits do not stop root: a read-only mount does.
        mount = std::make_unique<TmpfsMount>(ro, QStringLiteral("1m"));
        if (!mount->ok())
            GTEST_SKIP() << "running as root and mounting a tmpfs is not allowed here, so no "
                            "folder can be made read-only";
        build(ro, {"in=I", "sub/y=Y"});
        ASSERT_TRUE(mount->makeReadOnly());
    } else {
        build(ro, {"in=I", "sub/y=Y"});
        ASSERT_TRUE(QFile::setPermissions(ro, QFile::ReadOwner | QFile::ExeOwner));
        ASSERT_TRUE(QFile::setPermissions(ro + "/sub", QFile::ReadOwner | QFile::ExeOwner));
    }
    const struct {
        const char *name;
        std::function<ActionResult()> act;
        QString line;
    } cases[] = {
        {"copy a file", [&] { return copyFiles({root + "/a"}, {ro}); }, "【复制文件:"},
        {"copy a folder", [&] { return copyFiles({root + "/d"}, {ro}); }, "【复制目录:"},
        {"move a file", [&] { return moveFiles({root + "/b"}, {ro}); }, "【移动文件】:"},
        {"rename", [&] { return renameFiles({ro + "/in"}, {"out"}); }, "【文件更名】:"},
        {"delete a file", [&] { return deleteFiles({ro + "/in"}); }, "【删除文件:"},
        {"delete a folder", [&] { return deleteFiles({ro + "/sub"}); }, "【删除目录】:"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        expectLines(c.act(), root, {c.line});
    }
    EXPECT_EQ(snapshot(ro), QStringList({"in=I", "sub/", "sub/y=Y"}));
    EXPECT_EQ(read(root + "/a"), "A");
    EXPECT_EQ(read(root + "/b"), "B");
    if (!mount) {
        QFile::setPermissions(ro + "/sub", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(ro, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// The stored kind values run through the dispatcher; a failure is written to the error log.
class FilesDispatchTest : public HomeTest {};

TEST_F(FilesDispatchTest, KindValuesReachTheActions) {
    QTemporaryDir dir;
    const QString root = dir.path();
    build(root, {"a=A", "b=B", "out/"});
    Services services;
    Dispatcher dispatcher(services);
    const auto kindValues = [&](const QString &command, const QString &p1) {
        return QStringList{command, p1, QString(), QString(), QString()};
    };
    EXPECT_TRUE(dispatcher
                    .executeCommand(
                        25,
                        kindValues(root + "/a|" + root + "/gone", root + "/out|" + root + "/out"),
                        "copy", 1)
                    .error.startsWith(QStringLiteral("【复制文件】文件不存在：")));
    EXPECT_TRUE(
        dispatcher.executeCommand(26, kindValues(root + "/b", QStringLiteral("c")), "ren", 2).ok());
    EXPECT_TRUE(
        dispatcher.executeCommand(27, kindValues(root + "/c", root + "/out"), "move", 3).ok());
    EXPECT_TRUE(dispatcher.executeCommand(28, kindValues(root + "/a", QString()), "del", 4).ok());
    EXPECT_EQ(snapshot(root), QStringList({"out/", "out/a=A", "out/c=B"}));
    EXPECT_EQ(errorTexts().size(), 1);
}
