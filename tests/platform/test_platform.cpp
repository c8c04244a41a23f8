#include "platform/platform.h"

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
#define VELLORIN_CHECK_LENT(Interface, member)                                                     \
    EXPECT_EQ(s.member, platform->member.get()) << #member;
    VELLORIN_PLATFORM_CONCERNS(VELLORIN_CHECK_LENT)
#undef VELLORIN_CHECK_LENT
}

// The code that uses a concern never checks for null: this side sets every one.
TEST(Platform, TheSideProvidesEveryConcern) {
    const auto platform = Platform::create();
    ASSERT_TRUE(platform);
    const Services s = platform->services(nullptr, nullptr);
#define VELLORIN_CHECK_SET(Interface, member) EXPECT_NE(s.member, nullptr) << #Interface;
    VELLORIN_PLATFORM_CONCERNS(VELLORIN_CHECK_SET)
#undef VELLORIN_CHECK_SET
}

} // namespace
