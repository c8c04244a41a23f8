#include "core/catalogue.h"

namespace {

constexpr bool ranksArePermutation() {
    std::array<bool, INT_TASK_TYPE_COUNT> seen{};
    for (int rank : INTS_TASK_TYPE_SORT) {
        if (rank < 0 || rank >= INT_TASK_TYPE_COUNT || seen[rank])
            return false;
        seen[rank] = true;
    }
    return true;
}
static_assert(ranksArePermutation(), "every kind needs its own display rank");

QString entry(const QStringList &list, int kind) {
    return isValidKind(kind) && kind < list.size() ? list.at(kind) : QString();
}

} // namespace

const QStringList STRS_TASK_TYPE = {
    QStringLiteral("禁用网卡"),
    QStringLiteral("启用网卡"),
    QStringLiteral("电脑禁音"),
    QStringLiteral("恢复声音"),
    QStringLiteral("设置音量"),
    QStringLiteral("启用屏保"),
    QStringLiteral("关闭显示器"),
    QStringLiteral("锁定系统"),
    QStringLiteral("注销系统"),
    QStringLiteral("重启电脑"),
    QStringLiteral("强制关机"),
    QStringLiteral("按下键盘按键"),
    QStringLiteral("播放蜂鸣声"),
    QStringLiteral("打开文件"),
    QStringLiteral("打开链接"),
    QStringLiteral("定时打开、终止程序"),
    QStringLiteral("定时打开、终止文件"),
    QStringLiteral("结束进程(名称)"),
    QStringLiteral("结束进程(PID)"),
    QStringLiteral("结束含子进程(名称)"),
    QStringLiteral("结束含子进程(PID)"),
    QStringLiteral("复制文本内容"),
    QStringLiteral("复制文本文件内容"),
    QStringLiteral("从文件复制图片"),
    QStringLiteral("批量运行命令"),
    QStringLiteral("复制文件/目录"),
    QStringLiteral("文件/目录更名"),
    QStringLiteral("移动文件/目录"),
    QStringLiteral("删除文件/目录"),
    QStringLiteral("提示信息[确定]"),
    QStringLiteral("提示信息[确定+取消]"),
    QStringLiteral("提示信息[是+否+取消]"),
    QStringLiteral("判断回答[是+否]"),
    QStringLiteral("输入回答"),
    QStringLiteral("选择回答"),
    QStringLiteral("选择流程"),
    QStringLiteral("鼠标移动及按键"),
    QStringLiteral("待机模式"),
    QStringLiteral("休眠模式"),
    QStringLiteral("笔记本屏幕亮度"),
    QStringLiteral("进程窗口状态调整"),
    QStringLiteral("进程窗口透明度"),
    QStringLiteral("进程窗口移动"),
    QStringLiteral("清空回收站"),
    QStringLiteral("打印文档"),
    QStringLiteral("禁用话简"),
    QStringLiteral("恢复话简"),
    QStringLiteral("文本播放语音"),
    QStringLiteral("屏幕截图"),
    QStringLiteral("系统服务设置"),
    QStringLiteral("发送邮件"),
};

const QStringList STRS_TASK_NAME = {
    QStringLiteral("禁用网卡"),
    QStringLiteral("启用网卡"),
    QStringLiteral("静音"),
    QStringLiteral("恢复声音"),
    QStringLiteral("音量"),
    QStringLiteral("屏保"),
    QStringLiteral("关闭显示器"),
    QStringLiteral("锁定系统"),
    QStringLiteral("注销"),
    QStringLiteral("重启"),
    QStringLiteral("关机"),
    QStringLiteral("键盘按键"),
    QStringLiteral("蜂鸣声"),
    QStringLiteral("打开文件"),
    QStringLiteral("打开链接"),
    QStringLiteral("定时开-关程序"),
    QStringLiteral("定时开-关文件"),
    QStringLiteral("结束进程(名称)"),
    QStringLiteral("结束进程(PID)"),
    QStringLiteral("结束含子进程(名称)"),
    QStringLiteral("结束含子进程(PID)"),
    QStringLiteral("复制文本"),
    QStringLiteral("复制文本文件"),
    QStringLiteral("复制图片文件"),
    QStringLiteral("批量命令"),
    QStringLiteral("文件复制"),
    QStringLiteral("文件更名"),
    QStringLiteral("文件移动"),
    QStringLiteral("文件删除"),
    QStringLiteral("确定信息"),
    QStringLiteral("确定信息"),
    QStringLiteral("判断信息"),
    QStringLiteral("判断回答"),
    QStringLiteral("输入回答"),
    QStringLiteral("选择回答"),
    QStringLiteral("流程选择"),
    QStringLiteral("鼠标动作"),
    QStringLiteral("待机"),
    QStringLiteral("休眠"),
    QStringLiteral("屏幕亮度"),
    QStringLiteral("窗口状态"),
    QStringLiteral("窗口透明度"),
    QStringLiteral("窗口移动"),
    QStringLiteral("清空回收站"),
    QStringLiteral("打印文档"),
    QStringLiteral("禁用话简"),
    QStringLiteral("恢复话简"),
    QStringLiteral("播放语音"),
    QStringLiteral("屏幕截图"),
    QStringLiteral("服务设置"),
    QStringLiteral("发送邮件"),
};

const QStringList STRS_TYPE_ICONS = {
    QStringLiteral("48_netd.ico"),     QStringLiteral("48_nete.ico"),
    QStringLiteral("48_mute.ico"),     QStringLiteral("48_voice.ico"),
    QStringLiteral("48_volume.ico"),   QStringLiteral("48_screen.ico"),
    QStringLiteral("48_close.ico"),    QStringLiteral("48_lock.ico"),
    QStringLiteral("48_logout.ico"),   QStringLiteral("48_restart.ico"),
    QStringLiteral("48_off.ico"),      QStringLiteral("48_key.ico"),
    QStringLiteral("48_beep.ico"),     QStringLiteral("48_open.ico"),
    QStringLiteral("48_link.ico"),     QStringLiteral("48_apply.ico"),
    QStringLiteral("48_opent.ico"),    QStringLiteral("48_process.ico"),
    QStringLiteral("48_process.ico"),  QStringLiteral("48_process.ico"),
    QStringLiteral("48_process.ico"),  QStringLiteral("48_copy.ico"),
    QStringLiteral("48_copyf.ico"),    QStringLiteral("48_copyp.ico"),
    QStringLiteral("48_command.ico"),  QStringLiteral("48_copyfile.ico"),
    QStringLiteral("48_rename.ico"),   QStringLiteral("48_move.ico"),
    QStringLiteral("48_delete.ico"),   QStringLiteral("48_message.ico"),
    QStringLiteral("48_message.ico"),  QStringLiteral("48_message.ico"),
    QStringLiteral("48_message.ico"),  QStringLiteral("48_message.ico"),
    QStringLiteral("48_message.ico"),  QStringLiteral("48_message.ico"),
    QStringLiteral("48_mouse.ico"),    QStringLiteral("48_standby.ico"),
    QStringLiteral("48_sleep.ico"),    QStringLiteral("48_brightness.ico"),
    QStringLiteral("48_status.ico"),   QStringLiteral("48_trans.ico"),
    QStringLiteral("48_resize.ico"),   QStringLiteral("48_emptybin.ico"),
    QStringLiteral("48_print.ico"),    QStringLiteral("48_mpdisable.ico"),
    QStringLiteral("48_mpenable.ico"), QStringLiteral("48_speak.ico"),
    QStringLiteral("48_shot.ico"),     QStringLiteral("48_service.ico"),
    QStringLiteral("48_mail.ico"),
};

const QStringList STRS_TASK_TYPE_NOTE = {
    QStringLiteral("可禁用指定网络链接，实现断网效果"),
    QStringLiteral("可恢复网络链接，恢复上网功能"),
    QStringLiteral("将电脑静音"),
    QStringLiteral("恢复电脑声音"),
    QStringLiteral("改变电脑音量，可分别左、右声道调整"),
    QStringLiteral("立即启动屏幕保护程序（需系统启用屏保）"),
    QStringLiteral("显示器熄屏，可用键盘唤醒（可能需要密码）"),
    QStringLiteral("显示登录界面（锁屏），需要密码"),
    QStringLiteral("强制结束当前工作，系统退出到登录界面"),
    QStringLiteral("强制重新启动电脑"),
    QStringLiteral("强制关机"),
    QStringLiteral("模拟键盘操作，支持组合按键叠加"),
    QStringLiteral("使电脑发出蜂鸣声（可定义频率和时长）"),
    QStringLiteral("调用默认程序打开指定文件"),
    QStringLiteral("调用系统默认浏览器打开链接"),
    QStringLiteral("运行指定程序，并在指定时间后强制关闭"),
    QStringLiteral("调用默认程序打开文件，并在指定时间后强制关闭"),
    QStringLiteral("按进程名结束进程（显示当前进程供选择），名称匹配的进程均会被强制关闭，可多选"),
    QStringLiteral("按进程PID结束进程（显示当前进程供选择），精准强制关闭指定的进程，可多选"),
    QStringLiteral("按进程名结束进程，同时强制关闭其调用的子进程，可多选"),
    QStringLiteral("按进程PID结束进程，同时强制关闭其调用的子进程，可多选"),
    QStringLiteral("复制指定文本，可配合键盘操作将文本粘贴到指定处"),
    QStringLiteral("将指定文本文件内容复制到剪切板中"),
    QStringLiteral("将指定图片复制到剪切板中"),
    QStringLiteral("可批量运行命令行指令，附带常用命令"),
    QStringLiteral("可复制多个文件/目录到指定位置，可分别指定不同的目标位置"),
    QStringLiteral("可修改多个文件/目录的名称"),
    QStringLiteral("可复移动多个文件/目录到指定位置，可分别指定不同的目标位置"),
    QStringLiteral("可删除多个文件/目录，文件允许在不同位置"),
    QStringLiteral("普通的确定消息框，仅有【确定】按钮"),
    QStringLiteral("普通的确定消息框，带【确定】、【取消】按钮，可做分支开关任务"),
    QStringLiteral("询问消息框，带【是】、【否】、【取消】按钮，可做分支开关任务"),
    QStringLiteral("询问消息框，带【是】、【否】按钮，可做分支开关任务"),
    QStringLiteral("回答消息框，需要输入正确答案才可算【确定】回答，【取消】按钮可做放弃选择"),
    QStringLiteral("回答消息框，需要选择正确答案才可算【确定】回答，【取消】按钮可做放弃选择"),
    QStringLiteral("选择消息框，仅有【选择】按钮，可做分支任务的开关，需要子任务挂接选择"),
    QStringLiteral("可模拟鼠标移动、按键动作、滚轮滚动。"),
    QStringLiteral("将系统强制进入待机模式，即只给内存供电，其他设备处于停止工作状态"),
    QStringLiteral("将系统强制进入休眠模式，需要系统开启休眠功能"),
    QStringLiteral("调节笔记本、平板屏幕亮度，台式电脑可能不支持"),
    QStringLiteral("改变指定进程的窗口状态，有最小化、最大化、普通尺寸、显示、隐藏、激活等"),
    QStringLiteral("改变指定进程的窗口的透明度，调节范围：0-255，设为0时表示完全透明"),
    QStringLiteral("改变指定进程的窗口的位置和尺寸"),
    QStringLiteral("清空指定驱动器的回收站，可多选"),
    QStringLiteral("打印系统支持的文档内容，一般为 Word、Excel、PDF以及图片等文档"),
    QStringLiteral("禁用系统的话筒"),
    QStringLiteral("恢复系统的话筒"),
    QStringLiteral("使用系统自带的 SAPI 功能模拟人声（女性）播放文本内容"),
    QStringLiteral("可全屏或指定区域载图保存到指定位置，也可以复制到剪切板内"),
    QStringLiteral("对指定的系统服务进行启动、暂住、停止、重启、继续等操作"),
    QStringLiteral("收送电子邮件，支持多人发送、抄送、密首富，支持附件"),
};

// Grouped by the window that uses them first; names are file names in the images folder.
const QStringList STRS_PROGRAM_IMAGES = {
    // program icon and about window
    QStringLiteral("icon.ico"),
    QStringLiteral("logo.png"),
    // main window toolbar and menus
    QStringLiteral("tree.png"),
    QStringLiteral("create.ico"),
    QStringLiteral("add_sub.png"),
    QStringLiteral("edit.ico"),
    QStringLiteral("delete.png"),
    QStringLiteral("clean.png"),
    QStringLiteral("refresh.png"),
    QStringLiteral("hide.png"),
    QStringLiteral("hide2.png"),
    QStringLiteral("run.png"),
    QStringLiteral("stop.png"),
    QStringLiteral("run_now.png"),
    QStringLiteral("run_cur.png"),
    QStringLiteral("stop_cur.png"),
    QStringLiteral("enable.png"),
    QStringLiteral("disable.png"),
    QStringLiteral("logs.png"),
    QStringLiteral("setup.ico"),
    QStringLiteral("welcome.png"),
    QStringLiteral("help.png"),
    QStringLiteral("about.png"),
    QStringLiteral("timer.png"),
    // task editor and kind editors
    QStringLiteral("cancel.png"),
    QStringLiteral("more.png"),
    QStringLiteral("unknow.png"),
    QStringLiteral("delay.png"),
    QStringLiteral("add.png"),
    QStringLiteral("add_all.png"),
    QStringLiteral("add_connect.png"),
    QStringLiteral("add_break.png"),
    QStringLiteral("add_ena.png"),
    QStringLiteral("add_disa.png"),
    QStringLiteral("edit.png"),
    QStringLiteral("top.png"),
    QStringLiteral("up.png"),
    QStringLiteral("down.png"),
    QStringLiteral("bottom.png"),
    QStringLiteral("wifi.png"),
    QStringLiteral("link.png"),
    QStringLiteral("ctrl.png"),
    QStringLiteral("alt.png"),
    QStringLiteral("shift.png"),
    QStringLiteral("key.png"),
    QStringLiteral("file.png"),
    QStringLiteral("folder.png"),
    QStringLiteral("notPhoto.png"),
    // message box buttons
    QStringLiteral("ok.png"),
    QStringLiteral("yes.png"),
    QStringLiteral("not.png"),
    QStringLiteral("cancel2.png"),
    // log manager
    QStringLiteral("logs.ico"),
    QStringLiteral("pageup.png"),
    QStringLiteral("pagedown.png"),
};

QString kindLongName(int kind) {
    return entry(STRS_TASK_TYPE, kind);
}
QString kindShortName(int kind) {
    return entry(STRS_TASK_NAME, kind);
}
QString kindIconFile(int kind) {
    return entry(STRS_TYPE_ICONS, kind);
}
QString kindNote(int kind) {
    return entry(STRS_TASK_TYPE_NOTE, kind);
}

std::optional<KindEditor> kindEditor(int kind) {
    if (!isValidKind(kind))
        return std::nullopt;
    return KIND_EDITORS[kind];
}

QStringList allImageFiles() {
    QStringList files;
    for (const QString &icon : STRS_TYPE_ICONS) {
        if (!files.contains(icon))
            files << icon;
    }
    files << STRS_PROGRAM_IMAGES;
    return files;
}
