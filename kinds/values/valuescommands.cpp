#include "kinds/values/valuescommands.h"

#include <QStandardPaths>

const QStringList STRS_COMMONLY_COMMAND_NAME = {
    QStringLiteral("打开记事本"),
    QStringLiteral("打开画图程序"),
    QStringLiteral("打开计算器"),
    QStringLiteral("打开字符映射"),
    QStringLiteral("打开磁盘清理"),
    QStringLiteral("打开本地安全策略"),
    QStringLiteral("打开计算机管理"),
    QStringLiteral("打开任务计划程序"),
    QStringLiteral("打开任务管理器"),
    QStringLiteral("打开注册表编辑器"),
    QStringLiteral("打开命令行窗口"),
    QStringLiteral("打开命令行外壳程序"),
    QStringLiteral("打开远程桌面"),
    QStringLiteral("打开系统服务管理器"),
    QStringLiteral("查看系统版本"),
    QStringLiteral("控制面板-主页面"),
    QStringLiteral("管理工具"),
    QStringLiteral("桌面背景"),
    QStringLiteral("键盘属性"),
    QStringLiteral("鼠标属性"),
    QStringLiteral("打印机和扫描仪"),
    QStringLiteral("用户管理器"),
    QStringLiteral("区域、语言、时间管理器"),
    QStringLiteral("internet属性"),
    QStringLiteral("安全和维护"),
    QStringLiteral("日期和时间"),
    QStringLiteral("系统属性"),
    QStringLiteral("程序和功能"),
    QStringLiteral("电源选项"),
    QStringLiteral("设备管理器"),
};

const QStringList STRS_COMMONLY_COMMAND_CODE = {
    QStringLiteral("notepad"),
    QStringLiteral("mspaint"),
    QStringLiteral("calc"),
    QStringLiteral("charmap"),
    QStringLiteral("cleanmgr"),
    QStringLiteral("secpol.msc /s"),
    QStringLiteral("compmgmt.msc /s"),
    QStringLiteral("taskschd.msc /s"),
    QStringLiteral("taskmgr"),
    QStringLiteral("regedit"),
    QStringLiteral("cmd"),
    QStringLiteral("PowerShell"),
    QStringLiteral("mstsc"),
    QStringLiteral("services.msc"),
    QStringLiteral("winver"),
    QStringLiteral("control"),
    QStringLiteral("control admintools"),
    QStringLiteral("control desktop"),
    QStringLiteral("control keyboard"),
    QStringLiteral("control mouse"),
    QStringLiteral("control printers"),
    QStringLiteral("control userpasswords2"),
    QStringLiteral("control intl.cpl"),
    QStringLiteral("control inetcpl.cpl"),
    QStringLiteral("control wscui.cpl"),
    QStringLiteral("control timedate.cpl"),
    QStringLiteral("control sysdm.cpl"),
    QStringLiteral("control appwiz.cpl"),
    QStringLiteral("control powercfg.cpl"),
    QStringLiteral("control hdwwiz.cpl"),
};

namespace {

QStringList cmd(const char *program, std::initializer_list<const char *> arguments = {}) {
    QStringList out{QString::fromLatin1(program)};
    for (const char *a : arguments)
        out.append(QString::fromLatin1(a));
    return out;
}

// A settings panel of the GNOME, KDE, Xfce or MATE settings program.
QList<QStringList> settingsPanel(const char *gnome, std::initializer_list<QStringList> others) {
    QList<QStringList> out{cmd("gnome-control-center", {gnome})};
    out.append(others);
    return out;
}

} // namespace

const QList<DesktopCounterpart> &linuxCounterparts() {
    static const QList<DesktopCounterpart> list = {
        {QStringLiteral("打开文本编辑器"),
         {cmd("gnome-text-editor"), cmd("gedit"), cmd("kwrite"), cmd("kate"), cmd("mousepad"),
          cmd("pluma"), cmd("xed"), cmd("featherpad"), cmd("leafpad")}},
        {QStringLiteral("打开画图程序"),
         {cmd("kolourpaint"), cmd("pinta"), cmd("drawing"), cmd("mtpaint"), cmd("gimp")}},
        {QStringLiteral("打开计算器"),
         {cmd("gnome-calculator"), cmd("kcalc"), cmd("mate-calc"), cmd("galculator"),
          cmd("qalculate-gtk"), cmd("xcalc")}},
        {QStringLiteral("打开字符映射"),
         {cmd("gnome-characters"), cmd("gucharmap"), cmd("kcharselect")}},
        {QStringLiteral("打开磁盘清理"), {cmd("bleachbit")}},
        {QStringLiteral("打开磁盘管理器"), {cmd("gnome-disks"), cmd("partitionmanager")}},
        {QStringLiteral("打开系统监视器"),
         {cmd("gnome-system-monitor"), cmd("plasma-systemmonitor"), cmd("ksysguard"),
          cmd("xfce4-taskmanager"), cmd("mate-system-monitor"), cmd("lxtask")}},
        {QStringLiteral("打开配置编辑器"), {cmd("dconf-editor")}},
        {QStringLiteral("打开终端窗口"),
         {cmd("x-terminal-emulator"), cmd("gnome-terminal"), cmd("konsole"), cmd("xfce4-terminal"),
          cmd("mate-terminal"), cmd("lxterminal"), cmd("xterm")}},
        {QStringLiteral("打开远程桌面"),
         {cmd("remmina"), cmd("krdc"), cmd("vinagre"), cmd("xfreerdp")}},
        {QStringLiteral("系统设置-主页面"),
         {cmd("gnome-control-center"), cmd("systemsettings"), cmd("xfce4-settings-manager"),
          cmd("mate-control-center"), cmd("lxqt-config")}},
        {QStringLiteral("桌面背景"),
         settingsPanel("background", {cmd("xfdesktop-settings"), cmd("nitrogen")})},
        {QStringLiteral("键盘属性"), settingsPanel("keyboard", {cmd("xfce4-keyboard-settings"),
                                                                cmd("mate-keyboard-properties")})},
        {QStringLiteral("鼠标属性"),
         settingsPanel("mouse", {cmd("xfce4-mouse-settings"), cmd("mate-mouse-properties")})},
        {QStringLiteral("打印机和扫描仪"),
         {cmd("system-config-printer"), cmd("gnome-control-center", {"printers"})}},
        {QStringLiteral("用户管理器"), settingsPanel("user-accounts", {cmd("users-admin")})},
        {QStringLiteral("区域、语言管理器"), settingsPanel("region", {})},
        {QStringLiteral("网络连接"),
         {cmd("nm-connection-editor"), cmd("gnome-control-center", {"network"})}},
        {QStringLiteral("日期和时间"), settingsPanel("datetime", {cmd("time-admin")})},
        {QStringLiteral("程序和功能"),
         {cmd("gnome-software"), cmd("plasma-discover"), cmd("synaptic")}},
        {QStringLiteral("电源选项"), settingsPanel("power", {cmd("xfce4-power-manager-settings"),
                                                             cmd("mate-power-preferences")})},
    };
    return list;
}

QList<CommonCommand> linuxCommonCommands(const std::function<bool(const QString &)> &found) {
    QList<CommonCommand> out;
    for (const DesktopCounterpart &entry : linuxCounterparts()) {
        for (const QStringList &candidate : entry.candidates) {
            if (found(candidate.first())) {
                out.append({entry.name, candidate.join(QLatin1Char(' '))});
                break;
            }
        }
    }
    return out;
}

QList<CommonCommand> commonlyCommands() {
#ifdef Q_OS_WIN
    QList<CommonCommand> out;
    for (qsizetype i = 0; i < STRS_COMMONLY_COMMAND_NAME.size(); ++i)
        out.append({STRS_COMMONLY_COMMAND_NAME.at(i), STRS_COMMONLY_COMMAND_CODE.at(i)});
    return out;
#else
    return linuxCommonCommands(
        [](const QString &program) { return !QStandardPaths::findExecutable(program).isEmpty(); });
#endif
}
