#include "fakes/fakeenvironment.h"
#include "fakes/fakeregistry.h"
#include "platform/windows/winfiletypes.h"
#include "support/qstringprint.h"

#ifdef Q_OS_LINUX
#include "platform/linux/linuxfiletypes.h"
#endif

#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct RegistryCase {
    const char *name;
    QString progId;      // default value of HKCR\.ext; empty: no key
    QString openCommand; // default value of <progId>\shell\open\command; empty: no key
    QString expected;
};

class WinFileTypesTest : public ::testing::TestWithParam<RegistryCase> {};

TEST_P(WinFileTypesTest, ReadsTheOpenCommandOfTheExtensionsProgramId) {
    const RegistryCase &c = GetParam();
    FakeRegistry registry;
    FakeEnvironment environment;
    environment.set(QStringLiteral("SystemRoot"), QStringLiteral("C:\\Windows"));
    if (!c.progId.isEmpty())
        registry.setValue(RegRoot::ClassesRoot, QStringLiteral(".txt"), QString(), c.progId);
    if (!c.openCommand.isEmpty())
        registry.setValue(RegRoot::ClassesRoot, c.progId + QStringLiteral("\\shell\\open\\command"),
                          QString(), c.openCommand);
    WinFileTypes types(registry, environment);
    EXPECT_EQ(types.openCommand(QStringLiteral(".txt")), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WinFileTypesTest,
    ::testing::Values(RegistryCase{"bare_mark", "txtfile", "C:\\Windows\\system32\\NOTEPAD.EXE %1",
                                   "C:\\Windows\\system32\\NOTEPAD.EXE \"%1\""},
                      RegistryCase{"quoted_mark_stays_once", "jpegfile",
                                   "\"C:\\Apps\\viewer.exe\" \"%1\" /x %1",
                                   "\"C:\\Apps\\viewer.exe\" \"%1\" /x \"%1\""},
                      RegistryCase{"system_root", "txtfile",
                                   "%SystemRoot%\\system32\\NOTEPAD.EXE %1",
                                   "C:\\Windows\\system32\\NOTEPAD.EXE \"%1\""},
                      RegistryCase{"other_case_and_variables_stay", "txtfile",
                                   "%systemroot%\\a.exe %ProgramFiles%\\b %1",
                                   "%systemroot%\\a.exe %ProgramFiles%\\b \"%1\""},
                      RegistryCase{"no_extension_key", "", "", ""},
                      RegistryCase{"no_command_key", "txtfile", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

#ifdef Q_OS_LINUX

struct ExecCase {
    const char *name;
    QString exec;
    QString stored;
    // What the program is started with once "%1" is the file /d/a "b".txt.
    QStringList argv;
};

class ExecLineTest : public ::testing::TestWithParam<ExecCase> {};

// The stored form must come back, after the file is put in, as exactly the handler's argument
// list: QProcess::splitCommand is how the timed run reads it.
TEST_P(ExecLineTest, BecomesTheStoredFormAndSplitsBackToTheHandlersArguments) {
    const ExecCase &c = GetParam();
    const QString stored = linuxfiletypes::openCommandFromExec(c.exec);
    EXPECT_EQ(stored, c.stored);
    if (c.argv.isEmpty())
        return;
    QString line = stored;
    line.replace(QStringLiteral("\"%1\""), QStringLiteral("\"/d/a \"\"\"b\"\"\".txt\""));
    EXPECT_EQ(QProcess::splitCommand(line), c.argv);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExecLineTest,
    ::testing::Values(
        ExecCase{"file_code", "vim %f", "vim \"%1\"", {"vim", "/d/a \"b\".txt"}},
        ExecCase{"quoted_program_and_url_list",
                 "\"/opt/my app/bin\" --new %U",
                 "\"/opt/my app/bin\" --new \"%1\"",
                 {"/opt/my app/bin", "--new", "/d/a \"b\".txt"}},
        ExecCase{"no_code_gets_the_file_at_the_end",
                 "viewer --flag",
                 "viewer --flag \"%1\"",
                 {"viewer", "--flag", "/d/a \"b\".txt"}},
        ExecCase{"other_codes_dropped", "app %i %c %k %F", "app \"%1\"", {"app", "/d/a \"b\".txt"}},
        ExecCase{"code_inside_an_argument",
                 "app --file=%f",
                 "app --file=\"%1\"",
                 {"app", "--file=/d/a \"b\".txt"}},
        ExecCase{"escapes_and_percent",
                 "\"say \\\"hi\\\"\" \"100%%\" %f",
                 "\"say \"\"\"hi\"\"\"\" 100% \"%1\"",
                 {"say \"hi\"", "100%", "/d/a \"b\".txt"}},
        ExecCase{"broken_quote", "\"unterminated %f", "", {}}, ExecCase{"empty", "", "", {}}),
    [](const auto &info) { return std::string(info.param.name); });

#endif

} // namespace
