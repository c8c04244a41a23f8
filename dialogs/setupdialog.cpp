#include "dialogs/setupdialog.h"

#include "core/database.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "kinds/keys/keychooser.h"
#include "widgets/placement.h"
#include "widgets/imageload.h"
#include "widgets/questionbox.h"
#include "widgets/tooltip.h"
#include "widgets/windowicon.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int INT_BUTTON_CHARS = 8;

} // namespace

SetupDialog::SetupDialog(QWidget *mainWindow, SetupLinks links)
    : QDialog(mainWindow), m_links(std::move(links)), m_tipTime(clampTipTime(m_links.tipTime)) {
    setWindowTitle(QStringLiteral("软件设置"));
    const QPixmap icon = loadImage(QStringLiteral("setup.ico"));
    setWindowIcon(icon.isNull() ? programWindowIcon() : QIcon(icon));
    setModal(true);
    auto *top = new QVBoxLayout(this);
    top->setSizeConstraint(QLayout::SetFixedSize);

    auto *tipRow = new QHBoxLayout;
    tipRow->addWidget(new QLabel(QStringLiteral("工具提示显示时间"), this));
    ctrl_tipTime = new QSpinBox(this);
    ctrl_tipTime->setRange(INT_TIP_TIME_MIN, INT_TIP_TIME_MAX);
    ctrl_tipTime->setSingleStep(1);
    ctrl_tipTime->setValue(m_tipTime);
    tipRow->addWidget(ctrl_tipTime);
    tipRow->addWidget(new QLabel(QStringLiteral("秒"), this));
    tipRow->addStretch(1);
    top->addLayout(tipRow);
    bindToolTip(ctrl_tipTime, QStringLiteral("调整@2工具提示@2的@1显示时间@1"), m_tipTime);
    // The dialog's own tips show the time being set, so its effect can be seen at once.
    connect(ctrl_tipTime, &QSpinBox::valueChanged, this, [this](int seconds) {
        m_tipTime = seconds;
        setBoundToolTipSeconds(this, seconds);
    });

    m_openedHotkey = setup::value(setup::HotKey);
    m_hotkey = m_openedHotkey;
    auto *keyRow = new QHBoxLayout;
    ctrl_hotkeyButton = new QToolButton(this);
    const QPixmap keyPicture = loadImage(QStringLiteral("key.png"));
    if (keyPicture.isNull())
        ctrl_hotkeyButton->setText(QStringLiteral("热键"));
    else
        ctrl_hotkeyButton->setIcon(QIcon(keyPicture));
    keyRow->addWidget(ctrl_hotkeyButton);
    ctrl_hotkeyLabel = new QLabel(hotkeyText(m_hotkey), this);
    ctrl_hotkeyLabel->setStyleSheet(QStringLiteral("color: blue;"));
    ctrl_hotkeyLabel->setFrameStyle(QFrame::Box | QFrame::Raised);
    ctrl_hotkeyLabel->setLineWidth(1);
    ctrl_hotkeyLabel->setMidLineWidth(1);
    ctrl_hotkeyLabel->installEventFilter(this);
    keyRow->addWidget(ctrl_hotkeyLabel, 1);
    top->addLayout(keyRow);
    bindToolTip(ctrl_hotkeyButton,
                QStringLiteral("设置主界面@2隐藏@2/@2恢复@2的@1热键@1\n一定要@1记住@1此热键，"
                               "否则隐藏后@2无法恢复@2！"),
                m_tipTime);
    connect(ctrl_hotkeyButton, &QToolButton::clicked, this, &SetupDialog::chooseHotkey);

    ctrl_autostart = new QCheckBox(QStringLiteral("系统开启后自动加载运行本软件"), this);
    m_autostartAtOpening = m_links.autostartRegistered && m_links.autostartRegistered();
    ctrl_autostart->setChecked(m_autostartAtOpening);
    ctrl_autostart->setEnabled(m_links.autostartRegistered && m_links.setAutostart);
    top->addWidget(ctrl_autostart);

    ctrl_showIcon = addBox(QStringLiteral("软件运行后自动隐藏到托盘图标"), setup::ShowIcon,
                           QStringLiteral("@2隐藏主界面@2，在系统中显示@1托盘图标@1\n隐藏到托盘"
                                          "图标时热键无效！\n@1点击@1@2托盘图标@2可恢复主界面！"));
    ctrl_autoRun = addBox(QStringLiteral("软件运行后自动运行未过期任务"), setup::AutoRun,
                          QStringLiteral("软件运行后自动启动未过期任务\n@2禁用@2的任务不会被启动"
                                         "\n启用时在添加主任务后会@1自动启动@1任务"));
    ctrl_showTimer = addBox(QStringLiteral("软件运行后自动显示已启动任务"), setup::ShowTimer,
                            QStringLiteral("软件运行后显示已@1启动任务@1@2面板@2\n主界面已有自动"
                                           "记忆功能，此处无需设置"));
    ctrl_runShowTimer =
        addBox(QStringLiteral("启动任务后自动显示启动任务列表"), setup::RunShowTimer,
               QStringLiteral("启动任务时@1自动显示@1@2启动任务面板@2"));
    ctrl_welcome = addBox(QStringLiteral("软件启动时自动显示欢迎窗口"), setup::Welcome,
                          QStringLiteral("是否启用@2欢迎窗口@2"));
    ctrl_wakeToRun = addBox(QStringLiteral("唤醒计算机执行任务"), setup::WakeToRun,
                            QStringLiteral("计算机@2休眠@2时，到任务时间@1自动唤醒@1计算机执行"
                                           "任务\n未启用时，休眠期间的任务在计算机@2醒来后@2"
                                           "才执行"));
    ctrl_wakeToRun->setEnabled(static_cast<bool>(m_links.wakeUnavailable));
    for (QCheckBox *box : {ctrl_showIcon, ctrl_autoRun, ctrl_showTimer, ctrl_runShowTimer,
                           ctrl_welcome, ctrl_wakeToRun})
        top->addWidget(box);
    ctrl_wakeNote = new QLabel(this);
    ctrl_wakeNote->setWordWrap(true);
    ctrl_wakeNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ctrl_wakeNote->setStyleSheet(QStringLiteral("color: red;"));
    ctrl_wakeNote->hide();
    top->addWidget(ctrl_wakeNote);
    connect(ctrl_wakeToRun, &QCheckBox::toggled, this, [this] { showWakeNote(); });
    showWakeNote();

    auto *hideFrame = new QGroupBox(QStringLiteral("隐藏窗口提示"), this);
    auto *hideRow = new QHBoxLayout(hideFrame);
    ctrl_tipHide1 = addBox(QStringLiteral("隐藏到托盘图标"), setup::TipHide1,
                           QStringLiteral("将主界面隐藏到@2托盘图标@2时是否有@1提示@1"));
    ctrl_tipHide2 = addBox(QStringLiteral("完全隐藏"), setup::TipHide2,
                           QStringLiteral("@2完全隐藏@2主界面时是否有@1提示@1\n若热键不熟悉时建议"
                                          "保留此选项"));
    hideRow->addWidget(ctrl_tipHide1);
    hideRow->addWidget(ctrl_tipHide2);
    top->addWidget(hideFrame);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ctrl_ok = new QPushButton(QStringLiteral("确定"), this);
    ctrl_cancel = new QPushButton(QStringLiteral("取消"), this);
    const int width = fontMetrics().horizontalAdvance(QLatin1Char('0')) * INT_BUTTON_CHARS;
    for (QPushButton *b : {ctrl_ok, ctrl_cancel}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(width);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    top->addLayout(buttons);
    connect(ctrl_ok, &QPushButton::clicked, this, [this] { confirm(); });
    connect(ctrl_cancel, &QPushButton::clicked, this, &QDialog::reject);

    adjustSize();
    placement::centreOn(this, mainWindow);
}

QCheckBox *SetupDialog::addBox(const QString &text, const QString &key, const QString &tip) {
    auto *box = new QCheckBox(text, this);
    box->setChecked(setup::intValue(key) != 0);
    bindToolTip(box, tip, m_tipTime);
    return box;
}

void SetupDialog::showWakeNote() {
    QString why;
    if (ctrl_wakeToRun->isChecked() && m_links.wakeUnavailable)
        why = m_links.wakeUnavailable();
    ctrl_wakeNote->setText(why);
    ctrl_wakeNote->setVisible(!why.isEmpty());
}

bool SetupDialog::eventFilter(QObject *watched, QEvent *event) {
    if (watched == ctrl_hotkeyLabel && event->type() == QEvent::MouseButtonDblClick) {
        chooseHotkey();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void SetupDialog::chooseHotkey() {
    setKeys chooser(this, m_hotkey, 1, m_tipTime);
    chooser.show();
    if (!chooser.isOK())
        return;
    QString text = chooser.key();
    QString shown = chooser.name();
    const std::pair<bool, const char *> modifiers[] = {
        {chooser.shift(), "shift"}, {chooser.alt(), "alt"}, {chooser.ctrl(), "ctrl"}};
    for (const auto &[on, name] : modifiers) {
        if (!on)
            continue;
        const QString word = QString::fromLatin1(name);
        text.prepend(word + QLatin1Char('+'));
        shown.prepend(word.left(1).toUpper() + word.mid(1) + QStringLiteral(" + "));
    }
    m_hotkey = text;
    ctrl_hotkeyLabel->setText(shown);
}

void SetupDialog::warn(const QString &title, const QString &text) {
    questionbox::ask(this, questionbox::Icon::Warning, questionbox::Buttons::Ok, title, text);
}

bool SetupDialog::confirm() {
    const bool hotkeyChanged = m_hotkey != m_openedHotkey && m_links.changeHotkey;
    if (hotkeyChanged) {
        const QString why = m_links.changeHotkey(m_hotkey);
        if (!why.isEmpty()) {
            warn(QStringLiteral("热键设置失败"),
                 QStringLiteral("%1\n原热键 %2 仍然有效，请另选一个热键。")
                     .arg(why, hotkeyText(m_openedHotkey)));
            return false;
        }
    }
    const bool autostart = ctrl_autostart->isChecked();
    if (ctrl_autostart->isEnabled() && (autostart || m_autostartAtOpening) &&
        !m_links.setAutostart(autostart)) {
        // Nothing of this confirmation stays in effect.
        if (hotkeyChanged)
            m_links.changeHotkey(m_openedHotkey);
        warn(QStringLiteral("开机自动运行"),
             autostart ? QStringLiteral("无法写入开机自动运行的设置，本软件不会随系统启动！")
                       : QStringLiteral("无法删除开机自动运行的设置，本软件仍会随系统启动！"));
        return false;
    }

    ctrl_tipTime->interpretText();
    const int tipTime = ctrl_tipTime->value();
    const std::pair<const QString &, QVariant> rows[] = {
        {setup::TipTime, tipTime},
        {setup::Welcome, int(ctrl_welcome->isChecked())},
        {setup::ShowIcon, int(ctrl_showIcon->isChecked())},
        {setup::ShowTimer, int(ctrl_showTimer->isChecked())},
        {setup::AutoRun, int(ctrl_autoRun->isChecked())},
        {setup::RunShowTimer, int(ctrl_runShowTimer->isChecked())},
        {setup::TipHide1, int(ctrl_tipHide1->isChecked())},
        {setup::TipHide2, int(ctrl_tipHide2->isChecked())},
        {setup::HotKey, m_hotkey},
        {setup::WakeToRun, int(ctrl_wakeToRun->isChecked())},
    };
    // A row that cannot be stored does not keep the others from being stored.
    for (const auto &[key, value] : rows)
        updateDbSetup(key, value);
    if (m_links.setWakeToRun)
        m_links.setWakeToRun(ctrl_wakeToRun->isChecked());
    if (m_links.applied)
        m_links.applied(tipTime, m_hotkey, ctrl_autoRun->isChecked());
    accept();
    return true;
}

void openSetup(QWidget *mainWindow, const SetupLinks &links) {
    SetupDialog dialog(mainWindow, links);
    dialog.exec();
}
