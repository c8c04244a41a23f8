#include <QtGlobal>

#ifdef Q_OS_LINUX

#include "platform/linux/desktopentry.h"
#include "platform/linux/linuxautostart.h"
#include "support/scopedenv.h"
#include "platform/linux/linuxenvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Points HOME and XDG_CONFIG_HOME at a temporary folder for one test.
class TempConfig : public ::testing::Test {
protected:
    void SetUp() override {
        env.set("HOME", dir.filePath("home"));
        env.set("XDG_CONFIG_HOME", dir.filePath("config"));
    }
    QString entry() const { return dir.filePath("config/autostart/vellorin.desktop"); }
    QString read(const QString &file) const {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir dir;
    ScopedEnv env;
    LinuxAutostart autostart;
};

TEST(DesktopEntry, ExecArgumentsAreQuotedForLaunchers) {
    using namespace desktopentry;
    EXPECT_EQ(quoteExecArgument("/usr/bin/vellorin"), "/usr/bin/vellorin");
    EXPECT_EQ(quoteExecArgument("/opt/my app/vellorin"), "\"/opt/my app/vellorin\"");
    EXPECT_EQ(quoteExecArgument("/a\"b$c`d\\e"), "\"/a\\\"b\\$c\\`d\\\\e\"");
    EXPECT_EQ(quoteExecArgument("/x%y"), "/x%%y");
    EXPECT_EQ(quoteExecArgument("/x y%"), "\"/x y%%\"");
    EXPECT_EQ(escapeValue("\"/a\\\\b\""), "\"/a\\\\\\\\b\"");
    EXPECT_EQ(splitExec("gedit %U"), QStringList({"gedit"}));
    EXPECT_EQ(splitExec("app --n=%%1 \"a b\""), QStringList({"app", "--n=%1", "a b"}));
    bool ok = true;
    splitExec("\"unclosed", &ok);
    EXPECT_FALSE(ok);
}

TEST(DesktopEntry, AwkwardPathsComeBackFromTheFile) {
    using namespace desktopentry;
    for (const QString path :
         {"/usr/bin/vellorin", "/opt/a b/v", "/o/\"q\"/v", "/o/$(id)/v", "/o/back\\slash/v",
          "/o/100%/v", "/o/tab\there/v", "/o/中文/v", "/o/new\nline/v", " /lead"}) {
        const QString file = "[Desktop Entry]\nExec=" + escapeValue(buildExec({path})) + "\n";
        bool ok = false;
        EXPECT_EQ(splitExec(readGroup(file).value("Exec"), &ok), QStringList({path}))
            << path.toStdString();
        EXPECT_TRUE(ok);
        EXPECT_EQ(file.count('\n'), 2) << "one line: " << path.toStdString();
    }
}

TEST_F(TempConfig, SetReadBackAndRemove) {
    const QString exe = dir.filePath("my apps/vellorin");
    EXPECT_FALSE(autostart.isRegistered("Vellorin", exe));
    ASSERT_TRUE(autostart.setRegistered("Vellorin", exe));
    EXPECT_EQ(LinuxAutostart::entryFile("Vellorin"), entry());
    const QString content = read(entry());
    EXPECT_TRUE(content.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(content.contains("\nType=Application\n"));
    EXPECT_TRUE(content.contains("\nExec=\"" + exe + "\"\n")) << content.toStdString();
    EXPECT_TRUE(autostart.isRegistered("Vellorin", exe));
    EXPECT_FALSE(autostart.isRegistered("Vellorin", dir.filePath("moved/vellorin")));

    ASSERT_TRUE(autostart.removeRegistered("Vellorin"));
    EXPECT_FALSE(QFile::exists(entry()));
    EXPECT_FALSE(autostart.isRegistered("Vellorin", exe));
    EXPECT_TRUE(autostart.removeRegistered("Vellorin"));
}

TEST_F(TempConfig, WithoutXdgConfigHomeTheHomeConfigIsUsed) {
    qunsetenv("XDG_CONFIG_HOME");
    ASSERT_TRUE(autostart.setRegistered("Vellorin", "/usr/bin/vellorin"));
    EXPECT_TRUE(QFile::exists(dir.filePath("home/.config/autostart/vellorin.desktop")));
    EXPECT_FALSE(QFile::exists(entry()));
}

TEST_F(TempConfig, ThePathIsQuotedEvenWhereNothingNeedsIt) {
    const std::pair<const char *, const char *> cases[] = {
        {"/usr/bin/vellorin", "Exec=\"/usr/bin/vellorin\""},
        {"/opt/100%/v", "Exec=\"/opt/100%%/v\""},
        {"/o/$x/v", "Exec=\"/o/\\\\$x/v\""},
    };
    for (const auto &[path, line] : cases) {
        ASSERT_TRUE(autostart.setRegistered("Vellorin", path));
        EXPECT_TRUE(read(entry()).contains(QString("\n") + line + "\n"))
            << read(entry()).toStdString();
        EXPECT_TRUE(autostart.isRegistered("Vellorin", path)) << path;
    }
}

TEST_F(TempConfig, TheDataFolderGoesWithTheProgramAsOneArgument) {
    const QString exe = "/opt/v/vellorin";
    const QStringList args{"--home", dir.filePath("my data/$x \"y\"")};
    ASSERT_TRUE(autostart.setRegistered("Vellorin", exe, args));
    bool ok = false;
    const QString exec = desktopentry::readGroup(read(entry())).value("Exec");
    EXPECT_EQ(desktopentry::splitExec(exec, &ok), QStringList{exe} + args) << exec.toStdString();
    EXPECT_TRUE(ok);
    EXPECT_TRUE(autostart.isRegistered("Vellorin", exe, args));
    EXPECT_FALSE(autostart.isRegistered("Vellorin", exe)) << "an entry for another folder";
    EXPECT_FALSE(autostart.isRegistered("Vellorin", exe, {"--home", "/elsewhere"}));
}

TEST_F(TempConfig, DisabledOrForeignEntriesDoNotCount) {
    QDir().mkpath(QFileInfo(entry()).absolutePath());
    const auto write = [&](const QByteArray &text) {
        QFile f(entry());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    write("[Desktop Entry]\nExec=/usr/bin/vellorin\nHidden=true\n");
    EXPECT_FALSE(autostart.isRegistered("Vellorin", "/usr/bin/vellorin"));
    write("[Desktop Entry]\nExec=/usr/bin/vellorin --minimized\n");
    EXPECT_FALSE(autostart.isRegistered("Vellorin", "/usr/bin/vellorin"));
    write("[Other]\nExec=/usr/bin/vellorin\n");
    EXPECT_FALSE(autostart.isRegistered("Vellorin", "/usr/bin/vellorin"));
    write("# note\n[Desktop Entry]\nExec = /usr/bin/vellorin\r\n");
    EXPECT_TRUE(autostart.isRegistered("Vellorin", "/usr/bin/vellorin"));
    EXPECT_FALSE(autostart.setRegistered("../x", "/usr/bin/vellorin"));
}

TEST(LinuxEnvironment, ReadsTheProgramsEnvironment) {
    qputenv("VELLORIN_TEST_VALUE", "/some/folder");
    LinuxEnvironment env;
    EXPECT_EQ(env.value("VELLORIN_TEST_VALUE"), QStringLiteral("/some/folder"));
    qunsetenv("VELLORIN_TEST_VALUE");
    EXPECT_EQ(env.value("VELLORIN_TEST_VALUE"), std::nullopt);
    EXPECT_EQ(env.value(""), std::nullopt);
}

} // namespace

#endif
