#pragma once

#include <QList>
#include <QProcess>
#include <QRect>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A window of sway's tree: its process, whether it is native ("xdg_shell") or through XWayland
// ("xwayland"), where it lies and whether it has the focus.
struct SwayWindow {
    qint64 pid = 0;
    QString shell;
    QString name;
    QRect rect;
    bool focused = false;
};

// A headless Wayland desktop of the test's own: sway with XWayland and swaybar as the tray host,
// in a user namespace (sway refuses to run as root), with a private session bus of the same
// namespace's user. ok() is false, with why() set, where sway, Xwayland, dbus-daemon or user
// namespaces are missing.
class SwaySession {
public:
    explicit SwaySession(QSize output = QSize(1600, 1000));
    ~SwaySession();
    SwaySession(const SwaySession &) = delete;
    SwaySession &operator=(const SwaySession &) = delete;

    bool ok() const { return m_why.isEmpty(); }
    QString why() const { return m_why; }
    // XWayland's display, ":N".
    QString display() const { return m_display; }
    QString busAddress() const { return m_busAddress; }
    // What a program of the session has: the Wayland socket, XWayland, the bus, the desktop.
    QProcessEnvironment environment() const;
    // Runs its programs in a namespace like sway's, where they reach the bus as its user.
    QStringList prefix() const;
    // Starts a program of the session; it ends with the session.
    QProcess *start(const QString &program, const QStringList &args,
                    const QProcessEnvironment &env);
    // What the session's programs wrote to stderr, for a failure's message.
    QString programsLog() const;
    // The windows sway shows.
    QList<SwayWindow> windows() const;
    // Runs a program in the session and waits for it; its standard output.
    QByteArray output(const QString &program, const QStringList &args) const;
    // swaymsg with the arguments; its output (JSON for -t queries).
    QByteArray swaymsg(const QStringList &args) const;

private:
    QTemporaryDir m_dir;
    QString m_runtime;
    QString m_display;
    QString m_waylandDisplay;
    QString m_busAddress;
    QString m_why;
    std::unique_ptr<QProcess> m_bus;
    std::unique_ptr<QProcess> m_sway;
    std::vector<std::unique_ptr<QProcess>> m_programs;
};
