#include "core/catalogue.h"
#include "engine/dispatcher.h"
#include "kinds/open/openactions.h"
#include "kindtestsupport.h"
#include "platform/linux/linuxcommandrunner.h"
#include "platform/linux/linuxfiletypes.h"
#include "platform/linux/linuxlauncher.h"
#include "platform/linux/proctree.h"
#include "support/scopedenv.h"
#include "support/temphome.h"
#include "support/waitfor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <thread>
#include <vector>

namespace {

void writeScript(const QString &path, const QByteArray &body) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("#!/bin/sh\n" + body);
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<qint64> pidsIn(const QString &path) {
    QList<qint64> out;
    for (const QByteArray &line : readAll(path).split('\n'))
        if (!line.trimmed().isEmpty())
            out.append(line.trimmed().toLongLong());
    return out;
}

// The timed runs on the Linux side, with programs the tests write; whatever a failing test
// leaves running is ended by its id.
class OpenLinux : public HomeTest {
protected:
    OpenLinux() {
        services.runner = &runner;
        services.launcher = &launcher;
        services.fileTypes = &fileTypes;
    }
    ~OpenLinux() override {
        for (qint64 pid : started)
            if (proctree::isAlive(pid))
                ::kill(static_cast<pid_t>(pid), SIGKILL);
    }
    ActionResult run(int kind, const QString &command, const QString &p1 = QString()) {
        return Dispatcher(services).executeCommand(kind, {command, p1, "", "", ""},
                                                   QStringLiteral("任务"), 5);
    }
    // The processes recorded in the file are ours to end at the end.
    QList<qint64> recorded(const QString &path) {
        const QList<qint64> pids = pidsIn(path);
        started.append(pids);
        return pids;
    }
    // A killed process dies a moment after the signal was sent.
    void expectAllGone(const QList<qint64> &pids) {
        waitFor([&] { return std::none_of(pids.begin(), pids.end(), proctree::isAlive); });
        for (qint64 pid : pids)
            EXPECT_FALSE(proctree::isAlive(pid)) << "process " << pid << " still runs";
    }

    LinuxCommandRunner runner;
    LinuxLauncher launcher{runner};
    LinuxFileTypes fileTypes{runner};
    Services services;
    QList<qint64> started;
};

// The program, two children of its group and one that left for a session of its own; all are
// gone when the time is up. A program named like the path's first word would show that the
// path was split at its blank.
TEST_F(OpenLinux, TimedProgramEndsItsWholeTreeAndAPathWithBlanksIsOneProgram) {
    const QString dir = home.file("with blank");
    ASSERT_TRUE(QDir().mkpath(dir));
    writeScript(dir + "/tree", "touch \"${0%/*}/wrong\"\n");
    writeScript(dir + "/tree prog", "out=\"${0%/*}/pids\"\n"
                                    "echo $$ > \"$out.tmp\"\n"
                                    "sleep 30 & echo $! >> \"$out.tmp\"\n"
                                    "sleep 30 & echo $! >> \"$out.tmp\"\n"
                                    "setsid sleep 30 & echo $! >> \"$out.tmp\"\n"
                                    "mv \"$out.tmp\" \"$out\"\n"
                                    "wait\n"
                                    ": > \"${0%/*}/waited\"\n");
    const ActionResult r = run(kinds::TimedProgram, dir + "/tree prog", "2");
    EXPECT_EQ(r.error, QString());
    const QList<qint64> pids = recorded(dir + "/pids");
    ASSERT_EQ(pids.size(), 4) << "the tree was not complete when the time ran out";
    expectAllGone(pids);
    EXPECT_FALSE(QFile::exists(dir + "/wrong"));
    EXPECT_FALSE(QFile::exists(dir + "/waited")) << "the program ran to its end";
}

// The run returns when the program exits, long before its time, and ends nothing it left.
TEST_F(OpenLinux, AProgramThatExitsEarlyEndsNothing) {
    const QString handler = home.file("early handler");
    writeScript(handler, "sleep 30 & echo $! > \"${0%/*}/left.tmp\"\n"
                         "mv \"${0%/*}/left.tmp\" \"${0%/*}/left\"\n");
    EXPECT_EQ(
        run(kinds::TimedFile, "\"" + handler + "\" \"" + home.file("a.txt") + "\"", "600").error,
        QString());
    const QList<qint64> left = recorded(home.file("left"));
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(proctree::isAlive(left[0]));
}

TEST_F(OpenLinux, AProgramThatCannotStartIsNamed) {
    EXPECT_EQ(
        run(kinds::TimedFile, "\"/no/such dir/viewer\" \"/x.txt\"", "5").error,
        "【定时运行】无法启动程序：/no/such dir/viewer（找不到程序：No such file or directory）");
}

// A temporary XDG home whose default program for text files is a recording handler.
class OpenAssociation : public OpenLinux {
protected:
    void SetUp() override {
        for (const char *v : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                              "GNOME_DESKTOP_SESSION_ID", "XDG_SESSION_DESKTOP"})
            env.unset(v);
        env.set("XDG_CONFIG_HOME", home.file("config"));
        env.set("XDG_DATA_HOME", home.file("data"));
        QDir().mkpath(home.file("config"));
        QDir().mkpath(home.file("data/applications"));
        QFile list(home.file("config/mimeapps.list"));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("[Default Applications]\ntext/plain=vrec.desktop\n");
        list.close();
        // xdg-mime takes the Exec line's first word as the program without reading its quotes,
        // so the handler's own path has no blank.
        ASSERT_TRUE(QDir().mkpath(home.file("bin")));
        handler = home.file("bin/rec-handler");
        QFile entry(home.file("data/applications/vrec.desktop"));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=rec\nExec=" + handler.toUtf8() +
                    " --opt \"--label=a \\\\\"b\\\\\"\" %f\nMimeType=text/plain;\n");
        entry.close();
        // Records its arguments and its tree next to the file it was given.
        writeScript(handler, "out=\"${3%/*}/record\"\n"
                             "echo $$ > \"$out.tmp\"\n"
                             "sleep 30 & echo $! >> \"$out.tmp\"\n"
                             "setsid sleep 30 & echo $! >> \"$out.tmp\"\n"
                             "printf '%s\\0' \"$@\" > \"$out.args\"\n"
                             "mv \"$out.tmp\" \"$out\"\n"
                             "wait\n"
                             ": > \"$out.waited\"\n");
    }

    ScopedEnv env;
    QString handler;
};

TEST_F(OpenAssociation, TimedFileStartsTheAssociatedHandlerWithTheFileAsOneArgument) {
    const QString openCommand = associatedOpenCommand(services, QStringLiteral(".txt"));
    EXPECT_EQ(openCommand, handler + " --opt \"--label=a \"\"\"b\"\"\"\" \"%1\"");
    EXPECT_EQ(associatedOpenCommand(services, QStringLiteral(".nosuchtype")), QString());

    const QStringList names = {"a b.txt", "say \"hi\".txt", "-lead.txt", "中文 文件.txt",
                               "$(id) it's;.txt"};
    QStringList files;
    std::vector<ActionResult> results(names.size());
    std::vector<std::thread> runs;
    for (int i = 0; i < names.size(); ++i) {
        const QString dir = home.file(QStringLiteral("case%1").arg(i));
        ASSERT_TRUE(QDir().mkpath(dir));
        files.append(dir + "/" + names[i]);
        const QString line = buildTimedCommand(openCommand, files.last());
        runs.emplace_back(
            [this, &results, i, line] { results[i] = run(kinds::TimedFile, line, "2"); });
    }
    for (auto &t : runs)
        t.join();
    for (int i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        const QString dir = home.file(QStringLiteral("case%1").arg(i));
        EXPECT_EQ(results[i].error, QString());
        const QList<qint64> pids = recorded(dir + "/record");
        ASSERT_EQ(pids.size(), 3) << "the handler did not run to its wait in time";
        const QList<QByteArray> args = readAll(dir + "/record.args").split('\0');
        EXPECT_EQ(args, QList<QByteArray>({"--opt", "--label=a \"b\"", files[i].toUtf8(), ""}));
        expectAllGone(pids);
        EXPECT_FALSE(QFile::exists(dir + "/record.waited")) << "the handler ran to its end";
    }
}

// A handler that runs in a terminal is started inside the desktop's terminal, which gets the
// handler's whole line; without a terminal nothing is proposed.
TEST_F(OpenAssociation, ATerminalProgramIsStartedInTheDesktopsTerminal) {
    QFile entry(home.file("data/applications/vrec.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=rec\nExec=" + handler.toUtf8() +
                " %f\nTerminal=true\nMimeType=text/plain;\n");
    entry.close();
    const QString bin = home.file("terminal");
    ASSERT_TRUE(QDir().mkpath(bin));
    writeScript(bin + "/x-terminal-emulator", "printf '%s\\0' \"$@\" > \"${0%/*}/args\"\n");
    env.set("PATH", bin + ":" + qEnvironmentVariable("PATH"));
    const QString openCommand = associatedOpenCommand(services, QStringLiteral(".txt"));
    EXPECT_EQ(openCommand, "x-terminal-emulator -e " + handler + " \"%1\"");
    const QString file = home.file("a b.txt");
    EXPECT_EQ(run(kinds::TimedFile, buildTimedCommand(openCommand, file), "5").error, QString());
    EXPECT_EQ(readAll(bin + "/args").split('\0'),
              QList<QByteArray>({"-e", handler.toUtf8(), file.toUtf8(), ""}));

    const QString empty = home.file("no terminal");
    ASSERT_TRUE(QDir().mkpath(empty));
    EXPECT_EQ(linuxfiletypes::inTerminal("vim \"%1\"", {empty}), QString());
}

// A recording lp on PATH; without one the error names the package.
TEST_F(OpenLinux, PrintGoesToLpAndAMissingLpNamesItsPackage) {
    const QString bin = home.file("bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    writeScript(bin + "/lp", "printf '%s\\0' \"$@\" > \"${0%/*}/printed\"\n");
    const QString doc = home.file("-季度 报告.pdf");
    QFile f(doc);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n");
    f.close();
    {
        ScopedEnv env;
        env.set("PATH", bin);
        EXPECT_EQ(run(kinds::Print, doc).error, QString());
        EXPECT_EQ(readAll(bin + "/printed").split('\0'),
                  QList<QByteArray>({"--", doc.toUtf8(), ""}));
        env.set("PATH", home.file("none"));
        EXPECT_EQ(run(kinds::Print, doc).error,
                  QStringLiteral("【打印文档】未找到 lp 命令，请安装 cups-client 软件包"));
    }
    EXPECT_EQ(errorTexts(),
              QStringList{QStringLiteral("【打印文档】未找到 lp 命令，请安装 cups-client 软件包")});
}

} // namespace
