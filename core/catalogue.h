#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <string_view>

// The task kinds: a kind is the number in a task's `type` column. KIND_CATALOGUE holds one row
// per kind; every list and lookup below is derived from it.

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

// One kind of the catalogue.
struct CatalogueRow {
    int kind;
    // As shown in the kind picker, item tips and logs; the default description.
    std::u16string_view longName;
    // The default task name and the caption in the kind overview.
    std::u16string_view shortName;
    // A file in the images folder; several kinds share one.
    std::u16string_view icon;
    // Position in every list of kinds, 0 first.
    int rank;
    // The line the kind overview shows.
    std::u16string_view note;
    // The kind group: the name of the folder under kinds/ of the family that serves the kind.
    std::string_view group;
};

// Indexed by kind number; the spellings are the program's own, misspellings included.
inline constexpr std::array<CatalogueRow, INT_TASK_TYPE_COUNT> KIND_CATALOGUE = [] {
    return std::array<CatalogueRow, INT_TASK_TYPE_COUNT>{{
        {kinds::NetworkOff, u"禁用网卡", u"禁用网卡", u"48_netd.ico", 1,
         u"可禁用指定网络链接，实现断网效果", "network"},
        {kinds::NetworkOn, u"启用网卡", u"启用网卡", u"48_nete.ico", 2,
         u"可恢复网络链接，恢复上网功能", "network"},
        {kinds::Mute, u"电脑禁音", u"静音", u"48_mute.ico", 3, u"将电脑静音", "power"},
        {kinds::Unmute, u"恢复声音", u"恢复声音", u"48_voice.ico", 4, u"恢复电脑声音", "power"},
        {kinds::Volume, u"设置音量", u"音量", u"48_volume.ico", 5,
         u"改变电脑音量，可分别左、右声道调整", "values"},
        {kinds::ScreenSaver, u"启用屏保", u"屏保", u"48_screen.ico", 9,
         u"立即启动屏幕保护程序（需系统启用屏保）", "power"},
        {kinds::MonitorOff, u"关闭显示器", u"关闭显示器", u"48_close.ico", 12,
         u"显示器熄屏，可用键盘唤醒（可能需要密码）", "power"},
        {kinds::Lock, u"锁定系统", u"锁定系统", u"48_lock.ico", 13,
         u"显示登录界面（锁屏），需要密码", "power"},
        {kinds::LogOff, u"注销系统", u"注销", u"48_logout.ico", 14,
         u"强制结束当前工作，系统退出到登录界面", "power"},
        {kinds::Restart, u"重启电脑", u"重启", u"48_restart.ico", 17, u"强制重新启动电脑", "power"},
        {kinds::ShutDown, u"强制关机", u"关机", u"48_off.ico", 18, u"强制关机", "power"},
        {kinds::PressKeys, u"按下键盘按键", u"键盘按键", u"48_key.ico", 34,
         u"模拟键盘操作，支持组合按键叠加", "keys"},
        {kinds::Beep, u"播放蜂鸣声", u"蜂鸣声", u"48_beep.ico", 0,
         u"使电脑发出蜂鸣声（可定义频率和时长）", "values"},
        {kinds::OpenFile, u"打开文件", u"打开文件", u"48_open.ico", 19, u"调用默认程序打开指定文件",
         "open"},
        {kinds::OpenLink, u"打开链接", u"打开链接", u"48_link.ico", 21,
         u"调用系统默认浏览器打开链接", "values"},
        {kinds::TimedProgram, u"定时打开、终止程序", u"定时开-关程序", u"48_apply.ico", 27,
         u"运行指定程序，并在指定时间后强制关闭", "open"},
        {kinds::TimedFile, u"定时打开、终止文件", u"定时开-关文件", u"48_opent.ico", 28,
         u"调用默认程序打开文件，并在指定时间后强制关闭", "open"},
        {kinds::KillByName, u"结束进程(名称)", u"结束进程(名称)", u"48_process.ico", 29,
         u"按进程名结束进程（显示当前进程供选择），名称匹配的进程均会被强制关闭，可多选",
         "process"},
        {kinds::KillByPid, u"结束进程(PID)", u"结束进程(PID)", u"48_process.ico", 30,
         u"按进程PID结束进程（显示当前进程供选择），精准强制关闭指定的进程，可多选", "process"},
        {kinds::KillTreeByName, u"结束含子进程(名称)", u"结束含子进程(名称)", u"48_process.ico", 31,
         u"按进程名结束进程，同时强制关闭其调用的子进程，可多选", "process"},
        {kinds::KillTreeByPid, u"结束含子进程(PID)", u"结束含子进程(PID)", u"48_process.ico", 32,
         u"按进程PID结束进程，同时强制关闭其调用的子进程，可多选", "process"},
        {kinds::ClipboardText, u"复制文本内容", u"复制文本", u"48_copy.ico", 37,
         u"复制指定文本，可配合键盘操作将文本粘贴到指定处", "values"},
        {kinds::ClipboardTextFile, u"复制文本文件内容", u"复制文本文件", u"48_copyf.ico", 38,
         u"将指定文本文件内容复制到剪切板中", "open"},
        {kinds::ClipboardImage, u"从文件复制图片", u"复制图片文件", u"48_copyp.ico", 39,
         u"将指定图片复制到剪切板中", "open"},
        {kinds::BatchCommands, u"批量运行命令", u"批量命令", u"48_command.ico", 23,
         u"可批量运行命令行指令，附带常用命令", "values"},
        {kinds::CopyFiles, u"复制文件/目录", u"文件复制", u"48_copyfile.ico", 40,
         u"可复制多个文件/目录到指定位置，可分别指定不同的目标位置", "files"},
        {kinds::RenameFiles, u"文件/目录更名", u"文件更名", u"48_rename.ico", 41,
         u"可修改多个文件/目录的名称", "files"},
        {kinds::MoveFiles, u"移动文件/目录", u"文件移动", u"48_move.ico", 42,
         u"可复移动多个文件/目录到指定位置，可分别指定不同的目标位置", "files"},
        {kinds::DeleteFiles, u"删除文件/目录", u"文件删除", u"48_delete.ico", 43,
         u"可删除多个文件/目录，文件允许在不同位置", "files"},
        {kinds::MessageOk, u"提示信息[确定]", u"确定信息", u"48_message.ico", 44,
         u"普通的确定消息框，仅有【确定】按钮", "message"},
        {kinds::MessageOkCancel, u"提示信息[确定+取消]", u"确定信息", u"48_message.ico", 45,
         u"普通的确定消息框，带【确定】、【取消】按钮，可做分支开关任务", "message"},
        {kinds::MessageYesNoCancel, u"提示信息[是+否+取消]", u"判断信息", u"48_message.ico", 46,
         u"询问消息框，带【是】、【否】、【取消】按钮，可做分支开关任务", "message"},
        {kinds::MessageYesNo, u"判断回答[是+否]", u"判断回答", u"48_message.ico", 47,
         u"询问消息框，带【是】、【否】按钮，可做分支开关任务", "message"},
        {kinds::MessageInput, u"输入回答", u"输入回答", u"48_message.ico", 48,
         u"回答消息框，需要输入正确答案才可算【确定】回答，【取消】按钮可做放弃选择", "message"},
        {kinds::MessageChoice, u"选择回答", u"选择回答", u"48_message.ico", 49,
         u"回答消息框，需要选择正确答案才可算【确定】回答，【取消】按钮可做放弃选择", "message"},
        {kinds::MessageFlow, u"选择流程", u"流程选择", u"48_message.ico", 50,
         u"选择消息框，仅有【选择】按钮，可做分支任务的开关，需要子任务挂接选择", "message"},
        {kinds::Mouse, u"鼠标移动及按键", u"鼠标动作", u"48_mouse.ico", 35,
         u"可模拟鼠标移动、按键动作、滚轮滚动。", "mouse"},
        {kinds::Standby, u"待机模式", u"待机", u"48_standby.ico", 15,
         u"将系统强制进入待机模式，即只给内存供电，其他设备处于停止工作状态", "power"},
        {kinds::Hibernate, u"休眠模式", u"休眠", u"48_sleep.ico", 16,
         u"将系统强制进入休眠模式，需要系统开启休眠功能", "power"},
        {kinds::Brightness, u"笔记本屏幕亮度", u"屏幕亮度", u"48_brightness.ico", 11,
         u"调节笔记本、平板屏幕亮度，台式电脑可能不支持", "values"},
        {kinds::WindowState, u"进程窗口状态调整", u"窗口状态", u"48_status.ico", 24,
         u"改变指定进程的窗口状态，有最小化、最大化、普通尺寸、显示、隐藏、激活等", "procwindow"},
        {kinds::WindowTransparency, u"进程窗口透明度", u"窗口透明度", u"48_trans.ico", 25,
         u"改变指定进程的窗口的透明度，调节范围：0-255，设为0时表示完全透明", "procwindow"},
        {kinds::WindowPlace, u"进程窗口移动", u"窗口移动", u"48_resize.ico", 26,
         u"改变指定进程的窗口的位置和尺寸", "procwindow"},
        {kinds::EmptyRecycleBin, u"清空回收站", u"清空回收站", u"48_emptybin.ico", 10,
         u"清空指定驱动器的回收站，可多选", "recyclebin"},
        {kinds::Print, u"打印文档", u"打印文档", u"48_print.ico", 20,
         u"打印系统支持的文档内容，一般为 Word、Excel、PDF以及图片等文档", "open"},
        {kinds::MicrophoneOff, u"禁用话简", u"禁用话简", u"48_mpdisable.ico", 6, u"禁用系统的话筒",
         "power"},
        {kinds::MicrophoneOn, u"恢复话简", u"恢复话简", u"48_mpenable.ico", 7, u"恢复系统的话筒",
         "power"},
        {kinds::Speech, u"文本播放语音", u"播放语音", u"48_speak.ico", 8,
         u"使用系统自带的 SAPI 功能模拟人声（女性）播放文本内容", "speech"},
        {kinds::Screenshot, u"屏幕截图", u"屏幕截图", u"48_shot.ico", 36,
         u"可全屏或指定区域载图保存到指定位置，也可以复制到剪切板内", "screenshot"},
        {kinds::Service, u"系统服务设置", u"服务设置", u"48_service.ico", 33,
         u"对指定的系统服务进行启动、暂住、停止、重启、继续等操作", "service"},
        {kinds::Mail, u"发送邮件", u"发送邮件", u"48_mail.ico", 22,
         u"收送电子邮件，支持多人发送、抄送、密首富，支持附件", "mail"},
    }};
}();

// The columns as lists indexed by kind.
extern const QStringList STRS_TASK_TYPE;
extern const QStringList STRS_TASK_NAME;
extern const QStringList STRS_TYPE_ICONS;
extern const QStringList STRS_TASK_TYPE_NOTE;

// The value at index k is the display rank of kind k.
inline constexpr std::array<int, INT_TASK_TYPE_COUNT> INTS_TASK_TYPE_SORT = [] {
    std::array<int, INT_TASK_TYPE_COUNT> ranks{};
    for (int kind = 0; kind < INT_TASK_TYPE_COUNT; ++kind)
        ranks[kind] = KIND_CATALOGUE[kind].rank;
    return ranks;
}();

// The message kinds are one run of numbers: a message kind's box sort is its offset in it.
inline constexpr int INT_MESSAGE_TYPE_FIRST = kinds::MessageOk;
inline constexpr int INT_MESSAGE_TYPE_LAST = kinds::MessageFlow;

constexpr bool isValidKind(int kind) {
    return kind >= 0 && kind < INT_TASK_TYPE_COUNT;
}
// The group of a kind, empty for a number that is no kind.
constexpr std::string_view kindGroup(int kind) {
    return isValidKind(kind) ? KIND_CATALOGUE[kind].group : std::string_view();
}
// The kinds of a group in kind order; empty for a name that is no group.
QList<int> kindsOfGroup(std::string_view group);

// Kinds whose action value is the answer of a message box.
constexpr bool isMessageKind(int kind) {
    return kindGroup(kind) == "message";
}
// The sort of message box a message kind shows, or -1 for any other kind.
constexpr int messageSort(int kind) {
    return isMessageKind(kind) ? kind - INT_MESSAGE_TYPE_FIRST : -1;
}
constexpr bool isProcessKind(int kind) {
    return kindGroup(kind) == "process";
}
constexpr bool isFileOperationKind(int kind) {
    return kindGroup(kind) == "files";
}
constexpr bool isProcessWindowKind(int kind) {
    return kindGroup(kind) == "procwindow";
}

// The kinds in the order every list of kinds shows them.
constexpr std::array<int, INT_TASK_TYPE_COUNT> kindsInDisplayOrder() {
    std::array<int, INT_TASK_TYPE_COUNT> order{};
    for (const CatalogueRow &row : KIND_CATALOGUE)
        order[row.rank] = row.kind;
    return order;
}

// A stored row may carry any number; these give an empty text for one that is no kind, so callers
// can show the row instead of failing on it.
QString kindLongName(int kind);
QString kindShortName(int kind);
QString kindIconFile(int kind);
QString kindNote(int kind);

// Every other picture the windows load from the images folder by name.
extern const QStringList STRS_PROGRAM_IMAGES;
// The kind icons (each once) followed by STRS_PROGRAM_IMAGES: the full content of the images
// folder.
QStringList allImageFiles();
