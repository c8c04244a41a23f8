#pragma once

#include "fakes/fakeautostart.h"
#include "fakes/fakecommandrunner.h"
#include "fakes/fakedisplay.h"
#include "fakes/fakedrives.h"
#include "fakes/fakeenvironment.h"
#include "fakes/fakefiletypes.h"
#include "fakes/fakehotkey.h"
#include "fakes/fakeinput.h"
#include "fakes/fakelauncher.h"
#include "fakes/fakelinkopener.h"
#include "fakes/fakemailer.h"
#include "fakes/fakenetwork.h"
#include "fakes/fakeprocesses.h"
#include "fakes/fakesecrets.h"
#include "fakes/fakeservices.h"
#include "fakes/fakesession.h"
#include "fakes/fakesound.h"
#include "fakes/fakespeech.h"
#include "fakes/fakewaketimer.h"
#include "fakes/fakewindows.h"
#include "platform/services.h"

// The recording fake of each platform concern; a concern without one does not compile here.
template <class Interface> struct FakeFor;
template <> struct FakeFor<CommandRunner> { using Type = FakeCommandRunner; };
template <> struct FakeFor<SoundControl> { using Type = FakeSound; };
template <> struct FakeFor<DisplayControl> { using Type = FakeDisplay; };
template <> struct FakeFor<SessionControl> { using Type = FakeSession; };
template <> struct FakeFor<LinkOpener> { using Type = FakeLinkOpener; };
template <> struct FakeFor<Processes> { using Type = FakeProcesses; };
template <> struct FakeFor<ServiceControl> { using Type = FakeServiceControl; };
template <> struct FakeFor<NetworkAdapters> { using Type = FakeNetwork; };
template <> struct FakeFor<Drives> { using Type = FakeDrives; };
template <> struct FakeFor<Autostart> { using Type = FakeAutostart; };
template <> struct FakeFor<FileTypes> { using Type = FakeFileTypes; };
template <> struct FakeFor<SecretProtection> { using Type = FakeSecrets; };
template <> struct FakeFor<Mailer> { using Type = FakeMailer; };
template <> struct FakeFor<Environment> { using Type = FakeEnvironment; };
template <> struct FakeFor<GlobalHotkey> { using Type = FakeHotkey; };
template <> struct FakeFor<KeyboardControl> { using Type = FakeKeyboard; };
template <> struct FakeFor<MouseControl> { using Type = FakeMouse; };
template <> struct FakeFor<SpeechControl> { using Type = FakeSpeech; };
template <> struct FakeFor<WindowControl> { using Type = FakeWindows; };
template <> struct FakeFor<ScreenGrabber> { using Type = FakeScreenGrabber; };
template <> struct FakeFor<Launcher> { using Type = FakeLauncher; };
template <> struct FakeFor<WakeTimer> { using Type = FakeWakeTimer; };

// One fake for every concern, so that a bundle built from it is never short of one; a test
// reaches a fake by the concern's member name (fakes.sound) and may point a member of the
// bundle elsewhere.
class FakeServices {
public:
    FakeServices() = default;
    FakeServices(const FakeServices &) = delete;
    FakeServices &operator=(const FakeServices &) = delete;

    // The bundle of these fakes with the clock and the GUI host given.
    Services services(Clock *clock = nullptr, GuiHost *host = nullptr) {
        Services s;
#define VELLORIN_LEND_FAKE(Interface, member) s.member = &member;
        VELLORIN_PLATFORM_CONCERNS(VELLORIN_LEND_FAKE)
#undef VELLORIN_LEND_FAKE
        s.clock = clock;
        s.host = host;
        return s;
    }

#define VELLORIN_FAKE_MEMBER(Interface, member) FakeFor<Interface>::Type member;
    VELLORIN_PLATFORM_CONCERNS(VELLORIN_FAKE_MEMBER)
#undef VELLORIN_FAKE_MEMBER
};
