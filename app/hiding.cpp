#include "app/hiding.h"

#include "app/mainwindow.h"
#include "widgets/questionbox.h"
#include "app/trayicon.h"
#include "core/database.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "platform/hotkey.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QWidget>

namespace {

const QString STR_HIDE_CHOICES = QStringLiteral(
    "\n【是】永久关闭提示，继续隐藏；\n【否】继续隐藏窗口；\n【取消】放弃本次操作。");

} // namespace

WindowHiding::WindowHiding(QWidget *window, GlobalHotkey *hook, Hooks hooks, QObject *parent)
    : QObject(parent), m_window(window), m_hook(hook), m_hooks(std::move(hooks)) {}

WindowHiding::~WindowHiding() {
    windowClosing();
}

bool WindowHiding::hideMainWindow(bool tray, bool autoHide) {
    if (m_hidden || m_asking || m_closing)
        return false;
    if (tray && !TaskIcon::available()) {
        m_hooks.report(QStringLiteral("当前桌面没有@1系统托盘@1，无法隐藏到托盘图标！"), true);
        return false;
    }
    if (!tray && !m_registered) {
        m_hooks.report(QStringLiteral("@1全局热键@1未能注册，无法完全隐藏主窗口（否则无法恢复）！"),
                       true);
        return false;
    }
    if (!autoHide && !askBeforeHiding(tray))
        return false;
    m_window->hide();
    m_hidden = true;
    if (tray)
        showTaskIcon();
    return true;
}

bool WindowHiding::askBeforeHiding(bool tray) {
    const QString &key = tray ? setup::TipHide1 : setup::TipHide2;
    if (setup::intValue(key) == 0)
        return true;
    const QString title = tray ? QStringLiteral("隐藏到托盘图标") : QStringLiteral("完全隐藏窗口");
    const QString text =
        tray ? QStringLiteral(
                   "主窗口将会被隐藏到托盘图标，点击托盘图标可恢复窗口！是否要永久关闭本提示？")
             : QStringLiteral("主窗口将会被隐藏，需要 %1 热键恢复！是否要永久关闭本提示？")
                   .arg(hotkeyText(m_hotkey));
    m_asking = true;
    const questionbox::Answer answer =
        questionbox::askYesNoCancel(m_window, title, text + STR_HIDE_CHOICES);
    m_asking = false;
    if (answer == questionbox::Answer::Cancel || m_closing)
        return false;
    if (answer == questionbox::Answer::Yes)
        updateDbSetup(key, 0);
    return true;
}

void WindowHiding::showMainWindow() {
    if (m_closing)
        return;
    removeTaskIcon();
    m_hidden = false;
    m_hooks.show();
}

void WindowHiding::onHotkeyRelease() {
    if (m_asking || m_closing)
        return;
    if (!m_hidden)
        hideMainWindow(false);
    else if (!m_icon)
        showMainWindow();
}

bool WindowHiding::registerHotkey(const QString &hotkey, bool tell) {
    m_hotkey = hotkey;
    m_registered = false;
    m_failure.clear();
    if (!m_hook || !m_hook->exists()) {
        m_failure = QStringLiteral("本桌面没有@1全局热键@1功能！");
        if (tell)
            reportHotkeyFailure();
        return false;
    }
    QPointer<WindowHiding> self(this);
    // The hook may call from a thread of its own; the work is done on the GUI thread.
    m_registered = m_hook->registerHotkey(hotkey, [self] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self] {
                if (self)
                    self->onHotkeyRelease();
            },
            Qt::QueuedConnection);
    });
    if (!m_registered) {
        const QString why = m_hook->failureText();
        m_failure = QStringLiteral("@1全局热键注册失败@1：%1").arg(why.isEmpty() ? hotkey : why);
        if (tell)
            reportHotkeyFailure();
    }
    return m_registered;
}

void WindowHiding::reportHotkeyFailure() {
    if (!m_registered && !m_failure.isEmpty())
        m_hooks.report(m_failure, true);
}

void WindowHiding::windowClosing() {
    m_closing = true;
    removeTaskIcon();
    if (m_hook && m_registered)
        m_hook->unregisterHotkey();
    m_registered = false;
}

TaskIcon *WindowHiding::taskIcon() const {
    return m_icon;
}

void WindowHiding::showTaskIcon() {
    if (m_icon)
        return;
    m_icon = new TaskIcon(STR_PRODUCT_NAME, this);
    connect(m_icon, &TaskIcon::showRequested, this, [this] { showMainWindow(); });
    connect(m_icon, &TaskIcon::exitRequested, this, [this] {
        removeTaskIcon();
        if (m_hooks.close)
            m_hooks.close();
    });
    m_icon->show();
}

void WindowHiding::removeTaskIcon() {
    // Deleted later: the icon may be in the middle of emitting the signal that led here.
    if (m_icon) {
        m_icon->hide();
        m_icon->deleteLater();
    }
    m_icon = nullptr;
}
