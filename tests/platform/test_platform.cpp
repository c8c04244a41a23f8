#include "platform/autostart.h"
#include "platform/commandrunner.h"
#include "platform/displaycontrol.h"
#include "platform/environment.h"
#include "platform/linkopener.h"
#include "platform/platform.h"
#include "platform/sessioncontrol.h"
#include "platform/soundcontrol.h"

#include <gtest/gtest.h>

namespace {

TEST(Platform, BundleCarriesTheSideObjectsTheClockAndTheHost) {
    const auto platform = Platform::create();
    ASSERT_TRUE(platform);
    auto *clock = reinterpret_cast<Clock *>(0x10);
    auto *host = reinterpret_cast<GuiHost *>(0x20);
    const Services s = platform->services(clock, host);
    EXPECT_EQ(s.clock, clock);
    EXPECT_EQ(s.host, host);
    EXPECT_EQ(s.runner, platform->runner.get());
    EXPECT_EQ(s.environment, platform->environment.get());
    EXPECT_EQ(s.autostart, platform->autostart.get());
    EXPECT_NE(s.runner, nullptr);
    EXPECT_NE(s.environment, nullptr);
    EXPECT_NE(s.autostart, nullptr);
}

// Every kind that reaches the desktop finds its concern on this side.
TEST(Platform, TheSideProvidesEveryDesktopConcern) {
    const auto platform = Platform::create();
    ASSERT_TRUE(platform);
    const Services s = platform->services(nullptr, nullptr);
    EXPECT_NE(s.sound, nullptr);
    EXPECT_NE(s.display, nullptr);
    EXPECT_NE(s.session, nullptr);
    EXPECT_NE(s.linkOpener, nullptr);
    EXPECT_EQ(s.sound, platform->sound.get());
    EXPECT_EQ(s.display, platform->display.get());
    EXPECT_EQ(s.session, platform->session.get());
    EXPECT_EQ(s.linkOpener, platform->linkOpener.get());
}

} // namespace
