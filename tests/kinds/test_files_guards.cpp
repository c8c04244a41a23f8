#include "core/database.h"
#include "core/logbacklog.h"
#include "core/programfolder.h"
#include "filestesthelpers.h"
#include "kinds/files/filesactions.h"
#include "platform/filesystemops.h"
#include "support/temphome.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {

using namespace filetree;

class DeletionRefusalTest : public HomeTest {};

// What a deletion task must never take, however its path was stored.
TEST_F(DeletionRefusalTest, PathsThatWouldTakeTheProgramOrItsDataAreRefused) {
    QTemporaryDir work;
    write(work.path() + "/victim.txt", "V");
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    const QString data = programfolder::dataFolder();
    ASSERT_TRUE(QDir().mkpath(data + "/inner"));
    const QString up = QFileInfo(data).absolutePath();
    // A build under the same folder as the temporary data folder (a clone in /tmp) makes that
    // folder the program's too; either reason refuses it.
    const bool upHoldsProgram = QDir::cleanPath(QCoreApplication::applicationDirPath())
                                    .startsWith(QDir::cleanPath(up) + QLatin1Char('/'));
    const struct {
        QString path;
        QString why;
    } cases[] = {
        {"victim.txt", "不是完整路径"},
        {"./", "不是完整路径"},
        {QString(), "不是完整路径"},
        {data, "数据目录"},
        {data + "/", "数据目录"},
        {data + "/inner/..", "数据目录"},
        {up, upHoldsProgram ? "本程序所在的目录" : "数据目录"},
        {databasePath(DB_SYSTEM), "数据库"},
        {databasePath(DB_LOGS), "数据库"},
        {data + "/inner/../" + DB_TASK, "数据库"},
        {logbacklog::journalPath(), "等待写入的日志"},
        {QCoreApplication::applicationDirPath(), "本程序所在的目录"},
        {QDir::rootPath(), "根目录"},
        {QDir::homePath(), "用户主目录"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const ActionResult r = deleteFiles({c.path});
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.error.startsWith(QStringLiteral("【删除文件】"))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(c.why)) << r.error.toStdString();
    }
    EXPECT_TRUE(QFile::exists(work.path() + "/victim.txt"));
    for (const QString &db : {DB_SYSTEM, DB_TASK, DB_LOGS})
        EXPECT_TRUE(QFile::exists(databasePath(db))) << db.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QCoreApplication::applicationFilePath()));
    // What lies inside the data folder beside the databases is the user's to delete.
    EXPECT_TRUE(deleteFiles({data + "/inner"}).ok());
    EXPECT_TRUE(deleteFiles({work.path() + "/victim.txt"}).ok());
    QDir::setCurrent(previous);
}

// A copy into a folder removes the parts that killed copies left there, never a running one's.
TEST(LeftPartsTest, ACopyIntoAFolderRemovesPartsNoRunningCopyOwns) {
    QTemporaryDir dir;
    const QString target = dir.path() + "/target";
    const QString own = QString::fromStdString(fsops::processStamp());
    ASSERT_TRUE(fsops::processStampRuns(own.toStdString()));
    write(dir.path() + "/new.txt", "N");
    const QStringList kept = {
        "." + QStringLiteral("a.bin.vellorin-part-") + own + "-5-1=mine",
        "notes.txt=user",
        ".notes.txt.vellorin-part-draft=user",
        ".b.vellorin-part-12-x-1=user",
    };
    const QStringList left = {
        ".big.bin.vellorin-part-2147483000-77-123-1=killed",
        ".old.bin.vellorin-part-" + QString::number(QCoreApplication::applicationPid()) +
            "-99999-3=older",
        ".tree.vellorin-part-2147483000-77-124-2/sub/x=killed",
    };
    for (const QString &e : kept + left) {
        const qsizetype eq = e.indexOf('=');
        write(target + "/" + e.left(eq), e.mid(eq + 1).toUtf8());
    }
    QFile::setPermissions(target + "/.tree.vellorin-part-2147483000-77-124-2/sub",
                          QFile::ReadOwner | QFile::ExeOwner);

    ASSERT_EQ(copyFiles({dir.path() + "/new.txt"}, {target}).error, QString());
    QStringList want = kept;
    want.append("new.txt=N");
    want.sort();
    QStringList got = snapshot(target);
    got.sort();
    EXPECT_EQ(got, want);
}

} // namespace
