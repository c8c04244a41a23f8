// The program itself read as a screen reader on a Linux desktop reads it: on the test's own X
// display with a window manager, a private session bus with the accessibility bus launched on
// it, and pyatspi walking the main window (tests/helpers/atspiwalk.py).

#include "app/mainwindow.h"
#include "core/database.h"
#include "core/settings.h"
#include "core/taskstore.h"
#include "support/temphome.h"
#include "support/waitfor.h"
#include "support/xvfbdisplay.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include <signal.h>

namespace {

const QString LAUNCHER = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
const QString PYTHON = QStringLiteral("/usr/bin/python3");
const QString A11Y_BUS = QStringLiteral("org.a11y.Bus");
const QString REGISTRY = QStringLiteral("org.a11y.atspi.Registry");

// Whether the process has ended (a zombie nobody reaps has).
bool ended(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || line.mid(close + 2, 1) == "Z";
}

// A session bus of the test's own, on which nothing is activated, with the accessibility bus
// launched beside it. why() says what is missing where it cannot be had.
class AccessibilityBus {
public:
    explicit AccessibilityBus(const QProcessEnvironment &display) : m_env(display) {
        if (!QFileInfo(LAUNCHER).isExecutable()) {
            m_why = QStringLiteral("at-spi2-core is not installed (no %1)").arg(LAUNCHER);
            return;
        }
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) {
            m_why = QStringLiteral("dbus-daemon is not installed (package dbus)");
            return;
        }
        QProcess probe;
        probe.start(PYTHON, {QStringLiteral("-c"), QStringLiteral("import pyatspi")});
        if (!probe.waitForFinished(WAIT_LIMIT_MS) || probe.exitCode() != 0) {
            m_why = QStringLiteral("pyatspi is missing (packages python3-pyatspi, "
                                   "gir1.2-atspi-2.0)");
            return;
        }
        const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(QStringLiteral("<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                                      "<auth>EXTERNAL</auth><policy context=\"default\">"
                                      "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                      "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                                      "</busconfig>\n")
                           .arg(m_dir.path())
                           .toUtf8()) < 0) {
            m_why = QStringLiteral("the bus settings cannot be written");
            return;
        }
        file.close();
        m_bus.setStandardErrorFile(QProcess::nullDevice());
        m_bus.start(daemon, {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                             QStringLiteral("--print-address=1")});
        if (!m_bus.waitForStarted(WAIT_LIMIT_MS) || !m_bus.waitForReadyRead(WAIT_LIMIT_MS)) {
            m_why = QStringLiteral("dbus-daemon did not start");
            return;
        }
        m_env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                     QString::fromUtf8(m_bus.readLine()).trimmed());
        m_launcher.setProcessEnvironment(m_env);
        m_launcher.setStandardOutputFile(QProcess::nullDevice());
        m_launcher.setStandardErrorFile(QProcess::nullDevice());
        m_launcher.start(LAUNCHER, {QStringLiteral("--launch-immediately")});
        static std::atomic<int> next{0};
        m_name = QStringLiteral("atspi-test-%1").arg(++next);
        QDBusConnection session = QDBusConnection::connectToBus(address(), m_name);
        const bool up = m_launcher.waitForStarted(WAIT_LIMIT_MS) && waitFor([&] {
                            return m_launcher.state() != QProcess::Running ||
                                   session.interface()->isServiceRegistered(A11Y_BUS).value();
                        });
        if (!up || m_launcher.state() != QProcess::Running) {
            m_why = QStringLiteral("at-spi-bus-launcher did not start");
            return;
        }
        QDBusInterface a11y(A11Y_BUS, QStringLiteral("/org/a11y/bus"), A11Y_BUS, session);
        const QDBusReply<QString> a11yAddress = a11y.call(QStringLiteral("GetAddress"));
        if (!a11yAddress.isValid() || a11yAddress.value().isEmpty()) {
            m_why = QStringLiteral("the accessibility bus has no address");
            return;
        }
        m_a11yAddress = a11yAddress.value();
    }

    ~AccessibilityBus() {
        // The registry is started by the accessibility bus, not by the test: it is told apart by
        // its process id and waited for when the buses are gone, which ends it.
        qint64 registry = 0;
        if (!m_a11yAddress.isEmpty()) {
            const QString name = m_name + QStringLiteral("-a11y");
            {
                QDBusConnection a11y = QDBusConnection::connectToBus(m_a11yAddress, name);
                const QDBusReply<uint> pid = a11y.interface()->servicePid(REGISTRY);
                if (pid.isValid())
                    registry = pid.value();
            }
            QDBusConnection::disconnectFromBus(name);
        }
        if (!m_name.isEmpty())
            QDBusConnection::disconnectFromBus(m_name);
        XvfbDisplay::end(&m_launcher);
        XvfbDisplay::end(&m_bus);
        if (registry > 0 && !waitFor([registry] { return ended(registry); }))
            ::kill(static_cast<pid_t>(registry), SIGTERM);
    }

    QString why() const { return m_why; }
    QString address() const { return m_env.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")); }
    // The display's environment with the session bus.
    QProcessEnvironment environment() const { return m_env; }

private:
    QTemporaryDir m_dir;
    QProcessEnvironment m_env;
    QProcess m_bus;
    QProcess m_launcher;
    QString m_name;
    QString m_a11yAddress;
    QString m_why;
};

// The next line the reader prints, parsed; an empty object when none comes.
QJsonObject nextLine(QProcess &reader) {
    if (!waitFor([&] { return reader.canReadLine() || reader.state() == QProcess::NotRunning; }) ||
        !reader.canReadLine())
        return {};
    return QJsonDocument::fromJson(reader.readLine()).object();
}

} // namespace

TEST(ProgramOverAtSpi, EveryControlOfTheMainWindowIsNamedAndANewStatusMessageIsTold) {
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/vellorin");
    ASSERT_TRUE(QFile::exists(program)) << program.toStdString();
    XvfbDisplay xvfb(QSize(1280, 800));
    if (!xvfb.ok())
        GTEST_SKIP() << xvfb.why().toStdString();
    AccessibilityBus bus(xvfb.environment());
    if (!bus.why().isEmpty())
        GTEST_SKIP() << bus.why().toStdString();
    QString why;
    std::unique_ptr<QProcess> wm = xvfb.startWindowManager(&why);
    const auto endWm = qScopeGuard([&] { XvfbDisplay::end(wm.get()); });
    if (!wm)
        GTEST_SKIP() << why.toStdString();

    TempHome home;
    updateDbSetup(setup::Welcome, 0);
    qint64 id = 0;
    // Disabled, so that nothing is armed at the start.
    ASSERT_TRUE(createTask({"备份文档", 0, 25, "复制工作文件夹",
                            QDateTime::currentSecsSinceEpoch() + 86400.0, 0, 1, 0, "", "", "", 0,
                            "c", "p1", "p2", "p3", "o"},
                           &id));
    QTemporaryDir user;
    ASSERT_TRUE(user.isValid());
    QFile::setPermissions(user.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = bus.environment();
    for (const char *var : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
                            "XDG_RUNTIME_DIR", "XDG_STATE_HOME"})
        env.insert(QString::fromLatin1(var), user.path());

    // The reader listens before the program starts, so the program's bridge knows of it.
    QProcess reader;
    reader.setProcessEnvironment(env);
    reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString shown = QStringLiteral("在已启动的任务中，未发现需要取消的任务！");
    reader.start(PYTHON, {QStringLiteral(VELLORIN_ATSPI_WALK), QStringLiteral("--title"),
                          STR_PRODUCT_TITLE, QStringLiteral("--press"), QStringLiteral("停止"),
                          QStringLiteral("--expect"), shown});
    const auto endReader = qScopeGuard([&] { XvfbDisplay::end(&reader); });
    ASSERT_TRUE(reader.waitForStarted(WAIT_LIMIT_MS));
    ASSERT_TRUE(waitFor([&] { return reader.canReadLine(); })) << "the reader did not start";
    ASSERT_EQ(reader.readLine().trimmed(), "ready");

    QProcessEnvironment appEnv = env;
    appEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    appEnv.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    QProcess app;
    app.setProcessEnvironment(appEnv);
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.setStandardOutputFile(QProcess::nullDevice());
    app.start(program, {QStringLiteral("--home"), home.path()});
    ASSERT_TRUE(app.waitForStarted(WAIT_LIMIT_MS));
    const auto endApp = qScopeGuard([&] { XvfbDisplay::end(&app); });
    reader.write(QByteArray::number(app.processId()) + '\n');

    const QJsonArray controls = nextLine(reader).value(QStringLiteral("controls")).toArray();
    ASSERT_FALSE(controls.isEmpty()) << "the main window was not read";
    QHash<QString, QString> byName;
    QStringList faults;
    for (const QJsonValue &value : controls) {
        const QJsonObject c = value.toObject();
        const QString role = c.value(QStringLiteral("role")).toString();
        const QString name = c.value(QStringLiteral("name")).toString().trimmed();
        const QString what = QStringLiteral("%1 \"%2\"").arg(role, name);
        if (name.isEmpty()) {
            faults << QStringLiteral("no name: ") + what;
            continue;
        }
        if (c.value(QStringLiteral("groups")).toArray().contains(name)) {
            faults << QStringLiteral("named by its group: ") + what;
            continue;
        }
        // The text field of a drop-down or a spin box is read as part of it.
        const QString parent = c.value(QStringLiteral("parent")).toString();
        if (parent == QLatin1String("combo box") || parent == QLatin1String("spin button"))
            continue;
        if (byName.contains(name))
            faults << QStringLiteral("same name as %1: ").arg(byName.value(name)) + what;
        byName.insert(name, what);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    // What the window is known to hold is there under its own name.
    for (const auto &[role, name] :
         {std::pair{"push button", "添加"}, std::pair{"push button", "停止"},
          std::pair{"tree", "全部任务"}, std::pair{"text", "状态栏"}})
        EXPECT_EQ(
            byName.value(QString::fromUtf8(name)),
            QStringLiteral("%1 \"%2\"").arg(QString::fromUtf8(role), QString::fromUtf8(name)));

    // "停止" pressed through its action: the status line's new message reaches the reader.
    const QJsonObject told = nextLine(reader);
    ASSERT_TRUE(told.contains(QStringLiteral("told"))) << "the reader ended early";
    const QJsonObject event = told.value(QStringLiteral("told")).toObject();
    EXPECT_EQ(event.value(QStringLiteral("text")).toString(), shown)
        << QJsonDocument(told).toJson().toStdString();
    EXPECT_EQ(event.value(QStringLiteral("event")).toString(),
              QStringLiteral("object:property-change:accessible-description"));
    EXPECT_EQ(event.value(QStringLiteral("by")).toString(), QStringLiteral("text"));
    EXPECT_TRUE(waitFor([&] { return reader.state() == QProcess::NotRunning; }));
    EXPECT_EQ(reader.exitCode(), 0);
}
