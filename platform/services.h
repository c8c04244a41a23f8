#pragma once

class Autostart;
class Clock;
class CommandRunner;
class Desktop;
class Drives;
class Environment;
class FileTypes;
class GlobalHotkey;
class GuiHost;
class NetworkAdapters;
class Processes;
class SecretProtection;
class ServiceControl;

// Everything that reaches outside the program, created once in main() and passed down by
// reference to the scheduler, the dispatcher, the kind actions and the windows. Tests fill it
// with fakes. A concern a side does not provide yet stays null; the code of the kind that needs
// it brings it.
struct Services {
    CommandRunner *runner = nullptr;
    Desktop *desktop = nullptr;
    Processes *processes = nullptr;
    ServiceControl *serviceControl = nullptr;
    NetworkAdapters *network = nullptr;
    Drives *drives = nullptr;
    Autostart *autostart = nullptr;
    FileTypes *fileTypes = nullptr;
    SecretProtection *secrets = nullptr;
    Environment *environment = nullptr;
    GlobalHotkey *hotkey = nullptr;
    Clock *clock = nullptr;
    GuiHost *host = nullptr;
};
