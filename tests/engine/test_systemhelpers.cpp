#include "engine/systemhelpers.h"
#include "fakes/fakeautostart.h"
#include "fakes/fakecommandrunner.h"
#include "fakes/fakeenvironment.h"

#ifdef Q_OS_LINUX
#include "platform/linux/linuxcommandrunner.h"
#include "platform/linux/linuxenvironment.h"
#endif

#include <QCoreApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

const QString fourLines = QStringLiteral("a\r\n\r\n  \r\nb\r\n");

TEST(SystemHelpers, LinesDropBlankOnesAndKeepTheRestUnchanged) {
    FakeCommandRunner runner;
    runner.scriptConsole("listing", fourLines);
    EXPECT_EQ(getCommandInfos(runner, "listing"), QStringList({"a", "b"}));
    EXPECT_EQ(getCommandInfosText(runner, "listing"), "a\n\n  \nb\n");
    ASSERT_EQ(runner.calls().size(), 2);
    EXPECT_EQ(runner.calls()[0].way, FakeCommandRunner::Way::Console);

    EXPECT_EQ(consoleLines("  x  \ry\u2028z\x0c\n\t\n"), QStringList({"  x  ", "y", "z"}));
    EXPECT_EQ(consoleText("p\r\rq\r\n"), "pq\n");
    EXPECT_EQ(getCommandInfos(runner, "prints nothing"), QStringList());
}

TEST(SystemHelpers, EnvironmentNameWithOrWithoutPercentSigns) {
    FakeEnvironment env;
    env.set("SystemRoot", " C:\\Windows \n");
    EXPECT_EQ(getEnvironmentVariable(env, "SystemRoot"), "C:\\Windows");
    EXPECT_EQ(getEnvironmentVariable(env, "%SystemRoot%"), "C:\\Windows");
    EXPECT_EQ(env.asked(), QStringList({"SystemRoot", "SystemRoot"}));
    EXPECT_EQ(getEnvironmentVariable(env, "NOT_SET"), "%NOT_SET%");
    // Not a %NAME% form: echoed as written, nothing looked up.
    EXPECT_EQ(getEnvironmentVariable(env, "%SystemRoot"), "%SystemRoot");
    EXPECT_EQ(getEnvironmentVariable(env, "%A%B%"), "%A%B%");
    EXPECT_EQ(env.asked().size(), 3);
}

TEST(SystemHelpers, TagValue) {
    EXPECT_EQ(getTagValue("否"), 0);
    EXPECT_EQ(getTagValue("是"), 1);
    EXPECT_EQ(getTagValue("专用", "专用"), 0);
    EXPECT_EQ(getTagValue("否 "), 1);
    EXPECT_EQ(getTagValue(""), 1);
}

TEST(SystemHelpers, AutostartFollowsTheExecutable) {
    FakeAutostart autostart;
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    EXPECT_EQ(currentExecutablePath(), self);
    EXPECT_FALSE(isAutonRun(autostart));
    EXPECT_TRUE(setAutonRun(autostart));
    EXPECT_EQ(autostart.entries().value("Vellorin"), self);
    EXPECT_TRUE(isAutonRun(autostart));
    EXPECT_FALSE(isAutonRun(autostart, self + ".moved"));
    EXPECT_TRUE(removeAutonRun(autostart));
    EXPECT_FALSE(isAutonRun(autostart));
}

#ifdef Q_OS_LINUX
TEST(SystemHelpersOnLinux, RealConsoleAndEnvironment) {
    LinuxCommandRunner runner;
    EXPECT_EQ(getCommandInfos(runner, "printf 'a\\r\\n\\r\\n  \\r\\nb\\r\\n'"),
              QStringList({"a", "b"}));
    EXPECT_EQ(getCommandInfosText(runner, "printf 'a\\r\\n\\r\\n  \\r\\nb\\r\\n'"), "a\n\n  \nb\n");
    EXPECT_EQ(getCommandInfos(runner, "echo 'x y' 1>&2; exit 4"), QStringList({"x y"}));

    qputenv("VELLORIN_HELPER_DIR", "/opt/vellorin");
    LinuxEnvironment env;
    EXPECT_EQ(getEnvironmentVariable(env, "VELLORIN_HELPER_DIR"), "/opt/vellorin");
    EXPECT_EQ(getEnvironmentVariable(env, "%VELLORIN_HELPER_DIR%"), "/opt/vellorin");
    qunsetenv("VELLORIN_HELPER_DIR");
    EXPECT_EQ(getEnvironmentVariable(env, "VELLORIN_HELPER_DIR"), "%VELLORIN_HELPER_DIR%");
}
#endif

} // namespace
