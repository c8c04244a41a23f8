#pragma once

#include <QObject>

#include <memory>
#include <optional>

class QAction;
class QMenu;
class QSystemTrayIcon;

// The tray icon: the program's picture in the notification area with the product name as its
// hover text, the menu "显示主窗口" (also the click on the icon) and "退出程度".
class TaskIcon : public QObject {
    Q_OBJECT
public:
    explicit TaskIcon(const QString &title, QObject *parent = nullptr);
    ~TaskIcon() override;

    // Whether the desktop has a notification area to show the icon in.
    static bool available();

    void show();
    void hide();
    bool isVisible() const;
    QSystemTrayIcon *trayIcon() const { return m_icon; }
    QMenu *menu() const { return m_menu.get(); }
    QAction *showAction() const { return m_show; }
    QAction *exitAction() const { return m_exit; }

signals:
    void showRequested();
    void exitRequested();

private:
    std::unique_ptr<QMenu> m_menu;
    QSystemTrayIcon *m_icon = nullptr;
    QAction *m_show = nullptr;
    QAction *m_exit = nullptr;
};

// Tests stand in for a desktop with or without a notification area while this object lives.
class ScopedTrayAvailability {
public:
    explicit ScopedTrayAvailability(bool available);
    ~ScopedTrayAvailability();
    ScopedTrayAvailability(const ScopedTrayAvailability &) = delete;
    ScopedTrayAvailability &operator=(const ScopedTrayAvailability &) = delete;

private:
    std::optional<bool> m_previous;
};
