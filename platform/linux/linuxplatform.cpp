#include "platform/platform.h"

#include <QDir>

#include "core/programfolder.h"
#include "platform/curlmailer.h"

#include "platform/linux/linuxautostart.h"
#include "platform/linux/linuxcommandrunner.h"
#include "platform/linux/linuxdisplay.h"
#include "platform/linux/linuxenvironment.h"
#include "platform/linux/linuxfiletypes.h"
#include "platform/linux/linuxlauncher.h"
#include "platform/linux/linuxlinks.h"
#include "platform/linux/linuxnetwork.h"
#include "platform/linux/linuxprocesses.h"
#include "platform/linux/linuxservices.h"
#include "platform/linux/linuxsession.h"
#include "platform/linux/linuxsound.h"
#include "platform/linux/sodiumsecrets.h"
#include "platform/linux/linuxspeech.h"
#include "platform/linux/linuxtrash.h"
#include "platform/linux/linuxwaketimer.h"
#include "platform/linux/portalhotkey.h"
#include "platform/linux/portalscreengrabber.h"
#include "platform/linux/processlimits.h"
#include "platform/linux/qtscreengrabber.h"
#include "platform/linux/waylandinput.h"
#include "platform/linux/waylandsession.h"
#include "platform/linux/x11hotkey.h"
#include "platform/linux/x11windows.h"
#include "platform/linux/xtestinput.h"

// Here, where every concern's class is complete.
Platform::Platform() = default;
Platform::~Platform() = default;

std::unique_ptr<Platform> Platform::create() {
    processlimits::apply();
    auto p = std::make_unique<Platform>();
    p->runner = std::make_unique<LinuxCommandRunner>();
    p->sound = std::make_unique<LinuxSound>(*p->runner);
    p->display = std::make_unique<LinuxDisplay>(*p->runner);
    p->session = std::make_unique<LinuxSession>(*p->runner);
    p->linkOpener = std::make_unique<LinuxLinks>(*p->runner);
    p->processes = std::make_unique<LinuxProcesses>();
    p->network = std::make_unique<LinuxNetwork>(*p->runner);
    p->serviceControl = std::make_unique<LinuxServices>(*p->runner);
    p->environment = std::make_unique<LinuxEnvironment>();
    p->autostart = std::make_unique<LinuxAutostart>();
    p->hotkey = std::make_unique<X11Hotkey>();
    p->keyboard = std::make_unique<XTestKeyboard>();
    p->mouse = std::make_unique<XTestMouse>();
    p->secrets = std::make_unique<SodiumSecrets>(SodiumSecrets::defaultKeyFile());
    p->mailer = std::make_unique<CurlMailer>();
    p->speech = std::make_unique<LinuxSpeech>(*p->runner);
    p->drives = std::make_unique<LinuxTrash>();
    p->fileTypes = std::make_unique<LinuxFileTypes>(*p->runner);
    p->launcher = std::make_unique<LinuxLauncher>(*p->runner);
    p->windows = std::make_unique<X11Windows>(*p->processes);
    p->screenshots = std::make_unique<QtScreenGrabber>();
    p->wakeTimer = std::make_unique<LinuxWakeTimer>();
    // A Wayland desktop lets no program read the screen, grab keys or send events to other
    // programs: those go through the desktop portal, and what XWayland still reaches through X.
    const DisplaySession &session = currentSession();
    if (session.wayland) {
        const QDBusConnection bus = QDBusConnection::sessionBus();
        auto remote = std::make_shared<RemoteDesktop>(
            bus,
            QDir(programfolder::dataFolder()).filePath(QStringLiteral("remote-desktop.grant")));
        p->keyboard = std::make_unique<WaylandKeyboard>(session, remote);
        p->mouse = std::make_unique<WaylandMouse>(session, remote);
        p->hotkey = std::make_unique<PortalHotkey>(bus);
        p->windows = std::make_unique<X11Windows>(*p->processes, nativeWindowsLimit(session));
        p->screenshots = std::make_unique<PortalScreenGrabber>(bus, session);
    }
    return p;
}
