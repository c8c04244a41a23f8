#include "core/database.h"
#include "core/programfolder.h"
#include "core/settings.h"
#include "support/temphome.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <thread>
#include <vector>

#include <sys/stat.h>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

struct Column {
    QString name;
    QString type;
    QVariant dflt;
    bool primaryKey;
};

QList<Column> tableInfo(const QString &table, const QString &db) {
    QList<Column> out;
    const DbRows r = getDatabFromSQL(QStringLiteral("PRAGMA table_info(%1)").arg(table), {}, db);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    for (const DbRow &row : r.rows)
        out.append({row.value(1).toString(), row.value(2).toString(), row.value(4),
                    row.value(5).toInt() > 0});
    return out;
}

QString describe(const QList<Column> &cols) {
    QStringList parts;
    for (const Column &c : cols)
        parts << c.name + QLatin1Char(' ') + c.type +
                     (c.primaryKey ? QStringLiteral(" PRIMARY KEY") : QString()) +
                     (c.dflt.isNull() ? QString() : QStringLiteral(" =") + c.dflt.toString());
    // SQLite reports declared types in upper case.
    return parts.join(QStringLiteral(", ")).toUpper();
}

QByteArray digest(const QString &path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

TEST(Database, SchemasMatchExactly) {
    TempHome home;
    EXPECT_EQ(describe(tableInfo("setup", DB_SYSTEM)).toStdString(),
              "ID INTEGER PRIMARY KEY, NAME TEXT, VALUE TEXT");
    EXPECT_EQ(describe(tableInfo("task", DB_TASK)).toStdString(),
              "ID INTEGER PRIMARY KEY, NAME TEXT, PARENT INTEGER =0, DESCRIBE TEXT, TYPE INTEGER, "
              "COMMAND TEXT, "
              "PARAMETER1 TEXT, PARAMETER2 TEXT, PARAMETER3 TEXT, OBJECT TEXT, START_TIME REAL, "
              "AFTER_TIME INTEGER, PERIOD INTEGER =0, TIMEC INTEGER, RESULT TEXT ='', BEEP TEXT "
              "='', STATUS INTEGER =0, NOTE TEXT");
    EXPECT_EQ(describe(tableInfo("logs", DB_LOGS)).toStdString(),
              "ID INTEGER PRIMARY KEY, TASK_ID INTEGER, TASK_TYPE INTEGER, NAME TEXT, TIME REAL, "
              "STATUS "
              "INTEGER");
    EXPECT_EQ(describe(tableInfo("err_logs", DB_LOGS)).toStdString(),
              "ID INTEGER PRIMARY KEY, TASK_ID INTEGER, TASK_TYPE INTEGER, NAME TEXT, DESCRIBE "
              "TEXT, TIME "
              "REAL");
}

// Ids are never given again, not even the id of the newest row once it is deleted: every table
// counts its ids on (AUTOINCREMENT).
TEST(Database, IdsOfDeletedRowsAreNeverGivenAgain) {
    TempHome home;
    const struct {
        const char *table;
        QString db;
        const char *insert;
    } tables[] = {
        {"setup", DB_SYSTEM, "INSERT INTO setup (name, value) VALUES ('k', 'v')"},
        {"task", DB_TASK, "INSERT INTO task (name) VALUES ('t')"},
        {"logs", DB_LOGS, "INSERT INTO logs (name) VALUES ('l')"},
        {"err_logs", DB_LOGS, "INSERT INTO err_logs (name) VALUES ('e')"},
    };
    for (const auto &t : tables) {
        const QString maxId = QStringLiteral("SELECT MAX(id) FROM %1").arg(t.table);
        ASSERT_TRUE(setDatabFromSQL(QString::fromLatin1(t.insert), {}, t.db)) << t.table;
        const qint64 first = getDatabFromSQL(maxId, {}, t.db).rows.value(0).value(0).toLongLong();
        ASSERT_TRUE(setDatabFromSQL(QStringLiteral("DELETE FROM %1 WHERE id=?").arg(t.table),
                                    {first}, t.db));
        ASSERT_TRUE(setDatabFromSQL(QString::fromLatin1(t.insert), {}, t.db));
        const qint64 next = getDatabFromSQL(maxId, {}, t.db).rows.value(0).value(0).toLongLong();
        EXPECT_EQ(next, first + 1) << t.table;
    }
}

TEST(Database, EmptyFolderReadsEveryDefault) {
    TempHome home;
    const QList<std::pair<QString, QString>> expected = {
        {setup::HotKey, "ctrl+alt+d"}, {setup::TipTime, "8"},      {setup::AutoRun, "0"},
        {setup::ShowTimer, "1"},       {setup::RunShowTimer, "1"}, {setup::ShowIcon, "0"},
        {setup::Welcome, "1"},         {setup::TipHide1, "1"},     {setup::TipHide2, "1"},
        {setup::HelpMode, "0"},        {setup::HelpSize, "32"},    {setup::MailAccount, ""},
        {setup::ShotPath, ""},         {setup::ShotName, "截图#"}, {setup::ShotFormat, "0"},
    };
    for (const auto &[key, value] : expected)
        EXPECT_EQ(setup::value(key).toStdString(), value.toStdString()) << key.toStdString();
    // A key the program does not know has no default of its own.
    EXPECT_EQ(setup::defaultValue("NoSuchKey"), QString());
    EXPECT_EQ(setup::intValue("NoSuchKey"), 0);
    ASSERT_TRUE(updateDbSetup("NoSuchKey", 7));
    EXPECT_EQ(setup::intValue("NoSuchKey"), 7);
    EXPECT_TRUE(QFileInfo::exists(home.file("system.db")));
    EXPECT_TRUE(QFileInfo::exists(home.file("task.db")));
    EXPECT_TRUE(QFileInfo::exists(home.file("logs.db")));
}

TEST(Database, SettingWrittenTwiceKeepsOneRowWithSecondValue) {
    TempHome home;
    EXPECT_EQ(getDatabSetup("TipTime", "8"), "8");
    ASSERT_TRUE(updateDbSetup("TipTime", 12));
    EXPECT_EQ(getDatabSetup("TipTime", "8"), "12");
    ASSERT_TRUE(updateDbSetup("TipTime", "20"));
    const DbRows r = getDatabFromSQL("SELECT value FROM setup WHERE name=?", {"TipTime"});
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toString(), "20");
}

TEST(Database, QuotesRoundTripInSettings) {
    TempHome home;
    const QString tricky = QStringLiteral("it's \"quoted\"; DROP TABLE setup; --");
    ASSERT_TRUE(updateDbSetup("ShotName", tricky));
    EXPECT_EQ(getDatabSetup("ShotName"), tricky);
}

TEST(Database, ConcurrentSettingWritersNeverDuplicateAKey) {
    TempHome home;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 25; ++i)
                EXPECT_TRUE(updateDbSetup(QStringLiteral("K%1").arg(i % 5), t * 100 + i));
        });
    for (auto &th : threads)
        th.join();
    const DbRows r = getDatabFromSQL("SELECT name, COUNT(*) FROM setup GROUP BY name");
    ASSERT_EQ(r.rows.size(), 5);
    for (const DbRow &row : r.rows)
        EXPECT_EQ(row[1].toInt(), 1) << row[0].toString().toStdString();
}

TEST(Database, FailedStatementsReturnFalseOrError) {
    TempHome home;
    EXPECT_FALSE(setDatabFromSQL("INSERT INTO nowhere VALUES (?)", {1}, DB_TASK));
    EXPECT_FALSE(setDatabFromSQL("INSERT INTO setup (name, value) VALUES (?, ?)", {"only one"}));
    const DbRows r = getDatabFromSQL("SELECT * FROM nowhere", {}, DB_TASK);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
}

TEST(Database, InvalidDatabaseFileIsNeverOverwritten) {
    TempHome home(false);
    {
        QFile f(home.file("system.db"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    const QByteArray before = digest(home.file("system.db"));
    createTables();
    EXPECT_EQ(getDatabSetup("TipTime", "8"), "8");
    EXPECT_FALSE(updateDbSetup("TipTime", 3));
    EXPECT_EQ(digest(home.file("system.db")), before);
    // The other databases are unaffected.
    EXPECT_TRUE(setDatabFromSQL("INSERT INTO logs (task_id) VALUES (?)", {1}, DB_LOGS));
}

TEST(Database, ReadOnlyFileIsLeftByteIdentical) {
    TempHome home;
    ASSERT_TRUE(setDatabFromSQL("INSERT INTO task (name) VALUES (?)", {"a"}, DB_TASK));
    const QString path = home.file("task.db");
    ASSERT_EQ(::chmod(path.toLocal8Bit().constData(), 0444), 0);
    const QByteArray before = digest(path);
    EXPECT_FALSE(setDatabFromSQL("INSERT INTO task (name) VALUES (?)", {"b"}, DB_TASK));
    EXPECT_FALSE(setDatabFromSQL("UPDATE task SET name=?", {"c"}, DB_TASK));
    EXPECT_EQ(digest(path), before);
    const DbRows r = getDatabFromSQL("SELECT name FROM task", {}, DB_TASK);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.rows.size(), 1);
    ::chmod(path.toLocal8Bit().constData(), 0644);
}

TEST(Database, StatementsOfOneBatchAreCommittedAllOrNone) {
    TempHome home;
    const QString insert = QStringLiteral("INSERT INTO logs (task_id, name) VALUES (?, ?)");
    QString error;
    EXPECT_TRUE(trySetDatabFromSQL({{insert, {1, "a"}}, {insert, {2, "b'\"c"}}}, DB_LOGS, &error))
        << error.toStdString();
    // The last statement fails: the two before it must not stay either.
    EXPECT_FALSE(trySetDatabFromSQL({{insert, {3, "d"}},
                                     {insert, {4, "e"}},
                                     {QStringLiteral("INSERT INTO nowhere VALUES (?)"), {5}}},
                                    DB_LOGS, &error));
    EXPECT_FALSE(error.isEmpty());
    const DbRows r = getDatabFromSQL("SELECT task_id, name FROM logs ORDER BY id", {}, DB_LOGS);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows.at(1).value(1).toString(), "b'\"c");
    // The connection is usable again after the failed batch.
    EXPECT_TRUE(trySetDatabFromSQL({{insert, {6, "f"}}, {insert, {7, "g"}}}, DB_LOGS, &error));
    EXPECT_EQ(getDatabFromSQL("SELECT count(*) FROM logs", {}, DB_LOGS).rows.value(0).value(0),
              QVariant::fromValue<qint64>(4));
}

// Connections stay open between calls; each case changes what lies under the path and the next
// calls must see the file that is there now, on the thread that used the old one and on another.
TEST(Database, KeptConnectionsFollowTheFileAtTheCurrentPath) {
    struct Case {
        const char *name;
        // Changes the files of the first folder; gives the folder the next calls use.
        std::function<QString(const QTemporaryDir &first, const QTemporaryDir &second)> change;
        QString expected; // TipTime read after the change
    };
    // Windows removes no file that a connection holds open, so there the kept one goes first.
    const auto letGo = [] {
#ifdef Q_OS_WIN
        releaseThreadConnections();
#endif
    };
    const auto removeFile = [letGo](const QTemporaryDir &first, const QTemporaryDir &) {
        letGo();
        EXPECT_TRUE(QFile::remove(first.filePath("system.db")));
        createTables();
        return first.path();
    };
    const auto replaceFile = [letGo](const QTemporaryDir &first, const QTemporaryDir &second) {
        letGo();
        EXPECT_TRUE(QFile::remove(first.filePath("system.db")));
        EXPECT_TRUE(QFile::copy(second.filePath("system.db"), first.filePath("system.db")));
        return first.path();
    };
    const auto otherFolder = [](const QTemporaryDir &, const QTemporaryDir &second) {
        return second.path();
    };
    const QList<Case> cases = {{"removed and made again", removeFile, "8"},
                               {"replaced by another file", replaceFile, "30"},
                               {"folder changed", otherFolder, "30"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir first;
        QTemporaryDir second;
        programfolder::setFolders(second.path(), second.path());
        createTables();
        ASSERT_TRUE(updateDbSetup("TipTime", 30));
        programfolder::setFolders(first.path(), first.path());
        createTables();
        ASSERT_TRUE(updateDbSetup("TipTime", 12));
        ASSERT_EQ(getDatabSetup("TipTime", "8"), "12"); // the connection is kept now

        const QString now = c.change(first, second);
        programfolder::setFolders(now, now);
        EXPECT_EQ(getDatabSetup("TipTime", "8"), c.expected);
        // A write goes into the file that is there, seen from a thread with a fresh connection.
        ASSERT_TRUE(updateDbSetup("TipTime", 41));
        QString seen;
        std::thread([&] { seen = getDatabSetup("TipTime", "8"); }).join();
        EXPECT_EQ(seen, "41");
        EXPECT_TRUE(QFileInfo::exists(QDir(now).filePath("system.db")));
        programfolder::setFolders(QString(), QString());
    }
}

// Makes the folder and an empty program file in its first part: "bin/images" gives bin/vellorin.
static bool placeProgram(const QTemporaryDir &dir, const QString &folder) {
    const QString parent = folder.section(QLatin1Char('/'), 0, 0);
    QFile exe(dir.filePath(parent + QStringLiteral("/vellorin")));
    return QDir(dir.path()).mkpath(folder) && exe.open(QIODevice::WriteOnly);
}

// A symbolic link: on Windows QFile::link makes a shortcut file, which no path lookup follows.
static bool makeSymbolicLink(const QString &target, const QString &link) {
#ifdef Q_OS_WIN
    const DWORD unprivileged = 0x2; // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
    return CreateSymbolicLinkW(
               reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(link).utf16()),
               reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(target).utf16()),
               unprivileged) &&
           QFileInfo(link).isSymbolicLink();
#else
    return QFile::link(target, link);
#endif
}

TEST(ProgramFolder, LinkResolvesToTargetFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(placeProgram(dir, "real"));
    const bool linked = makeSymbolicLink(dir.filePath("real/vellorin"), dir.filePath("link"));
#ifdef Q_OS_WIN
    if (!linked)
        GTEST_SKIP() << "this system makes no symbolic links (Windows needs developer mode or "
                        "administrator rights for them; wine makes none)";
#endif
    ASSERT_TRUE(linked);
    programfolder::init(dir.filePath("link"));
    EXPECT_EQ(programfolder::programFolder(), QFileInfo(dir.filePath("real")).canonicalFilePath());
    EXPECT_EQ(programfolder::dataFolder(), programfolder::programFolder());
    programfolder::setFolders(QString(), QString());
}

TEST(ProgramFolder, ExplicitHomeWins) {
    QTemporaryDir dir;
    programfolder::init("/usr/bin/vellorin", dir.filePath("home"));
    EXPECT_EQ(programfolder::programFolder(), QFileInfo(dir.filePath("home")).canonicalFilePath());
    EXPECT_EQ(programfolder::dataFolder(), programfolder::programFolder());
    programfolder::setFolders(QString(), QString());
}

TEST(ProgramFolder, BareExplicitHomeKeepsDataAndShowsTheInstalledPictures) {
    QTemporaryDir dir;
    ASSERT_TRUE(placeProgram(dir, "bin/images"));
    const QString bin = QFileInfo(dir.filePath("bin")).canonicalFilePath();

    programfolder::init(dir.filePath("bin/vellorin"), dir.filePath("data"));
    const QString data = QFileInfo(dir.filePath("data")).canonicalFilePath();
    EXPECT_EQ(programfolder::dataFolder(), data);
    EXPECT_EQ(programfolder::imagesFolder(), bin + "/images");

    // A portable folder with pictures of its own is the whole program folder.
    QDir(dir.path()).mkpath("portable/images");
    programfolder::init(dir.filePath("bin/vellorin"), dir.filePath("portable"));
    const QString portable = QFileInfo(dir.filePath("portable")).canonicalFilePath();
    EXPECT_EQ(programfolder::programFolder(), portable);
    EXPECT_EQ(programfolder::dataFolder(), portable);
    programfolder::setFolders(QString(), QString());
}

namespace {

// A database made before the index existed: the table exactly as stored, without the index.
TEST(Database, AnOldTaskDatabaseGetsTheParentIndexAndChildLookupsUseIt) {
    TempHome home(false);
    ASSERT_TRUE(setDatabFromSQL(
        QStringLiteral("CREATE TABLE task (id Integer PRIMARY KEY AUTOINCREMENT, name Text, parent "
                       "Integer DEFAULT 0, describe Text, type Integer, command Text, parameter1 "
                       "Text, parameter2 Text, parameter3 Text, object Text, start_time Real, "
                       "after_time Integer, period Integer DEFAULT 0, timec Integer, result Text "
                       "DEFAULT '', beep Text DEFAULT '', status Integer DEFAULT 0, note Text)"),
        {}, DB_TASK));
    ASSERT_TRUE(setDatabFromSQL(QStringLiteral("INSERT INTO task (name, parent) VALUES (?, ?)"),
                                {QStringLiteral("甲"), 0}, DB_TASK));
    const auto indexes = [] {
        const DbRows r = getDatabFromSQL(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type='index' AND tbl_name='task'"),
            {}, DB_TASK);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        QStringList out;
        for (const DbRow &row : r.rows)
            out << row.value(0).toString();
        return out;
    };
    ASSERT_TRUE(indexes().isEmpty());

    createTables();
    createTables();

    EXPECT_EQ(indexes(), QStringList({"CREATE INDEX task_parent ON task (parent)"}));
    const DbRows plan = getDatabFromSQL(
        QStringLiteral("EXPLAIN QUERY PLAN SELECT id FROM task WHERE parent=? ORDER BY start_time"),
        {5}, DB_TASK);
    ASSERT_TRUE(plan.ok) << plan.error.toStdString();
    QString steps;
    for (const DbRow &row : plan.rows)
        steps += row.value(3).toString() + QLatin1Char(';');
    EXPECT_TRUE(steps.contains(QStringLiteral("USING INDEX task_parent"))) << steps.toStdString();
    const DbRows kept = getDatabFromSQL(QStringLiteral("SELECT name FROM task"), {}, DB_TASK);
    ASSERT_TRUE(kept.ok);
    ASSERT_EQ(kept.rows.size(), 1);
    EXPECT_EQ(kept.rows.first().value(0).toString(), QStringLiteral("甲"));
}

} // namespace
