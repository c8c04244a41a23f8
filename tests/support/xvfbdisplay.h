#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// An X display of the test's own: Xvfb picks a free display number (-displayfd) and keeps its
// state across client disconnections (-noreset). ok() is false, with why() saying so, when
// Xvfb is missing or does not start.
class XvfbDisplay {
public:
    explicit XvfbDisplay(QSize screen = QSize(800, 600));
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay &) = delete;
    XvfbDisplay &operator=(const XvfbDisplay &) = delete;

    bool ok() const { return m_ok; }
    QString why() const { return m_why; }
    // ":N"
    QString display() const { return m_display; }
    // This process's environment with DISPLAY set to the display.
    QProcessEnvironment environment() const;
    // Ends the server (it ends with the object otherwise).
    void stop();

    // Starts a program on the display; null with why set when it does not start.
    std::unique_ptr<QProcess> startClient(const QString &program, const QStringList &arguments,
                                          QString *why) const;
    // The same with an environment of the caller's, which names the display itself.
    static std::unique_ptr<QProcess> startClient(const QString &program,
                                                 const QStringList &arguments,
                                                 const QProcessEnvironment &env, QString *why);
    // Starts openbox with its default settings (a home of its own, not the user's) and returns
    // once it manages the screen: a window mapped before then is never managed. Null with why
    // set when it is missing or does not come up.
    std::unique_ptr<QProcess> startWindowManager(QString *why) const;
    // Ends a process this test started, by its own handle.
    static void end(QProcess *process);

private:
    std::unique_ptr<QProcess> m_server;
    bool m_ok = false;
    QString m_why;
    QString m_display;
    QTemporaryDir m_clientHome;
};
