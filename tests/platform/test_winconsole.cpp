#include "fakes/fakecommandrunner.h"
#include "platform/windows/cmdenvironment.h"
#include "platform/windows/wincmd.h"

#include <gtest/gtest.h>

namespace {

const QString zh = QStringLiteral("网络连接 已启用");
// The same text as a Chinese console writes it.
const QByteArray zhGb2312 = QByteArray::fromHex("cdf8c2e7c1acbdd320d2d1c6f4d3c3");

TEST(WindowsConsole, ReadsGb2312ThenUtf8ThenNothing) {
    EXPECT_EQ(decodeWindowsConsole(zhGb2312), zh);
    EXPECT_EQ(decodeWindowsConsole("a\r\n\r\n  \r\nb\r\n"), "a\r\n\r\n  \r\nb\r\n");
    // Hangul and emoji are outside GB2312: the same bytes are read as UTF-8.
    const QString outside = QStringLiteral("서비스 😀 中文");
    EXPECT_EQ(decodeWindowsConsole(outside.toUtf8()), outside);
    // Neither GB2312 nor UTF-8.
    EXPECT_EQ(decodeWindowsConsole(QByteArray::fromHex("ff41c3")), QString());
}

TEST(WindowsConsole, Gb2312IsStrict) {
    EXPECT_EQ(decodeGb2312(zhGb2312), zh);
    // The last cells of the symbol and hanzi rows.
    EXPECT_EQ(decodeGb2312(QByteArray::fromHex("a1fea2fca9efd7f9f7fe")),
              QStringLiteral("〓Ⅻ╋座齄"));
    // C1 bytes, GBK-only rows, unassigned cells and a cut-off pair are not GB2312.
    for (const char *hex : {"41964142", "8140", "aaa1", "d7fa", "a2a1", "a9f0", "b0"})
        EXPECT_FALSE(decodeGb2312(QByteArray::fromHex(hex)).has_value()) << hex;
}

TEST(WindowsConsole, CmdKeepsTheLineAsTyped) {
    EXPECT_EQ(cmdArguments("netsh interface show interface"),
              "/s /c \"netsh interface show interface\"");
    EXPECT_EQ(cmdArguments("\"C:\\a b\\x.exe\" \"y z\""), "/s /c \"\"C:\\a b\\x.exe\" \"y z\"\"");
}

TEST(CmdEnvironment, EchoesPercentNameAndKnowsUndefined) {
    FakeCommandRunner runner;
    runner.scriptConsole("echo %SystemRoot%", "C:\\Windows\r\n");
    runner.scriptConsole("echo %NOPE%", "%NOPE%\r\n");
    runner.scriptConsole("echo %ProgramFiles(x86)%", "C:\\Program Files (x86)\r\n");
    CmdEnvironment env(runner);
    EXPECT_EQ(env.value("SystemRoot"), QStringLiteral("C:\\Windows"));
    EXPECT_EQ(env.value("NOPE"), std::nullopt);
    EXPECT_EQ(env.value("ProgramFiles(x86)"), QStringLiteral("C:\\Program Files (x86)"));
    ASSERT_EQ(runner.calls().size(), 3);
    EXPECT_EQ(runner.calls()[2].program, "echo %ProgramFiles(x86)%");
}

TEST(CmdEnvironment, NamesThatAreMoreThanANameNeverReachTheShell) {
    FakeCommandRunner runner;
    CmdEnvironment env(runner);
    for (const QString name : {"A&calc", "A|B", "x>y", "a\"b", "%PATH%", "a^b", "a!b", "", "a b"})
        EXPECT_EQ(env.value(name), std::nullopt) << name.toStdString();
    EXPECT_TRUE(runner.calls().isEmpty());
}

} // namespace
