// Task files between data folders: what is written, what comes back, what is refused.
#include "app/taskcommands.h"
#include "core/catalogue.h"
#include "core/database.h"
#include "core/programfolder.h"
#include "core/taskexchange.h"
#include "core/taskstore.h"
#include "support/qstringprint.h"
#include "support/temphome.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace taskexchange;

constexpr double START = 1900000000;

qint64 store(const QString &name, qint64 parent, int kind, const QStringList &kindValues,
             int status = 1, const QString &result = QString(), qint64 after = 0) {
    const TaskValues values = {name,
                               parent,
                               kind,
                               QStringLiteral("描述 \"%1\"").arg(name),
                               parent == 0 ? START : 0.0,
                               parent == 0 ? 3600 : 0,
                               parent == 0 ? 3 : 1,
                               after,
                               result,
                               parent == 0 ? QStringLiteral("800|200") : QString(),
                               QStringLiteral("第一行\n第二行\t'引号'"),
                               status,
                               kindValues.value(0),
                               kindValues.value(1),
                               kindValues.value(2),
                               kindValues.value(3),
                               kindValues.value(4)};
    qint64 id = 0;
    EXPECT_TRUE(createTask(values, &id));
    return id;
}

int taskCount() {
    const DbRows r = getDatabFromSQL(QStringLiteral("SELECT COUNT(*) FROM task"), {}, DB_TASK);
    return r.ok ? r.rows.first().value(0).toInt() : -1;
}

// A task as the tree holds it, without ids: every field, and the path of names above it.
struct Compared {
    QString path;
    TaskRow row;
};

QList<Compared> treeOf(const QList<qint64> &skip = {}) {
    QList<Compared> out;
    QHash<qint64, TaskRow> rows;
    for (const TaskRow &t : readAllTasks())
        rows.insert(t.id, t);
    for (const TaskRow &t : std::as_const(rows)) {
        if (skip.contains(t.id))
            continue;
        QString path;
        for (qint64 id = t.id; id != 0; id = rows.value(id).parent)
            path.prepend(QLatin1Char('/') + rows.value(id).name);
        out.append({path, t});
    }
    return out;
}

void expectSameFields(const TaskRow &a, const TaskRow &b, bool codeDiffers) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.describe, b.describe);
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.command, b.command);
    if (!codeDiffers) {
        EXPECT_EQ(a.parameter1, b.parameter1);
    }
    EXPECT_EQ(a.parameter2, b.parameter2);
    EXPECT_EQ(a.parameter3, b.parameter3);
    EXPECT_EQ(a.object, b.object);
    EXPECT_EQ(a.start_time, b.start_time);
    EXPECT_EQ(a.after_time, b.after_time);
    EXPECT_EQ(a.period, b.period);
    EXPECT_EQ(a.timec, b.timec);
    EXPECT_EQ(a.result, b.result);
    EXPECT_EQ(a.beep, b.beep);
    EXPECT_EQ(a.status, b.status);
    EXPECT_EQ(a.note, b.note);
}

class TaskExchangeTest : public ::testing::Test {
protected:
    QTemporaryDir files;
    QString file(const QString &name) const { return files.filePath(name); }
    static void use(const TempHome &home) { programfolder::setFolders(home.path(), home.path()); }
};

TEST_F(TaskExchangeTest, ATreeGoesToAnotherDataFolderFieldByFieldButTheMailCode) {
    TempHome from;
    const qint64 ask = store(QStringLiteral("询问"), 0, 31,
                             {QStringLiteral("<b>继续吗？</b>"), QStringLiteral("标题|"),
                              QStringLiteral("0|300|200"), QString(), QString()});
    const qint64 yes =
        store(QStringLiteral("是：复制"), ask, 25,
              {QStringLiteral("/tmp/a.txt|/tmp/b.txt"), QStringLiteral("/tmp/x|/tmp/y")}, 1,
              QStringLiteral("yes"), 5);
    const qint64 no =
        store(QStringLiteral("否：停用的分支"), ask, 29,
              {QStringLiteral("已停用"), QStringLiteral("t|"), QStringLiteral("5|300|200")}, 0,
              QStringLiteral("not"), 60);
    store(QStringLiteral("邮件"), no, 50,
          {QStringLiteral("smtp.example.cn|465"), QStringLiteral("me@example.cn|SEALED-CODE"),
           QStringLiteral("a@example.cn;b@example.cn||"), QStringLiteral("主题|正文"), QString()},
          1, QString(), 120);
    store(QStringLiteral("取消"), ask, 29,
          {QStringLiteral("取消了"), QStringLiteral("t|"), QStringLiteral("5|300|200")}, 1,
          QStringLiteral("cancel"));
    (void)yes;
    const QList<Compared> original = treeOf();

    const WriteResult written = exportTaskFile(file("tasks.json"), 0, START - 100);
    ASSERT_TRUE(written.ok()) << written.error.toStdString();
    EXPECT_EQ(written.count, 5);
    QFile f(file("tasks.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_FALSE(bytes.contains("SEALED-CODE"));
    EXPECT_TRUE(bytes.contains("\"parameter1\": \"me@example.cn|\""));

    TempHome to;
    const qint64 existing = store(QStringLiteral("原有任务"), 0, 13, {QStringLiteral("/tmp/f")});
    const TaskRow before = *readTask(existing);
    const ImportResult imported = importTaskFile(file("tasks.json"), kindValuesCheck());
    ASSERT_TRUE(imported.ok()) << imported.error.toStdString();
    EXPECT_EQ(imported.count, 5);
    EXPECT_EQ(imported.mainIds.size(), 1);
    EXPECT_FALSE(imported.ids.contains(existing));
    expectSameFields(*readTask(existing), before, false);

    const QList<Compared> copied = treeOf({existing});
    ASSERT_EQ(copied.size(), original.size());
    for (const Compared &o : original) {
        const auto c = std::find_if(copied.cbegin(), copied.cend(),
                                    [&o](const Compared &x) { return x.path == o.path; });
        ASSERT_NE(c, copied.cend()) << o.path.toStdString();
        expectSameFields(c->row, o.row, o.row.type == 50);
        if (o.row.type == 50) {
            EXPECT_EQ(c->row.parameter1, QStringLiteral("me@example.cn|"));
        }
    }
}

TEST_F(TaskExchangeTest, OneMainTasksTreeIsExportedAlone) {
    TempHome home;
    const qint64 first = store(QStringLiteral("甲"), 0, 13, {QStringLiteral("/tmp/a")});
    store(QStringLiteral("甲的子任务"), first, 13, {QStringLiteral("/tmp/b")});
    const qint64 second = store(QStringLiteral("乙"), 0, 13, {QStringLiteral("/tmp/c")});
    const qint64 child =
        store(QStringLiteral("乙的子任务"), second, 13, {QStringLiteral("/tmp/d")});
    store(QStringLiteral("乙的孙任务"), child, 13, {QStringLiteral("/tmp/e")});

    const WriteResult one = writeTasks(second, START - 100);
    ASSERT_TRUE(one.ok()) << one.error.toStdString();
    EXPECT_EQ(one.count, 3);
    const ReadResult back = readTasks(one.bytes, kindValuesCheck());
    ASSERT_TRUE(back.ok()) << back.error.toStdString();
    QStringList names;
    QList<int> parents;
    for (const FileTask &t : back.tasks) {
        names << t.row.name;
        parents << t.parent;
    }
    EXPECT_EQ(names, QStringList({"乙", "乙的子任务", "乙的孙任务"}));
    EXPECT_EQ(parents, QList<int>({-1, 0, 1}));

    EXPECT_EQ(writeTasks(child, START).error, QStringLiteral("任务%1不是主任务").arg(child));
    EXPECT_EQ(writeTasks(999, START).error, QStringLiteral("任务999不存在"));
}

QByteArray nested(int levels, const QByteArray &task = "\"name\":\"层\",\"type\":5") {
    QByteArray out = "{\"format\":\"vellorin-tasks\",\"version\":1,\"tasks\":[";
    for (int i = 0; i < levels; ++i)
        out += "{" + task + ",\"children\":[";
    for (int i = 0; i < levels; ++i)
        out += "]}";
    return out + "]}";
}

QByteArray oneTask(const QByteArray &fields, const QByteArray &head = "\"version\":1") {
    return "{\"format\":\"vellorin-tasks\"," + head + ",\"tasks\":[{\"name\":\"上级\",\"type\":5," +
           "\"children\":[{" + fields + "}]}]}";
}

struct Refused {
    const char *what;
    QByteArray bytes;
    QByteArray message;
};

TEST_F(TaskExchangeTest, ABadFileIsRefusedWholeWithItsReasonAndNothingIsImported) {
    TempHome home;
    store(QStringLiteral("原有任务"), 0, 13, {QStringLiteral("/tmp/f")});
    const QByteArray lastKind = QByteArray::number(INT_TASK_TYPE_COUNT - 1);
    const QList<Refused> cases = {
        {"not JSON", "这不是JSON", "文件不是有效的JSON（第"},
        {"another format", "{\"format\":\"other\",\"version\":1,\"tasks\":[]}",
         "文件不是Vellorin任务文件"},
        {"an unknown version", oneTask("\"name\":\"a\",\"type\":5", "\"version\":2"),
         "任务文件的版本“2”不受支持，本程序读取版本1"},
        {"kind 99", oneTask("\"name\":\"坏类型\",\"type\":99"),
         "任务“上级 > 坏类型”（文件中第2个任务）：“type”应为0到" + lastKind + "之间的整数"},
        {"no kind", oneTask("\"name\":\"无类型\""),
         "任务“上级 > 无类型”（文件中第2个任务）：缺少任务类型“type”"},
        {"a value the decoder refuses",
         oneTask("\"name\":\"复制\",\"type\":25,\"command\":\"/a|/b\",\"parameter1\":\"/c\""),
         "任务“上级 > 复制”（文件中第2个任务）：【文件复制】任务数据有误：源路径（2 "
         "项）与目标位置（1 "
         "项）数量不一致"},
        {"a beep that is no pair", oneTask("\"name\":\"响\",\"type\":5,\"beep\":\"高|长\""),
         "任务“上级 > 响”（文件中第2个任务）：提示音“高|长”应为“频率|时长”两个整数"},
        {"a number for a name", oneTask("\"name\":7,\"type\":5"), "“name”应为文本"},
        {"no name", oneTask("\"type\":5"),
         "任务“上级 > （无名称）”（文件中第2个任务）：任务名称为空"},
        {"a status of 2", oneTask("\"name\":\"a\",\"type\":5,\"status\":2"),
         "“status”应为0到1之间的整数"},
        {"5,000 levels", nested(5000), "任务文件嵌套过深：任务树最多500层"},
        {"501 levels", nested(501), "（文件中第501个任务）：任务树超过500层"},
    };
    for (const Refused &c : cases) {
        QFile f(file("bad.json"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        const ImportResult r = importTaskFile(file("bad.json"), kindValuesCheck());
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.message)))
            << c.what << ": " << r.error.toStdString();
        EXPECT_EQ(r.count, 0) << c.what;
        EXPECT_EQ(taskCount(), 1) << c.what;
    }
}

TEST_F(TaskExchangeTest, AFiftyMegabyteNameIsRefusedWithoutReadingItAll) {
    TempHome home;
    QFile f(file("huge.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\"format\":\"vellorin-tasks\",\"version\":1,\"tasks\":[{\"type\":5,\"name\":\"");
    f.write(QByteArray(50 * 1024 * 1024, 'x'));
    f.write("\"}]}");
    f.close();
    const ImportResult r = importTaskFile(file("huge.json"), kindValuesCheck());
    EXPECT_EQ(r.error, QStringLiteral("文件“huge.json”过大（50 MB），任务文件最多32 MB"));
    EXPECT_EQ(taskCount(), 0);
}

TEST_F(TaskExchangeTest, MissingKeysTakeTheColumnsDefaultsAndUnknownOnesAreIgnored) {
    TempHome home;
    const ReadResult r = readTasks(
        "{\"format\":\"vellorin-tasks\",\"version\":1,\"later\":{\"x\":1},\"tasks\":[{\"name\":"
        "\"最少\",\"type\":2,\"colour\":\"red\",\"children\":[{\"name\":\"子\",\"type\":3,"
        "\"after_time\":30,\"command\":7}]}]}",
        kindValuesCheck());
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(r.tasks.size(), 2);
    const TaskRow &t = r.tasks.at(0).row;
    EXPECT_EQ(t.period, 0);
    EXPECT_EQ(t.timec, 1);
    EXPECT_EQ(t.status, 0);
    EXPECT_EQ(t.start_time, 0);
    EXPECT_EQ(t.result, QString());
    EXPECT_EQ(r.tasks.at(1).row.after_time, 30);
    EXPECT_EQ(r.tasks.at(1).row.command, QStringLiteral("7"));
    // The deepest tree the bound allows goes in whole.
    const ReadResult deepest = readTasks(nested(INT_MAX_DEPTH), kindValuesCheck());
    ASSERT_TRUE(deepest.ok()) << deepest.error.toStdString();
    EXPECT_EQ(deepest.tasks.size(), INT_MAX_DEPTH);
    const ImportResult stored = storeTasks(deepest.tasks);
    ASSERT_TRUE(stored.ok()) << stored.error.toStdString();
    const WriteResult again = writeTasks(stored.mainIds.first(), 0);
    ASSERT_TRUE(again.ok()) << again.error.toStdString();
    EXPECT_EQ(again.count, INT_MAX_DEPTH);
}

TEST_F(TaskExchangeTest, ATreeDeeperThanAFileHoldsIsNotExported) {
    TempHome home;
    // Task 1 is a main task, each task n + 1 a sub-task of task n.
    ASSERT_TRUE(setDatabFromSQL(
        QStringLiteral("INSERT INTO task (id, name, parent, type, start_time, timec, after_time, "
                       "status) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                       "WHERE i < ?) SELECT i, 'L' || (i - 1), i - 1, 5, ?, 1, 0, 1 FROM n"),
        {INT_MAX_DEPTH + 1, START}, DB_TASK));
    const WriteResult r = writeTasks(0, 0);
    EXPECT_EQ(r.error, QStringLiteral("任务树超过500层（“L500”），无法导出"));
}

} // namespace
