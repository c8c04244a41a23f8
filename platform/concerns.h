#pragma once

// Every operating-system concern, listed once as X(Interface, member). `Services`, `Platform`'s
// members and `Platform::services()` are made from this list, and so are the tests' FakeServices
// and the check that each side sets every member. A new concern is one line here, its class set
// in each side's `Platform::create()` (linux/linuxplatform.cpp, windows/winplatform_win32.cpp)
// and its fake in tests/fakes/fakebundle.h.
#define VELLORIN_PLATFORM_CONCERNS(X)                                                              \
    X(CommandRunner, runner)                                                                       \
    X(SoundControl, sound)                                                                         \
    X(DisplayControl, display)                                                                     \
    X(SessionControl, session)                                                                     \
    X(LinkOpener, linkOpener)                                                                      \
    X(Processes, processes)                                                                        \
    X(ServiceControl, serviceControl)                                                              \
    X(NetworkAdapters, network)                                                                    \
    X(Drives, drives)                                                                              \
    X(Autostart, autostart)                                                                        \
    X(FileTypes, fileTypes)                                                                        \
    X(SecretProtection, secrets)                                                                   \
    X(Mailer, mailer)                                                                              \
    X(Environment, environment)                                                                    \
    X(GlobalHotkey, hotkey)                                                                        \
    X(KeyboardControl, keyboard)                                                                   \
    X(MouseControl, mouse)                                                                         \
    X(SpeechControl, speech)                                                                       \
    X(WindowControl, windows)                                                                      \
    X(ScreenGrabber, screenshots)                                                                  \
    X(Launcher, launcher)                                                                          \
    X(WakeTimer, wakeTimer)
