// The command line: read without a display, handed to the running program over its socket, or
// done on the databases when none runs.
#include "apptest.h"

#include "app/commandchannel.h"
#include "app/remotecommands.h"
#include "app/singleinstance.h"
#include "core/programfolder.h"
#include "core/taskexchange.h"
#include "support/waitfor.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

namespace {

struct Ran {
    int exitCode = -1;
    QString out;
    QString err;
};

QProcessEnvironment withoutDisplay() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
#ifndef Q_OS_WIN
    env.insert(QStringLiteral("TZ"), QStringLiteral("Asia/Shanghai"));
#endif
    return env;
}

// Runs the program to its end, serving this thread's events meanwhile: the program a command is
// handed to may be this test's window.
Ran vellorin(const QStringList &arguments) {
    QProcess p;
    p.setProcessEnvironment(withoutDisplay());
    p.start(QStringLiteral(VELLORIN_PROGRAM), arguments);
    Ran ran;
    if (!p.waitForStarted(WAIT_LIMIT_MS)) {
        ADD_FAILURE() << "the program did not start";
        return ran;
    }
    EXPECT_TRUE(waitFor([&p] { return p.state() == QProcess::NotRunning; }));
    ran.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    ran.out = QString::fromUtf8(p.readAllStandardOutput());
    ran.err = QString::fromUtf8(p.readAllStandardError());
    return ran;
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// A main task due at 2030-03-17 17:46:40 UTC with one sub-task 90 seconds after it.
const QByteArray TWO_TASKS =
    "{\"format\":\"vellorin-tasks\",\"version\":1,\"tasks\":[{\"name\":\"导入的主任务\",\"type\":5,"
    "\"start_time\":1900000000,\"status\":1,\"children\":[{\"name\":\"导入的\\t子任务\","
    "\"type\":2,\"after_time\":90,\"status\":1}]}]}";

class CommandLineTest : public HomeTest {
protected:
    QTemporaryDir files;
    static bool storeTasksOf(const QByteArray &bytes) {
        const taskexchange::ReadResult read = taskexchange::readTasks(bytes, kindValuesCheck());
        return read.ok() && taskexchange::storeTasks(read.tasks).ok();
    }
    QStringList inHome(QStringList arguments) const {
        return QStringList{QStringLiteral("--home"), home.path()} + arguments;
    }
};

TEST_F(CommandLineTest, HelpAndListNeedNoDisplay) {
    const Ran help = vellorin({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
    for (const char *option :
         {"--home <DIR>", "--list", "--export <FILE>", "--task <ID>", "--import <FILE>",
          "--run <ID>", "--start <ID>", "--stop <ID>", "--version"})
        EXPECT_TRUE(help.out.contains(QLatin1String(option))) << option;
    const Ran version = vellorin({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QStringLiteral("vellorin 1.2.1\n"));

    ASSERT_TRUE(storeTasksOf(TWO_TASKS));
    // Qt's own options are the window's and do not stand in the way.
    const Ran list = vellorin(
        inHome({QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("--list")}));
    EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
#ifdef Q_OS_WIN
    // The program's local time, as this process has it.
    const QDateTime local = QDateTime::fromSecsSinceEpoch(1900000000);
    const QString start = local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate);
#else
    const QString start = QStringLiteral("2030-03-18T01:46:40+08:00");
#endif
    EXPECT_EQ(list.out, QStringLiteral("1\t0\t5\t1\t%1\t导入的主任务\n"
                                       "2\t1\t2\t1\tPT1M30S\t导入的 子任务\n")
                            .arg(start));
}

TEST_F(CommandLineTest, WrongUseEndsWithStatusTwoAndSaysWhy) {
    const QList<std::pair<QStringList, const char *>> cases = {
        {{"--bogus"}, "Unknown option 'bogus'."},
        {{"--run", "abc"}, "--run needs a task id, not 'abc'."},
        {{"--stop", "0"}, "--stop needs a task id, not '0'."},
        {{"--list", "--import", "x.json"}, "give one of --list"},
        {{"--task", "3"}, "--task goes with --export only."},
        {{"--list", "extra"}, "unexpected argument 'extra'."},
    };
    for (const auto &[arguments, message] : cases) {
        const Ran r = vellorin(inHome(arguments));
        EXPECT_EQ(r.exitCode, 2) << message;
        EXPECT_TRUE(r.err.contains(QLatin1String(message))) << r.err.toStdString();
    }
}

TEST_F(CommandLineTest, WithoutARunningProgramFilesAreDoneOnTheDatabasesAndRunsAreRefused) {
    const QString file = writeFile(files, QStringLiteral("tasks.json"), TWO_TASKS);
    const Ran imported = vellorin(inHome({QStringLiteral("--import"), file}));
    EXPECT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    EXPECT_EQ(imported.out, QStringLiteral("已成功导入2个任务！\n"));
    EXPECT_EQ(readAllTasks().size(), 2);

    const Ran exported =
        vellorin(inHome({QStringLiteral("--export"), files.filePath(QStringLiteral("out.json")),
                         QStringLiteral("--task"), QStringLiteral("1")}));
    EXPECT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_TRUE(QFile::exists(files.filePath(QStringLiteral("out.json"))));

    const Ran bad = vellorin(
        inHome({QStringLiteral("--import"), writeFile(files, QStringLiteral("bad.json"), "[")}));
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.err.startsWith(QStringLiteral("vellorin: 导入失败，未导入任何任务：")))
        << bad.err.toStdString();

    const Ran run = vellorin(inHome({QStringLiteral("--run"), QStringLiteral("1")}));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, QStringLiteral(
                           "vellorin: Vellorin 没有在这个数据文件夹上运行，无法启动或停止任务\n"));
}

TEST_F(CommandLineTest, TheRealProgramRunsATaskItIsHandedOverItsSocket) {
    const QString source = writeFile(files, QStringLiteral("source.txt"), "内容");
    const QString target = files.filePath(QStringLiteral("target"));
    ASSERT_TRUE(QDir().mkpath(target));
    ASSERT_TRUE(storeTasksOf(QStringLiteral("{\"format\":\"vellorin-tasks\",\"version\":1,"
                                            "\"tasks\":[{\"name\":\"复制\",\"type\":25,"
                                            "\"command\":\"%1\",\"parameter1\":\"%2\"}]}")
                                 .arg(source, target)
                                 .toUtf8()));
    QProcess program;
    QProcessEnvironment env = withoutDisplay();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VELLORIN_PROGRAM), inHome({}));
    ASSERT_TRUE(program.waitForStarted(WAIT_LIMIT_MS));
    // Handed over once the program listens; until then the command line finds none running.
    Ran stop;
    EXPECT_TRUE(waitFor([&] {
        stop = vellorin(inHome({QStringLiteral("--stop"), QStringLiteral("1")}));
        return stop.exitCode == 0 || program.state() != QProcess::Running;
    }));
    EXPECT_EQ(stop.out, QStringLiteral("在已启动的任务中，未发现需要取消的任务！\n"));

    const Ran run = vellorin(inHome({QStringLiteral("--run"), QStringLiteral("1")}));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(waitFor([&] { return QFile::exists(QDir(target).filePath("source.txt")); }));
    program.kill();
    EXPECT_TRUE(program.waitForFinished(WAIT_LIMIT_MS));
}

// This test's window plays the running program: its socket takes the commands.
class HandedCommandTest : public MainWindowTest {
protected:
    QTemporaryDir files;
    SingleInstance instance{home.path()};
    std::unique_ptr<RemoteCommands> commands;

    void SetUp() override {
        ASSERT_TRUE(instance.claim());
        open();
        window->start();
        commands = std::make_unique<RemoteCommands>(scheduler, clock, window.get());
        instance.setCommandHandler(
            [this](const CommandRequest &r) { return commands->perform(r); });
    }
    void TearDown() override { commandchannel::setOwnIdentityForTests(QString()); }
    QStringList inHome(QStringList arguments) const {
        return QStringList{QStringLiteral("--home"), home.path()} + arguments;
    }
};

TEST_F(HandedCommandTest, ImportRunAndStartAreDoneByTheRunningProgram) {
    const qint64 own = add({.name = QStringLiteral("原有任务"), .startIn = 600});
    const QString file = writeFile(files, QStringLiteral("tasks.json"), TWO_TASKS);

    const Ran imported = vellorin(inHome({QStringLiteral("--import"), file}));
    EXPECT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    EXPECT_EQ(imported.out, QStringLiteral("已成功导入2个任务！\n"));
    // Shown at once, selected, and reported.
    ASSERT_NE(row(own + 1), nullptr);
    ASSERT_NE(row(own + 2), nullptr);
    EXPECT_EQ(row(own + 2)->parent(), row(own + 1));
    EXPECT_EQ(window->focusedTaskId(), own + 1);
    EXPECT_EQ(status(), QStringLiteral("已成功导入2个任务！"));

    const Ran list = vellorin(inHome({QStringLiteral("--list")}));
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_TRUE(list.out.contains(QStringLiteral("%1\t0\t5\t1\t").arg(own + 1)));
    EXPECT_TRUE(list.out.contains(QStringLiteral("\t导入的主任务\n")));

    const Ran run = vellorin(inHome({QStringLiteral("--run"), QString::number(own)}));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("已成功运行“原有任务”任务！\n"));
    settle();
    EXPECT_EQ(executor.callsOf(own).size(), 1);

    const Ran start = vellorin(inHome({QStringLiteral("--start"), QString::number(own + 1)}));
    EXPECT_EQ(start.exitCode, 0) << start.err.toStdString();
    EXPECT_EQ(armedTaskIds(), QList<qint64>({own + 1}));
    EXPECT_EQ(window->timerTree()->topLevelItemCount(), 1);

    const Ran stop = vellorin(inHome({QStringLiteral("--stop"), QString::number(own + 1)}));
    EXPECT_EQ(stop.out, QStringLiteral("已成功取消1个计划任务！\n"));
    EXPECT_TRUE(armedTaskIds().isEmpty());
    EXPECT_EQ(status(), QStringLiteral("已成功取消1个计划任务！"));

    const Ran missing = vellorin(inHome({QStringLiteral("--run"), QStringLiteral("999")}));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, QStringLiteral("vellorin: 任务999不存在\n"));
}

TEST_F(HandedCommandTest, AnotherUsersConnectionIsRefused) {
    // The program takes itself for another user: the command line's connection is not its own.
    commandchannel::setOwnIdentityForTests(QStringLiteral("uid:4294967294"));
    const QString file = writeFile(files, QStringLiteral("tasks.json"), TWO_TASKS);
    const Ran imported = vellorin(inHome({QStringLiteral("--import"), file}));
    EXPECT_EQ(imported.exitCode, 1);
    EXPECT_EQ(imported.err, QStringLiteral("vellorin: 运行中的 Vellorin 拒绝了这个命令\n"));
    EXPECT_EQ(taskCount(), 0);
}

TEST_F(HandedCommandTest, AMessageOverTheBoundIsRefused) {
    QLocalSocket socket;
    socket.connectToServer(SingleInstance::serverName(home.path()));
    ASSERT_TRUE(socket.waitForConnected(WAIT_LIMIT_MS));
    ASSERT_TRUE(waitFor([&socket] { return socket.canReadLine(); }));
    EXPECT_EQ(socket.readLine(), commandchannel::GREETING);
    socket.write(QByteArray(commandchannel::INT_MAX_REQUEST_BYTES + 1024, 'x'));
    EXPECT_TRUE(waitFor([&socket] { return socket.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_EQ(socket.bytesAvailable(), 0);
}

// A connection the program does not take (as one made while it starts can be left under wine)
// is made again; the request goes out once, on the connection the program greeted.
TEST(CommandChannel, AConnectionNeverGreetedIsMadeAgainAndTheRequestSentOnce) {
    const QString name = QStringLiteral("vellorin-test-%1").arg(QCoreApplication::applicationPid());
    QByteArray onFirst, onSecond;
    std::atomic<bool> listening = false;
    std::thread program([&] {
        QLocalServer server;
        ASSERT_TRUE(server.listen(name));
        listening = true;
        ASSERT_TRUE(server.waitForNewConnection(WAIT_LIMIT_MS));
        QLocalSocket *first = server.nextPendingConnection();
        ASSERT_TRUE(server.waitForNewConnection(WAIT_LIMIT_MS));
        QLocalSocket *second = server.nextPendingConnection();
        second->write(commandchannel::GREETING);
        second->flush();
        while (!second->canReadLine() && second->waitForReadyRead(WAIT_LIMIT_MS))
            ;
        onSecond = second->readLine();
        second->write(commandchannel::encodeAnswer({0, QStringLiteral("已停止\n"), QString()}));
        second->flush();
        second->waitForBytesWritten(WAIT_LIMIT_MS);
        second->waitForDisconnected(WAIT_LIMIT_MS);
        onFirst = first->readAll();
    });
    ASSERT_TRUE(waitFor([&listening] { return listening.load(); }));
    CommandRequest stop;
    stop.kind = CommandRequest::Kind::Stop;
    stop.task = 7;
    const commandchannel::Handed handed = commandchannel::handToRunningProgram(name, stop);
    program.join();
    EXPECT_TRUE(handed.running);
    EXPECT_EQ(handed.answer.out, QStringLiteral("已停止\n"));
    EXPECT_EQ(onSecond, commandchannel::encodeRequest(stop));
    EXPECT_TRUE(onFirst.isEmpty()) << onFirst.toStdString();
}

} // namespace
