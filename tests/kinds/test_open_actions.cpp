#include "core/catalogue.h"
#include "engine/dispatcher.h"
#include "fakes/fakecommandrunner.h"
#include "fakes/fakelauncher.h"
#include "fakes/fakelinkopener.h"
#include "kinds/open/openactions.h"
#include "platform/windows/nircmd.h"
#include "platform/windows/winlauncher.h"
#include "kindtestsupport.h"
#include "support/temphome.h"

#include <QDir>
#include <QFile>

namespace {

void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// The open kinds run through the dispatcher with recording fakes for everything they start.
class OpenRunTest : public HomeTest {
protected:
    OpenRunTest() {
        services.runner = &runner;
        services.launcher = &launcher;
        services.linkOpener = &links;
    }
    ActionResult run(int kind, const QString &command, const QString &p1 = QString()) {
        return Dispatcher(services).executeCommand(kind, {command, p1, "", "", ""},
                                                   QStringLiteral("任务"), 3);
    }
    QString file(const QString &name) const { return home.file(name); }

    FakeCommandRunner runner;
    FakeLauncher launcher;
    FakeLinkOpener links;
    Services services;
};

struct BadInput {
    const char *name;
    int kind;
    QString command; // "~/" is the test's folder
    QString p1;
    QString error;
};

class OpenBadInputTest : public OpenRunTest, public ::testing::WithParamInterface<BadInput> {};

// Nothing is started, the error names what was wrong, and the run has its error row.
TEST_P(OpenBadInputTest, ReportsTheFaultAndStartsNothing) {
    const BadInput &c = GetParam();
    QDir().mkpath(file("folder"));
    writeFile(file("not-a-picture.png"), "plain text");
    writeFile(file("tool"), "#!/bin/sh\n");
    QString command = c.command;
    command.replace(QStringLiteral("~/"), home.path() + QLatin1Char('/'));
    QString error = c.error;
    error.replace(QStringLiteral("~/"), home.path() + QLatin1Char('/'));
    const ActionResult r = run(c.kind, command, c.p1);
    EXPECT_EQ(r.error, error);
    EXPECT_EQ(errorTexts(), QStringList{error});
    EXPECT_EQ(launcher.calls(), QStringList());
    EXPECT_EQ(links.calls(), QStringList());
    EXPECT_TRUE(runner.calls().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenBadInputTest,
    ::testing::Values(
        BadInput{"open_missing", kinds::OpenFile, "~/gone.txt", "",
                 "【打开文件】文件不存在：~/gone.txt"},
        BadInput{"open_empty", kinds::OpenFile, "", "", "【打开文件】文件不存在："},
        BadInput{"timed_missing_program", kinds::TimedProgram, "~/gone", "5",
                 "【定时运行】程序不存在：~/gone"},
        BadInput{"timed_folder", kinds::TimedProgram, "~/folder", "5",
                 "【定时运行】指定的是文件夹，不是程序：~/folder"},
        BadInput{"timed_zero", kinds::TimedProgram, "~/tool", "0",
                 "【定时运行】运行时长无效：0 秒（应为 1 到 86313600 秒）"},
        BadInput{"timed_negative", kinds::TimedFile, "\"~/tool\"", "-4",
                 "【定时运行】运行时长无效：-4 秒（应为 1 到 86313600 秒）"},
        BadInput{"timed_beyond_999_days", kinds::TimedProgram, "~/tool", "86313601",
                 "【定时运行】运行时长无效：86313601 秒（应为 1 到 86313600 秒）"},
        BadInput{"timed_not_a_number", kinds::TimedProgram, "~/tool", "3秒",
                 "【定时开-关程序】任务数据有误：运行时长（秒）“3秒”不是有效的整数"},
        BadInput{
            "timed_overflow", kinds::TimedProgram, "~/tool", "99999999999999999999",
            "【定时开-关程序】任务数据有误：运行时长（秒）“99999999999999999999”不是有效的整数"},
        BadInput{"timed_file_empty_line", kinds::TimedFile, "  ", "5", "【定时运行】命令为空"},
        BadInput{"text_missing", kinds::ClipboardTextFile, "~/gone.txt", "",
                 "【复制文件内容】文件不存在：~/gone.txt"},
        BadInput{"text_folder", kinds::ClipboardTextFile, "~/folder", "",
                 "【复制文件内容】文件不存在：~/folder"},
        BadInput{"image_missing", kinds::ClipboardImage, "~/gone.png", "",
                 "【复制图片文件】文件不存在：~/gone.png"},
        BadInput{"image_not_a_picture", kinds::ClipboardImage, "~/not-a-picture.png", "",
                 "【复制图片文件】无法读取图片：~/not-a-picture.png"},
        BadInput{"print_missing", kinds::Print, "~/gone.pdf", "",
                 "【打印文档】文件不存在：~/gone.pdf"},
        BadInput{"print_folder", kinds::Print, "~/folder", "", "【打印文档】文件不存在：~/folder"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(OpenRunTest, TimedProgramHandsOverThePathAsOneProgramAndTheSeconds) {
    const QString program = file("my tool");
    writeFile(program, "#!/bin/sh\n");
    EXPECT_TRUE(run(kinds::TimedProgram, program, "7200").ok());
    EXPECT_TRUE(run(kinds::TimedFile, "viewer \"/a b.txt\"", "3").ok());
    EXPECT_EQ(launcher.calls(), QStringList({"runTimed \"" + program + "\" " + program + " 7200000",
                                             "runTimed viewer \"/a b.txt\"  3000"}));
}

TEST_F(OpenRunTest, ALaunchFailureIsTheRunsError) {
    const QString program = file("tool");
    writeFile(program, "#!/bin/sh\n");
    launcher.setError(QStringLiteral("无法启动程序：") + program);
    EXPECT_EQ(run(kinds::TimedProgram, program, "1").error,
              QStringLiteral("【定时运行】无法启动程序：") + program);
    EXPECT_EQ(errorTexts().size(), 1);
}

TEST_F(OpenRunTest, PrintHandsTheDocumentToTheLauncher) {
    const QString doc = file("-报告 1.pdf");
    writeFile(doc, "%PDF-1.4\n");
    EXPECT_TRUE(run(kinds::Print, doc).ok());
    EXPECT_EQ(launcher.calls(), QStringList{"printDocument " + doc});
    launcher.setError(QStringLiteral("【打印文档】未找到 lp 命令，请安装 cups-client 软件包"));
    EXPECT_EQ(run(kinds::Print, doc).error,
              QStringLiteral("【打印文档】未找到 lp 命令，请安装 cups-client 软件包"));
}

// A program is started and waited for; a document or a folder goes to its associated program.
TEST_F(OpenRunTest, OpenFileWaitsForProgramsAndOpensEverythingElse) {
    const QString exe = file("SETUP.EXE");
    const QString doc = file("说明 书.txt");
    writeFile(exe, "MZ");
    writeFile(doc, "x");
    QDir().mkpath(file("folder"));
    EXPECT_TRUE(run(kinds::OpenFile, exe).ok());
    EXPECT_TRUE(run(kinds::OpenFile, doc).ok());
    EXPECT_TRUE(run(kinds::OpenFile, file("folder")).ok());
    const auto starts = runner.calls();
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0].way, FakeCommandRunner::Way::Waited);
    EXPECT_EQ(starts[0].program, exe);
    EXPECT_EQ(starts[0].arguments, QStringList());
    EXPECT_EQ(links.calls(), QStringList({"openLink " + doc, "openLink " + file("folder")}));

    ProcessRun failed;
    runner.scriptRun(exe, failed);
    EXPECT_EQ(run(kinds::OpenFile, exe).error, "【打开文件】无法启动程序：" + exe);
}

// The Windows side's utility parts on the recording runner.
class NircmdLauncher : public FakeLauncher {
public:
    explicit NircmdLauncher(CommandRunner &runner) : m_runner(runner) {}
    QString printDocument(const QString &path) override {
        return winlauncher::printDocument(m_runner, path);
    }
    std::optional<QString> copyFileToClipboard(bool image, const QString &path) override {
        return winlauncher::copyFileToClipboard(m_runner, image, path);
    }

private:
    CommandRunner &m_runner;
};

TEST_F(OpenRunTest, WindowsSideHandsTheFilesToNircmdWithTheExactArguments) {
    NircmdLauncher nircmd(runner);
    services.launcher = &nircmd;
    const QString text = file("a b.txt");
    const QString picture = file("图 1.png");
    const QString doc = file("报告.pdf");
    for (const QString &f : {text, picture, doc})
        writeFile(f, "x");
    EXPECT_EQ(run(kinds::ClipboardTextFile, text).error, STR_NIRCMD_MISSING);
    QFile utility(nircmdPath());
    ASSERT_TRUE(utility.open(QIODevice::WriteOnly));
    utility.close();
    EXPECT_EQ(run(kinds::ClipboardTextFile, text).error, QString());
    EXPECT_EQ(run(kinds::ClipboardImage, picture).error, QString());
    EXPECT_EQ(run(kinds::Print, doc).error, QString());
    EXPECT_EQ(
        runner.nativeStarts(nircmdPath()),
        QStringList({"clipboard readfile \"" + text + "\"", "clipboard readfile \"" + text + "\"",
                     "clipboard copyimage \"" + picture + "\"", "shexec print \"" + doc + "\""}));
    for (const FakeCommandRunner::Call &c : runner.calls())
        EXPECT_FALSE(c.wait);
}

struct BuildCase {
    const char *name;
    QString program;
    QString file;
    QString line;
};

class BuildCommandTest : public ::testing::TestWithParam<BuildCase> {};

TEST_P(BuildCommandTest, PutsTheQuotedFileInPlaceOfTheMark) {
    const BuildCase &c = GetParam();
    EXPECT_EQ(buildTimedCommand(c.program, c.file), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildCommandTest,
    ::testing::Values(
        BuildCase{"registry_form", "C:\\Windows\\system32\\NOTEPAD.EXE \"%1\"", "D:\\new\\test.txt",
                  "C:\\Windows\\system32\\NOTEPAD.EXE \"D:\\new\\test.txt\""},
        BuildCase{"bare_mark_and_two_marks", "view %1 --also \"%1\"", "/a b.txt",
                  "view \"/a b.txt\" --also \"/a b.txt\""},
        BuildCase{"no_mark_appends", "notepad.exe", "D:\\x.txt", "notepad.exe \"D:\\x.txt\""},
        BuildCase{"file_holding_a_mark_and_quote", "v \"%1\"", "/t/%1 \"q\".txt",
                  "v \"/t/%1 \"\"\"q\"\"\".txt\""}),
    [](const auto &info) { return std::string(info.param.name); });

struct SplitCase {
    const char *name;
    QString line;
    QString program;
    QString file;
};

class SplitCommandTest : public ::testing::TestWithParam<SplitCase> {};

// Reopening shows the program with the mark and the file; building them again gives the same
// line.
TEST_P(SplitCommandTest, FindsTheFileAndRebuildsTheSameLine) {
    const SplitCase &c = GetParam();
    const TimedCommandParts parts = splitTimedCommand(c.line);
    EXPECT_EQ(parts.program, c.program);
    EXPECT_EQ(parts.file, c.file);
    if (!c.file.isEmpty()) {
        EXPECT_EQ(buildTimedCommand(parts.program, parts.file), c.line);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitCommandTest,
    ::testing::Values(
        SplitCase{"drive_path", "\"C:\\Apps\\viewer.exe\" \"D:\\pics\\a.jpg\"",
                  "\"C:\\Apps\\viewer.exe\" \"%1\"", "D:\\pics\\a.jpg"},
        SplitCase{"lower_case_drive_after_options", "C:\\n.exe /x \"d:\\new\\t.txt\"",
                  "C:\\n.exe /x \"%1\"", "d:\\new\\t.txt"},
        SplitCase{"network_path_not_found", "\"C:\\v.exe\" \"\\\\srv\\share\\a.jpg\"", "", ""},
        SplitCase{"unix_path_with_quote", "\"/opt/my app/v\" --x \"/h/a \"\"\"b\"\"\".txt\"",
                  "\"/opt/my app/v\" --x \"%1\"", "/h/a \"b\".txt"},
        SplitCase{"nothing", "", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
