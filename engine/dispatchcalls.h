#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

// The typed calls that a task's kind and five stored values decode into: one struct per action
// of the kind families, holding that action's arguments.
namespace action {

struct SetNetworkStatus {
    int state = 0; // 0 off, 1 on
    QString name;
    bool operator==(const SetNetworkStatus &) const = default;
};
struct AudioControl {
    int op = 0; // 0 mute, 1 sound back on
    bool operator==(const AudioControl &) const = default;
};
struct AudioVolume {
    int left = 0; // whole percentages
    int right = 0;
    bool operator==(const AudioVolume &) const = default;
};
struct StartScreenSaver {
    bool operator==(const StartScreenSaver &) const = default;
};
struct CloseMonitor {
    int op = 0; // 0 monitor off
    bool operator==(const CloseMonitor &) const = default;
};
struct LockSystem {
    bool operator==(const LockSystem &) const = default;
};
struct ShutdownPC {
    int op = 0; // 0 shut down, 1 restart, 2 log off
    bool operator==(const ShutdownPC &) const = default;
};
struct PressKey {
    QString expression;
    bool operator==(const PressKey &) const = default;
};
struct PlayBeep {
    int frequency = 0;
    int duration = 0; // milliseconds
    bool operator==(const PlayBeep &) const = default;
};
struct OpenFileRelationApp {
    QString path;
    bool operator==(const OpenFileRelationApp &) const = default;
};
struct OpenWebFromUrl {
    QString link;
    bool operator==(const OpenWebFromUrl &) const = default;
};
struct RunShell {
    qint64 interval = 0; // seconds
    QString commandLine;
    // A program to start on its own (kind 15): commandLine holds it in double quotes, and a side
    // that takes argument lists starts this path as one program without reading it as a line.
    QString programPath;
    bool operator==(const RunShell &) const = default;
};
struct KillProcess {
    QString name;
    QString pid;
    bool withChildren = false;
    bool operator==(const KillProcess &) const = default;
};
struct SetClipboardText {
    QString text;
    bool operator==(const SetClipboardText &) const = default;
};
struct SetClipboardTextfile {
    QString path;
    bool operator==(const SetClipboardTextfile &) const = default;
};
struct SetClipboardImage {
    QString path;
    bool operator==(const SetClipboardImage &) const = default;
};
struct ExecuteCommands {
    QString lines;
    bool operator==(const ExecuteCommands &) const = default;
};
struct CopyFiles {
    QStringList sources;
    QStringList targets;
    bool operator==(const CopyFiles &) const = default;
};
struct RenameFiles {
    QStringList sources;
    QStringList names;
    bool operator==(const RenameFiles &) const = default;
};
struct MoveFiles {
    QStringList sources;
    QStringList targets;
    bool operator==(const MoveFiles &) const = default;
};
struct DeleteFiles {
    QStringList paths;
    bool operator==(const DeleteFiles &) const = default;
};
struct ShowMessage {
    QString title;
    QString message;
    QString picture;
    int buttons = 0; // the message sort, kind - 29
    int timeout = 0;
    QString question;
    QString answer;
    int tries = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ShowMessage &) const = default;
};
struct MouseAction {
    int button = 0;
    int action = 0;
    std::optional<int> x; // both or neither
    std::optional<int> y;
    int mode = 0;
    bool operator==(const MouseAction &) const = default;
};
struct SystemStandby {
    bool operator==(const SystemStandby &) const = default;
};
struct SystemDormancy {
    bool operator==(const SystemDormancy &) const = default;
};
struct MonitorBrightness {
    int level = 0;
    bool operator==(const MonitorBrightness &) const = default;
};
// One process of a window kind: by its name, or by its pid when the name is empty.
struct SetProcessStatue {
    int state = 0;
    QString name;
    QString pid;
    bool operator==(const SetProcessStatue &) const = default;
};
struct SetProcessWindowTrans {
    int transparency = 0;
    QString name;
    QString pid;
    bool operator==(const SetProcessWindowTrans &) const = default;
};
struct SetProcessWindowResize {
    int x = 0;
    int y = 0;
    QString name;
    QString pid;
    int width = 0;
    int height = 0;
    bool operator==(const SetProcessWindowResize &) const = default;
};
struct Emptybin {
    QString drive;
    bool operator==(const Emptybin &) const = default;
};
struct PrintDocument {
    QString path;
    bool operator==(const PrintDocument &) const = default;
};
struct ControlMicrophone {
    int op = 0; // 0 off, 1 on
    bool operator==(const ControlMicrophone &) const = default;
};
// Text mode when text is not empty, else file mode.
struct SpeakText {
    QString text;
    QString file;
    int speed = 0;
    int volume = 0;
    bool operator==(const SpeakText &) const = default;
};
struct ScreenshotImage {
    int mode = 0;
    QString path;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ScreenshotImage &) const = default;
};
struct SetServiceStatus {
    QString name;
    int operation = 0;
    bool operator==(const SetServiceStatus &) const = default;
};
struct SendEmail {
    QString server;
    int port = 0;
    QString user;
    // As stored (protected); the dispatcher turns it back before the action sees it.
    QString code;
    QStringList recipients;
    QString subject;
    QString message;
    QStringList attachments;
    QStringList copies;
    QStringList blindCopies;
    bool operator==(const SendEmail &) const = default;
};

} // namespace action

using ActionCall = std::variant<
    action::SetNetworkStatus, action::AudioControl, action::AudioVolume, action::StartScreenSaver,
    action::CloseMonitor, action::LockSystem, action::ShutdownPC, action::PressKey,
    action::PlayBeep, action::OpenFileRelationApp, action::OpenWebFromUrl, action::RunShell,
    action::KillProcess, action::SetClipboardText, action::SetClipboardTextfile,
    action::SetClipboardImage, action::ExecuteCommands, action::CopyFiles, action::RenameFiles,
    action::MoveFiles, action::DeleteFiles, action::ShowMessage, action::MouseAction,
    action::SystemStandby, action::SystemDormancy, action::MonitorBrightness,
    action::SetProcessStatue, action::SetProcessWindowTrans, action::SetProcessWindowResize,
    action::Emptybin, action::PrintDocument, action::ControlMicrophone, action::SpeakText,
    action::ScreenshotImage, action::SetServiceStatus, action::SendEmail>;

// How the results of a run's calls become the task's action result.
enum class Outcome {
    // The one call's result.
    Single,
    // Value empty; the non-empty error texts joined with line breaks.
    JoinLines,
    // The last call's result.
    Last,
    // Always (empty, empty), whatever the calls returned.
    AlwaysSuccess,
    // Empty error when all succeeded, else "【服务设置】" and the errors joined with ";".
    ServiceJoin,
    // Empty error on success, else "【发送邮件】" and the failure.
    MailPrefix,
};

// A decoded run: the calls of one action, in order.
struct DecodedRun {
    int kind = 0;
    std::vector<ActionCall> calls;
    Outcome outcome = Outcome::Single;
};

// The action's name as written in the code, e.g. "setNetworkStatus".
QString actionName(const ActionCall &call);
// The call with its arguments, for the diagnostic output.
QString describeCall(const ActionCall &call);
