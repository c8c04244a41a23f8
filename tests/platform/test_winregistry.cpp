#include "fakes/fakeregistry.h"
#include "platform/windows/winautostart.h"
#include "wincmdline.h"

#include <gtest/gtest.h>

namespace {

const QString exe = QStringLiteral("C:\\Program Files\\Vellorin\\vellorin.exe");

TEST(Registry, MissingReadsAsMinusOneAndFailedWritesAreFalse) {
    FakeRegistry reg;
    reg.setValue(RegRoot::ClassesRoot, ".txt", "", "txtfile");
    EXPECT_EQ(getRegKeyValue(reg, ".txt", ""), QVariant("txtfile"));
    EXPECT_EQ(getRegKeyValue(reg, ".txt", "Content Type"), QVariant(-1));
    EXPECT_EQ(getRegKeyValue(reg, ".none", ""), QVariant(-1));

    // Only an existing key is written into.
    EXPECT_FALSE(setRegKeyValue(reg, ".none", "", "x"));
    EXPECT_TRUE(setRegKeyValue(reg, ".txt", "", "other"));
    EXPECT_EQ(getRegKeyValue(reg, ".txt", ""), QVariant("other"));

    reg.denyReads(RegRoot::ClassesRoot);
    EXPECT_EQ(getRegKeyValue(reg, ".txt", ""), QVariant(-1));
}

class WinAutostart : public ::testing::Test {
protected:
    void SetUp() override { reg.addKey(RegRoot::LocalMachine, STR_AUTORUN_KEY); }
    FakeRegistry reg;
    WindowsAutostart autostart{reg};
};

TEST_F(WinAutostart, WritesTheQuotedPathUnderTheMachineRunKey) {
    EXPECT_FALSE(autostart.isRegistered("Vellorin", exe));
    ASSERT_TRUE(autostart.setRegistered("Vellorin", exe));
    const auto v = reg.value(RegRoot::LocalMachine, STR_AUTORUN_KEY, "Vellorin");
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->data.toString(), "\"" + exe + "\"");
    EXPECT_EQ(v->type, RegType::String);
    EXPECT_TRUE(autostart.isRegistered("Vellorin", exe));
    // Moved executable.
    EXPECT_FALSE(autostart.isRegistered("Vellorin", "D:\\other\\vellorin.exe"));
    ASSERT_TRUE(autostart.removeRegistered("Vellorin"));
    EXPECT_FALSE(autostart.isRegistered("Vellorin", exe));
    EXPECT_TRUE(autostart.removeRegistered("Vellorin")) << "removing twice is fine";
}

TEST_F(WinAutostart, TheDataFolderGoesWithTheProgramAsOneArgument) {
    const QStringList args{"--home", "D:\\my data\\"};
    ASSERT_TRUE(autostart.setRegistered("Vellorin", exe, args));
    const QString line =
        reg.value(RegRoot::LocalMachine, STR_AUTORUN_KEY, "Vellorin")->data.toString();
    EXPECT_EQ(line, "\"" + exe + "\" \"--home\" \"D:\\my data\\\\\"");
    EXPECT_EQ(parseWinCommandLine(line), QStringList{exe} + args);
    EXPECT_TRUE(autostart.isRegistered("Vellorin", exe, args));
    EXPECT_FALSE(autostart.isRegistered("Vellorin", exe));
}

TEST_F(WinAutostart, AcceptsTheUnquotedFormOfEarlierVersions) {
    reg.setValue(RegRoot::LocalMachine, STR_AUTORUN_KEY, "Vellorin", exe);
    EXPECT_TRUE(autostart.isRegistered("Vellorin", exe));
    EXPECT_TRUE(autostart.isRegistered("Vellorin", "C:/Program Files/Vellorin/vellorin.exe"));
    reg.setValue(RegRoot::LocalMachine, STR_AUTORUN_KEY, "Vellorin", "\"\"");
    EXPECT_FALSE(autostart.isRegistered("Vellorin", ""));
}

TEST_F(WinAutostart, WithoutAdministratorRightsNothingIsWritten) {
    reg.denyWrites(RegRoot::LocalMachine);
    EXPECT_FALSE(autostart.setRegistered("Vellorin", exe));
    EXPECT_FALSE(autostart.isRegistered("Vellorin", exe));
    EXPECT_FALSE(autostart.removeRegistered("Vellorin"));
}

} // namespace
