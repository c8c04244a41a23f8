#include "platform/platform.h"

#include "platform/curlmailer.h"
#include "platform/guisession.h"

#include "platform/windows/cmdenvironment.h"
#include "platform/windows/dpapisecrets.h"
#include "platform/windows/win32registry.h"
#include "platform/windows/winautostart.h"
#include "platform/windows/wincommandrunner.h"
#include "platform/windows/windisplay.h"
#include "platform/windows/windrives.h"
#include "platform/windows/winfiletypes.h"
#include "platform/windows/winhotkey.h"
#include "platform/windows/wininput.h"
#include "platform/windows/winlauncher.h"
#include "platform/windows/winlinks.h"
#include "platform/windows/winnetwork.h"
#include "platform/windows/winprocesses.h"
#include "platform/windows/winservices.h"
#include "platform/windows/winsession.h"
#include "platform/windows/winsound.h"
#include "platform/windows/winspeech.h"
#include "platform/windows/winwaketimer.h"
#include "platform/windows/winwindows.h"

// Here, where every concern's class is complete.
Platform::Platform() = default;
Platform::~Platform() = default;

std::unique_ptr<Platform> Platform::create() {
    // Holds no state; one for the whole program.
    static Win32Registry registry;
    auto p = std::make_unique<Platform>();
    auto runner = std::make_unique<WinCommandRunner>();
    p->sound = std::make_unique<WinSound>(*runner);
    p->display = std::make_unique<WinDisplay>(*runner);
    p->session = std::make_unique<WinSession>(*runner);
    p->linkOpener = std::make_unique<WinLinks>();
    p->processes = std::make_unique<WinProcesses>(*runner, win32ProcessPath);
    p->network = std::make_unique<WinNetwork>(*runner);
    p->serviceControl = std::make_unique<WinServices>(*runner);
    p->environment = std::make_unique<CmdEnvironment>(*runner);
    p->autostart = std::make_unique<WindowsAutostart>(registry);
    p->hotkey = std::make_unique<WinHotkey>();
    p->keyboard = std::make_unique<WinKeyboard>(*runner);
    p->mouse = std::make_unique<WinMouse>(*runner, winMouseInput());
    p->secrets = std::make_unique<DpapiSecrets>();
    p->mailer = std::make_unique<CurlMailer>();
    p->speech = std::make_unique<WinSpeech>(*runner);
    p->drives = std::make_unique<WinDrives>(*runner, queryWinDrives);
    p->fileTypes = std::make_unique<WinFileTypes>(registry, *p->environment);
    p->launcher = std::make_unique<WinLauncher>(*runner);
    p->windows = std::make_unique<WinWindows>(*runner);
    p->screenshots = std::make_unique<WinScreenGrabber>(*runner);
    p->wakeTimer = std::make_unique<WinWakeTimer>();
    p->runner = std::move(runner);
    return p;
}

void chooseGuiBackend() {}
