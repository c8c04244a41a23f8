#pragma once

class Autostart;
class Clock;
class CommandRunner;
class DisplayControl;
class Drives;
class Environment;
class FileTypes;
class GlobalHotkey;
class GuiHost;
class KeyboardControl;
class Launcher;
class LinkOpener;
class Mailer;
class MouseControl;
class NetworkAdapters;
class Processes;
class ScreenGrabber;
class SecretProtection;
class ServiceControl;
class SessionControl;
class SoundControl;
class SpeechControl;
class WakeTimer;
class WindowControl;

// Everything that reaches outside the program, created once in main() and passed down by
// reference to the scheduler, the dispatcher, the kind actions and the windows. Tests fill it
// with fakes. A concern a side does not provide yet stays null; the code of the kind that needs
// it brings it.
struct Services {
    CommandRunner *runner = nullptr;
    SoundControl *sound = nullptr;
    DisplayControl *display = nullptr;
    SessionControl *session = nullptr;
    LinkOpener *linkOpener = nullptr;
    Processes *processes = nullptr;
    ServiceControl *serviceControl = nullptr;
    NetworkAdapters *network = nullptr;
    Drives *drives = nullptr;
    Autostart *autostart = nullptr;
    FileTypes *fileTypes = nullptr;
    SecretProtection *secrets = nullptr;
    Mailer *mailer = nullptr;
    Environment *environment = nullptr;
    GlobalHotkey *hotkey = nullptr;
    KeyboardControl *keyboard = nullptr;
    MouseControl *mouse = nullptr;
    SpeechControl *speech = nullptr;
    WindowControl *windows = nullptr;
    ScreenGrabber *screenshots = nullptr;
    Clock *clock = nullptr;
    GuiHost *host = nullptr;
    Launcher *launcher = nullptr;
    WakeTimer *wakeTimer = nullptr;
};
