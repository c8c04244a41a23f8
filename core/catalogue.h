#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The task kinds: a kind is the number in a task's `type` column. The lists below are indexed
// by kind number.

inline constexpr int INT_TASK_TYPE_COUNT = 51;

// Kind numbers by name, so code that singles out a kind says which one it means.
namespace kinds {
inline constexpr int NetworkOff = 0;
inline constexpr int NetworkOn = 1;
inline constexpr int Mute = 2;
inline constexpr int Unmute = 3;
inline constexpr int Volume = 4;
inline constexpr int ScreenSaver = 5;
inline constexpr int MonitorOff = 6;
inline constexpr int Lock = 7;
inline constexpr int LogOff = 8;
inline constexpr int Restart = 9;
inline constexpr int ShutDown = 10;
inline constexpr int PressKeys = 11;
inline constexpr int Beep = 12;
inline constexpr int OpenFile = 13;
inline constexpr int OpenLink = 14;
inline constexpr int TimedProgram = 15;
inline constexpr int TimedFile = 16;
inline constexpr int KillByName = 17;
inline constexpr int KillByPid = 18;
inline constexpr int KillTreeByName = 19;
inline constexpr int KillTreeByPid = 20;
inline constexpr int ClipboardText = 21;
inline constexpr int ClipboardTextFile = 22;
inline constexpr int ClipboardImage = 23;
inline constexpr int BatchCommands = 24;
inline constexpr int CopyFiles = 25;
inline constexpr int RenameFiles = 26;
inline constexpr int MoveFiles = 27;
inline constexpr int DeleteFiles = 28;
inline constexpr int MessageOk = 29;
inline constexpr int MessageOkCancel = 30;
inline constexpr int MessageYesNoCancel = 31;
inline constexpr int MessageYesNo = 32;
inline constexpr int MessageInput = 33;
inline constexpr int MessageChoice = 34;
inline constexpr int MessageFlow = 35;
inline constexpr int Mouse = 36;
inline constexpr int Standby = 37;
inline constexpr int Hibernate = 38;
inline constexpr int Brightness = 39;
inline constexpr int WindowState = 40;
inline constexpr int WindowTransparency = 41;
inline constexpr int WindowPlace = 42;
inline constexpr int EmptyRecycleBin = 43;
inline constexpr int Print = 44;
inline constexpr int MicrophoneOff = 45;
inline constexpr int MicrophoneOn = 46;
inline constexpr int Speech = 47;
inline constexpr int Screenshot = 48;
inline constexpr int Service = 49;
inline constexpr int Mail = 50;
} // namespace kinds

// Long name: the kind as shown in the kind picker, item tips and logs; default description.
extern const QStringList STRS_TASK_TYPE;
// Short name: default task name and caption in the kind overview.
extern const QStringList STRS_TASK_NAME;
// Icon file in the images folder; several kinds share one.
extern const QStringList STRS_TYPE_ICONS;
// The line the kind overview shows for each kind.
extern const QStringList STRS_TASK_TYPE_NOTE;

// Display rank of each kind (the value at index k is the rank of kind k, rank 0 first).
inline constexpr std::array<int, INT_TASK_TYPE_COUNT> INTS_TASK_TYPE_SORT = {
    1,  2,  3,  4,  5,  9,  12, 13, 14, 17, 18, 34, 0,  19, 21, 27, 28,
    29, 30, 31, 32, 37, 38, 39, 23, 40, 41, 42, 43, 44, 45, 46, 47, 48,
    49, 50, 35, 15, 16, 11, 24, 25, 26, 10, 20, 6,  7,  8,  36, 33, 22,
};

// The window class that collects a kind's values.
enum class KindEditor {
    setupNetword,
    standardSetup,
    standardSetup2,
    setupKey,
    setupFile,
    setupOpenFile,
    setupProcess,
    setupFileOperation,
    setupMessage,
    setupMouse,
    setupWindows,
    setupRecycleBin,
    setupSpeak,
    setupScreenshot,
    setupService,
    setupMail,
};

inline constexpr std::array<KindEditor, INT_TASK_TYPE_COUNT> KIND_EDITORS = [] {
    using E = KindEditor;
    return std::array<KindEditor, INT_TASK_TYPE_COUNT>{
        E::setupNetword,       E::setupNetword,       E::standardSetup,      E::standardSetup,
        E::standardSetup2,     E::standardSetup,      E::standardSetup,      E::standardSetup,
        E::standardSetup,      E::standardSetup,      E::standardSetup,      E::setupKey,
        E::standardSetup2,     E::setupFile,          E::standardSetup2,     E::setupFile,
        E::setupOpenFile,      E::setupProcess,       E::setupProcess,       E::setupProcess,
        E::setupProcess,       E::standardSetup2,     E::setupFile,          E::setupFile,
        E::standardSetup2,     E::setupFileOperation, E::setupFileOperation, E::setupFileOperation,
        E::setupFileOperation, E::setupMessage,       E::setupMessage,       E::setupMessage,
        E::setupMessage,       E::setupMessage,       E::setupMessage,       E::setupMessage,
        E::setupMouse,         E::standardSetup,      E::standardSetup,      E::standardSetup2,
        E::setupWindows,       E::setupWindows,       E::setupWindows,       E::setupRecycleBin,
        E::setupFile,          E::standardSetup,      E::standardSetup,      E::setupSpeak,
        E::setupScreenshot,    E::setupService,       E::setupMail,
    };
}();

// Kind groups that other code tests by number.
inline constexpr int INT_MESSAGE_TYPE_FIRST = 29;
inline constexpr int INT_MESSAGE_TYPE_LAST = 35;

constexpr bool isValidKind(int kind) {
    return kind >= 0 && kind < INT_TASK_TYPE_COUNT;
}
// Kinds whose action value is the answer of a message box.
constexpr bool isMessageKind(int kind) {
    return kind >= INT_MESSAGE_TYPE_FIRST && kind <= INT_MESSAGE_TYPE_LAST;
}
// The sort of message box a message kind shows, or -1 for any other kind.
constexpr int messageSort(int kind) {
    return isMessageKind(kind) ? kind - INT_MESSAGE_TYPE_FIRST : -1;
}
constexpr bool isProcessKind(int kind) {
    return kind >= 17 && kind <= 20;
}
constexpr bool isFileOperationKind(int kind) {
    return kind >= 25 && kind <= 28;
}
constexpr bool isProcessWindowKind(int kind) {
    return kind >= 40 && kind <= 42;
}

// The kinds in the order every list of kinds shows them.
constexpr std::array<int, INT_TASK_TYPE_COUNT> kindsInDisplayOrder() {
    std::array<int, INT_TASK_TYPE_COUNT> order{};
    for (int kind = 0; kind < INT_TASK_TYPE_COUNT; ++kind)
        order[INTS_TASK_TYPE_SORT[kind]] = kind;
    return order;
}

// A stored row may carry any number; these give an empty text or no editor for one that is no
// kind, so callers can show the row instead of failing on it.
QString kindLongName(int kind);
QString kindShortName(int kind);
QString kindIconFile(int kind);
QString kindNote(int kind);
std::optional<KindEditor> kindEditor(int kind);

// Every other picture the windows load from the images folder by name.
extern const QStringList STRS_PROGRAM_IMAGES;
// The kind icons (each once) followed by STRS_PROGRAM_IMAGES: the full content of the images
// folder.
QStringList allImageFiles();
