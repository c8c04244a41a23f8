#include "platform/autostart.h"
#include "platform/commandrunner.h"
#include "platform/desktop.h"
#include "platform/environment.h"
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
    EXPECT_EQ(s.runner, platform->runner.get());
    EXPECT_EQ(s.desktop, platform->desktop.get());
    EXPECT_EQ(s.environment, platform->environment.get());
    EXPECT_EQ(s.autostart, platform->autostart.get());
    EXPECT_NE(s.runner, nullptr);
    EXPECT_NE(s.desktop, nullptr);
    EXPECT_NE(s.environment, nullptr);
    EXPECT_NE(s.autostart, nullptr);
}

// A side that lacks an effect says so; it never reports it as done.
TEST(Platform, EffectsASideLacksAreFailures) {
    class Bare : public Desktop {};
    Bare d;
    const ProcessTarget p{"a.exe", ""};
    const QString texts[] = {
        d.setSystemMute(true),
        d.setMicrophoneMute(false),
        d.monitorOff(),
        d.startScreenSaver(),
        d.lockWorkstation(),
        d.standby(),
        d.hibernate(),
        d.setVolume(1, 2),
        d.beep(1, 2),
        d.setBrightness(3),
        d.sendKeys("a"),
        d.moveCursor(CursorMove::OnScreen, 1, 2),
        d.speakText("t", 0, 0),
        d.speakFile("f", 0, 0),
        d.setWindowState(p, WindowState::Hide),
        d.setWindowPlace(p, 1, 2, 3, 4),
        d.setWindowTransparency(p, 9),
        d.emptyRecycleBin("C:"),
        d.printDocument("x"),
        d.saveScreenshot(ShotArea::Region, "", 0, 0, 0, 0),
        d.clipboardFromTextFile("t"),
        d.clipboardFromImageFile("i"),
    };
    for (const QString &t : texts)
        EXPECT_TRUE(t.startsWith("本平台暂不支持")) << t.toStdString();
}

} // namespace
