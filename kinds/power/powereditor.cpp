#include "kinds/power/powereditor.h"

#include "kinds/frame/editorregistry.h"

#include "core/catalogue.h"
#include "core/diag.h"
#include "kinds/power/poweractions.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString STR_SOUND_DONE =
    QStringLiteral("命令已执行，可通过系统@2通知栏@2查看@1声音图标@1是否正确！");

} // namespace

const EditorTexts &powerTexts() {
    static const EditorTexts family(
        "power",
        {
            {kinds::Mute, QStringLiteral("系统静音"),
             QStringLiteral(
                 "    即<font "
                 "color=red>禁用</"
                 "font>系统声音。禁音后可在等任务栏通知区喇叭图标上恢复，将声音设置为 <font "
                 "color=red>0</font> 也可实现禁音效果。\n")},
            {kinds::Unmute, QString(),
             QStringLiteral(
                 "    即<font "
                 "color=red>恢复</"
                 "font>系统声音。恢复到禁音前的音量，若想恢复为其他音量，可选用<font "
                 "color=red>设置音量</font>任务，该任务甚至能将区别控制左、右声道的音量。\n")},
            {kinds::ScreenSaver, QStringLiteral("启动屏幕保护程序"),
             QStringLiteral(
                 "    即执行系统当前设定的<font "
                 "color=red>屏幕保护程序</font>，若系统未启用屏幕保护程序，会导致调用失败！<font "
                 "color=red>注意</font>要退出屏幕保护可能需要<font "
                 "color=blue>用户密码</font>！\n\n    "
                 "启用系统屏幕保护的步骤：<font color=#0000ff >桌面右键</font> -> <font "
                 "color=#0000ff "
                 ">个性化</font> -> <font color=#0000ff >锁屏界面</font> -> <font color=#0000ff "
                 ">屏幕保护程序</font> -> <font color=#0000ff >选择屏幕保护程序</font> -> 确定\n\n "
                 "   "
                 "因系统版本不同，可能操作步骤会有些许差异。")},
            {kinds::MonitorOff, QString(),
             QStringLiteral(
                 "    关闭显示器后，屏幕会变<font color=red >黑屏</font>，这时可用<font "
                 "color=#0000ff >键盘</font>唤醒电脑（有时出现唤醒困难情况，可多尝试用 <font "
                 "color=#ff0000 >ESC</font> 键）。\n\n    <font color=#ff0000 "
                 ">注意</font>唤醒时可能需要输入<font color=#8000ff >用户密码</font>。\n")},
            {kinds::Lock, QString(),
             QStringLiteral(
                 "    锁定系统会进入<font color=red >登录界面</font>，需要<font color=#0000ff "
                 ">用户密码</font>后才能解锁（若有），类似手机的锁屏功能。\n")},
            {kinds::LogOff, QString(),
             QStringLiteral(
                 "    <font color=red >强制注销</font>当前用户，重新进入到<font color=#0000ff "
                 ">登录界面</font>。注意当前打开的所有程序会<font color=#ff0000 "
                 ">强制关闭</font>，注意保存工作。\n\n    "
                 "本功能会造成程序关闭，因此不提供测试！\n")},
            {kinds::Restart, QStringLiteral("重启系统"),
             QStringLiteral(
                 "    <font color=red >强制重新启动</font>电脑，注意当前打开的所有程序会<font "
                 "color=#ff0000 "
                 ">强制关闭</font>，注意保存工作。\n\n    本功能会造成程序关闭，因此不提供测试！")},
            {kinds::ShutDown, QStringLiteral("关闭系统"),
             QStringLiteral(
                 "    <font color=red >强制关闭电脑</font>，注意当前打开的所有程序会<font "
                 "color=#ff0000 "
                 ">强制关闭</font>，注意保存工作。\n\n    本功能会造成程序关闭，因此不提供测试！")},
            {kinds::Standby, QStringLiteral("系统待机"),
             QStringLiteral(
                 "    将系统强制进入<font  bold=1 color=#FF0000 "
                 ">待机状态</"
                 "font>，待机模式时系统会停止工作，屏幕会被关闭，电能消耗较低。使用<font "
                 "color=#0000ff >键盘</font>或<font color=#0000ff >鼠标</font>可解除待机状态。")},
            {kinds::Hibernate, QStringLiteral("系统休眠"),
             QStringLiteral(
                 "    强制将系统<font  bold=1 color=#ff0000 >休眠</font>，休眠后电脑处于<font "
                 "color=#0000ff "
                 ">关机状态</"
                 "font>"
                 "，需要按电源键恢复，能快速恢复到休眠前的工作状态。注意：恢复时可能需要用户登录密"
                 "码。\n\n  "
                 "  注意使用此命令需要系统<font color=#0000ff "
                 ">开启休眠</"
                 "font>功能，大部分系统休眠功能为关闭状态，需要手动开启中：在命令行窗口输入“<font "
                 "color=#ff0000 >powercfg -hibernate "
                 "on</font>”命令开启，前置条件是硬盘有足够的空间存放内存中的数据。")},
            {kinds::MicrophoneOff, QStringLiteral("禁用话筒设备"),
             QStringLiteral("    关闭系统<font color=#FF0000 "
                            ">话筒输入</font>，关闭后系统将无法采集到话筒传输的数据。")},
            {kinds::MicrophoneOn, QStringLiteral("恢复话筒设备"),
             QStringLiteral("    恢复系统<font color=#FF0000 "
                            ">话筒输入</font>，恢复后系统可继续采集到话筒传输的数据。")},
        });
    return family;
}

standardSetup::standardSetup(const KindEditorContext &context) : KindEditorFrame(context) {
    Options options;
    options.settingsTitle = QStringLiteral("任务命令测试");
    options.nameSection = false;
    options.buttonTips = false;
    buildFrame(options);
}

QPushButton *standardSetup::addTest(const QString &label, const QString &icon, int width,
                                    const QString &tip, void (standardSetup::*operation)()) {
    QPushButton *button = makeTestButton(label, icon, width, tip);
    if (operation)
        connect(button, &QPushButton::clicked, this, [this, operation] { (this->*operation)(); });
    else
        button->setEnabled(false);
    m_row->addWidget(button);
    m_testButtons.append(button);
    return button;
}

void standardSetup::buildSettings(QVBoxLayout *layout) {
    m_row = new QHBoxLayout;
    m_row->addStretch(1);
    const int k = kind();
    const EditorTexts &family = powerTexts();
    // Both directions of a switch are tested from either kind.
    if (k == kinds::Mute || k == kinds::Unmute) {
        addTest(family.title(kinds::Mute), family.icon(kinds::Mute), 120,
                QStringLiteral("模拟@2系统静音@2@1测试@1"), &standardSetup::systemMute);
        addTest(family.title(kinds::Unmute), family.icon(kinds::Unmute), 120,
                QStringLiteral("模拟@2恢复声音@2@1测试@1"), &standardSetup::Audiorecovery);
    } else if (k == kinds::MicrophoneOff || k == kinds::MicrophoneOn) {
        addTest(family.title(kinds::MicrophoneOff), family.icon(kinds::MicrophoneOff), 140,
                QStringLiteral("模拟@2禁用话筒@2@1测试@1"), &standardSetup::phoneDisable);
        addTest(family.title(kinds::MicrophoneOn), family.icon(kinds::MicrophoneOn), 140,
                QStringLiteral("模拟@2恢复话筒@2@1测试@1"), &standardSetup::phoneEnable);
    } else if (k == kinds::ScreenSaver || k == kinds::MonitorOff || k == kinds::Lock ||
               k == kinds::Standby) {
        addTest(kindTitle(), windowIconFile(), 160, STR_TEST_BUTTON_TIP,
                &standardSetup::startScreenProtect);
    } else {
        // Logging off, restarting, shutting down and hibernating would end the program.
        addTest(kindTitle(), windowIconFile(), 120, QString(), nullptr);
    }
    m_row->addStretch(1);
    layout->addLayout(m_row);
}

QStringList standardSetup::kindValues() {
    return QStringList(5, QStringLiteral(""));
}

void standardSetup::report(const QString &what, const QString &error) const {
    if (!error.isEmpty())
        diag::write(QStringLiteral("test %1: %2").arg(what, error));
}

void standardSetup::systemMute() {
    setStatus(QStringLiteral("请稍等，正在@1禁用@1系统声音..."));
    report(QStringLiteral("systemMute"), audioControl(services(), 0).error);
    setStatus(STR_SOUND_DONE);
}

void standardSetup::Audiorecovery() {
    setStatus(QStringLiteral("请稍等，正在@1恢复@1系统声音..."));
    report(QStringLiteral("Audiorecovery"), audioControl(services(), 1).error);
    setStatus(STR_SOUND_DONE);
}

void standardSetup::phoneDisable() {
    report(QStringLiteral("phoneDisable"), controlMicrophone(services(), 0).error);
    setStatus(QStringLiteral("命令已执行，可通尝试使用话筒检测是否禁用成功！"));
}

void standardSetup::phoneEnable() {
    report(QStringLiteral("phoneEnable"), controlMicrophone(services(), 1).error);
    setStatus(QStringLiteral("命令已执行，可通尝试使用话筒检测是否恢复成功！"));
}

void standardSetup::startScreenProtect() {
    switch (kind()) {
    case kinds::ScreenSaver:
        report(QStringLiteral("startScreenSaver"), startScreenSaver(services()).error);
        setStatus(
            QStringLiteral("命令已发出，若系统无反应，可能是系统@1未启用@1@2屏幕保护程序@2！"));
        break;
    case kinds::MonitorOff:
        report(QStringLiteral("closeMonitor"), closeMonitor(services()).error);
        setStatus(QStringLiteral("命令已执行，部分系统可能不支持本功能！"));
        break;
    case kinds::Lock:
        report(QStringLiteral("lockSystem"), lockSystem(services()).error);
        break;
    case kinds::Standby:
        report(QStringLiteral("systemStandby"), systemStandby(services()).error);
        break;
    default:
        break;
    }
}

void addPowerEditors(EditorRegistry &editors) {
    editors.add<standardSetup>(powerTexts());
}
