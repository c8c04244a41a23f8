#pragma once

#include "platform/services.h"

#include <memory>

// Owns the operating-system objects of the side the program was built for.
class Platform {
public:
    // The objects of this side; defined once per side.
    static std::unique_ptr<Platform> create();

    Platform();
    ~Platform();
    Platform(const Platform &) = delete;
    Platform &operator=(const Platform &) = delete;

    // The bundle of this side's objects with the clock and the GUI host of the caller.
    Services services(Clock *clock, GuiHost *host) const;

    std::unique_ptr<CommandRunner> runner;
    std::unique_ptr<SoundControl> sound;
    std::unique_ptr<DisplayControl> display;
    std::unique_ptr<SessionControl> session;
    std::unique_ptr<LinkOpener> linkOpener;
    std::unique_ptr<Processes> processes;
    std::unique_ptr<ServiceControl> serviceControl;
    std::unique_ptr<NetworkAdapters> network;
    std::unique_ptr<Drives> drives;
    std::unique_ptr<Autostart> autostart;
    std::unique_ptr<FileTypes> fileTypes;
    std::unique_ptr<SecretProtection> secrets;
    std::unique_ptr<Mailer> mailer;
    std::unique_ptr<Environment> environment;
    std::unique_ptr<GlobalHotkey> hotkey;
    std::unique_ptr<KeyboardControl> keyboard;
    std::unique_ptr<MouseControl> mouse;
    std::unique_ptr<SpeechControl> speech;
    std::unique_ptr<Launcher> launcher;
    std::unique_ptr<WindowControl> windows;
    std::unique_ptr<ScreenGrabber> screenshots;
    std::unique_ptr<WakeTimer> wakeTimer;
};
