#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class GlobalHotkey;
class QWidget;
class TaskIcon;

// The two ways the main window gets out of the way while its timers go on: behind the tray
// icon, or completely with only the global hotkey to bring it back; the questions asked before,
// and the hotkey itself. Neither way is taken when it would leave the window unreachable: no
// tray without a notification area, no complete hiding without a registered hotkey.
class WindowHiding : public QObject {
public:
    struct Hooks {
        // The window's status line.
        std::function<void(const QString &text, bool blink)> report;
        // Brings the window on screen (the first time with its first size, centred).
        std::function<void()> show;
        // The window's close action.
        std::function<void()> close;
    };

    WindowHiding(QWidget *window, GlobalHotkey *hook, Hooks hooks, QObject *parent = nullptr);
    ~WindowHiding() override;

    // tray: behind the tray icon, otherwise completely. autoHide asks no question (the start
    // with ShowIcon). Returns whether the window was hidden.
    bool hideMainWindow(bool tray = true, bool autoHide = false);
    void showMainWindow();
    // Hidden completely: show again; shown: hide completely; behind the tray icon: nothing.
    void onHotkeyRelease();

    // Registers the hotkey from its stored form in place of the one before; a failure is told
    // in the status line unless tell is false.
    bool registerHotkey(const QString &hotkey, bool tell = true);
    // Tells again why the hotkey is not registered; nothing when it is.
    void reportHotkeyFailure();
    // Before the window goes: the icon is removed and the hotkey let go, so that neither calls
    // into a window that is gone.
    void windowClosing();

    bool isHideWindow() const { return m_hidden; }
    TaskIcon *taskIcon() const;
    QString hotkey() const { return m_hotkey; }
    // Why the last registration failed, with emphasis markers; empty after a success.
    QString failureText() const { return m_failure; }

private:
    // Asks the question of a way of hiding unless its setting is 0; false for cancel.
    bool askBeforeHiding(bool tray);
    void showTaskIcon();
    void removeTaskIcon();

    QWidget *m_window;
    GlobalHotkey *m_hook;
    Hooks m_hooks;
    QPointer<TaskIcon> m_icon;
    QString m_hotkey;
    bool m_registered = false;
    QString m_failure;
    bool m_hidden = false;
    bool m_asking = false;
    bool m_closing = false;
};
