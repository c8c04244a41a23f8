#include "support/swaysession.h"

#include "support/waitfor.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <functional>

namespace {

const QStringList NAMESPACE{QStringLiteral("unshare"), QStringLiteral("-U"),
                            QStringLiteral("--map-user=1000"), QStringLiteral("--map-group=1000")};

void endProcess(QProcess *p) {
    if (!p || p->state() == QProcess::NotRunning)
        return;
    p->closeWriteChannel();
    p->terminate();
    if (!p->waitForFinished(WAIT_LIMIT_MS))
        p->kill();
    p->waitForFinished(WAIT_LIMIT_MS);
}

void writeFile(const QString &path, const QString &text) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(text.toUtf8());
}

} // namespace

SwaySession::SwaySession(QSize output) {
    for (const char *tool : {"sway", "swaymsg", "Xwayland", "unshare", "dbus-daemon"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            m_why = QStringLiteral("%1 is not installed (packages sway, xwayland, dbus)")
                        .arg(QLatin1String(tool));
            return;
        }
    QProcess probe;
    probe.start(NAMESPACE.first(), NAMESPACE.mid(1) + QStringList{QStringLiteral("true")});
    if (!probe.waitForFinished(WAIT_LIMIT_MS) || probe.exitCode() != 0) {
        m_why = QStringLiteral("user namespaces are not available here: ") +
                QString::fromLocal8Bit(probe.readAllStandardError()).trimmed();
        return;
    }
    m_runtime = m_dir.filePath(QStringLiteral("runtime"));
    QDir().mkpath(m_runtime);
    QFile::setPermissions(m_runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // A session bus that starts no services of the machine: the portal there is the test's.
    const QString busConfig = m_dir.filePath(QStringLiteral("bus.conf"));
    writeFile(busConfig,
              QStringLiteral("<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                             "<auth>EXTERNAL</auth><policy context=\"default\">"
                             "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                             "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                             "</busconfig>\n")
                  .arg(m_dir.path()));
    m_bus = std::make_unique<QProcess>();
    m_bus->start(NAMESPACE.first(),
                 NAMESPACE.mid(1) + QStringList{QStringLiteral("dbus-daemon"),
                                                QStringLiteral("--config-file=") + busConfig,
                                                QStringLiteral("--nofork"),
                                                QStringLiteral("--print-address=1")});
    if (!m_bus->waitForReadyRead(WAIT_LIMIT_MS)) {
        m_why = QStringLiteral("dbus-daemon did not start");
        return;
    }
    m_busAddress = QString::fromUtf8(m_bus->readLine()).trimmed();

    const QString displayFile = m_dir.filePath(QStringLiteral("display"));
    const QString config = m_dir.filePath(QStringLiteral("sway.conf"));
    writeFile(config, QStringLiteral("output HEADLESS-1 resolution %1x%2\n"
                                     "xwayland enable\n"
                                     "bar {\n  tray_output *\n}\n"
                                     "exec sh -c 'echo \"$DISPLAY\" > %3'\n")
                          .arg(output.width())
                          .arg(output.height())
                          .arg(displayFile));

    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    env.insert(QStringLiteral("HOME"), m_dir.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
    env.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    env.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    env.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    m_sway = std::make_unique<QProcess>();
    m_sway->setProcessEnvironment(env);
    m_sway->setStandardOutputFile(m_dir.filePath(QStringLiteral("sway.log")));
    m_sway->setStandardErrorFile(m_dir.filePath(QStringLiteral("sway.log")));
    m_sway->start(NAMESPACE.first(), NAMESPACE.mid(1) + QStringList{QStringLiteral("sway"),
                                                                    QStringLiteral("-c"), config});
    const bool up = waitFor([&] {
        if (m_sway->state() == QProcess::NotRunning)
            return true;
        QFile f(displayFile);
        return f.open(QIODevice::ReadOnly) && f.readAll().trimmed().startsWith(':');
    });
    QFile f(displayFile);
    if (!up || m_sway->state() == QProcess::NotRunning || !f.open(QIODevice::ReadOnly)) {
        QFile log(m_dir.filePath(QStringLiteral("sway.log")));
        log.open(QIODevice::ReadOnly);
        m_why =
            QStringLiteral("sway did not start: ") + QString::fromUtf8(log.readAll().right(400));
        return;
    }
    m_display = QString::fromUtf8(f.readAll()).trimmed();
    for (const QString &name :
         QDir(m_runtime).entryList({QStringLiteral("wayland-*")}, QDir::System))
        if (!name.endsWith(QLatin1String(".lock")))
            m_waylandDisplay = name;
    if (m_waylandDisplay.isEmpty())
        m_why = QStringLiteral("sway made no Wayland socket");
}

SwaySession::~SwaySession() {
    for (auto it = m_programs.rbegin(); it != m_programs.rend(); ++it)
        endProcess(it->get());
    endProcess(m_sway.get());
    endProcess(m_bus.get());
}

QProcessEnvironment SwaySession::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), m_waylandDisplay);
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("sway"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return env;
}

QStringList SwaySession::prefix() const {
    return NAMESPACE;
}

QProcess *SwaySession::start(const QString &program, const QStringList &args,
                             const QProcessEnvironment &env) {
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env);
    p->setStandardErrorFile(m_dir.filePath(QStringLiteral("programs.log")), QIODevice::Append);
    p->start(NAMESPACE.first(), NAMESPACE.mid(1) + QStringList{program} + args);
    m_programs.push_back(std::move(p));
    return m_programs.back().get();
}

QByteArray SwaySession::swaymsg(const QStringList &args) const {
    QProcess p;
    QProcessEnvironment env = environment();
    p.setProcessEnvironment(env);
    const QStringList sockets =
        QDir(m_runtime).entryList({QStringLiteral("sway-ipc.*")}, QDir::System);
    p.start(NAMESPACE.first(), NAMESPACE.mid(1) +
                                   QStringList{QStringLiteral("swaymsg"), QStringLiteral("-s"),
                                               QDir(m_runtime).filePath(sockets.value(0))} +
                                   args);
    p.waitForFinished(WAIT_LIMIT_MS);
    return p.readAllStandardOutput();
}

QString SwaySession::programsLog() const {
    QFile f(m_dir.filePath(QStringLiteral("programs.log")));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll().right(2000));
}

QList<SwayWindow> SwaySession::windows() const {
    QList<SwayWindow> out;
    std::function<void(const QJsonObject &)> walk = [&](const QJsonObject &n) {
        if (n.contains(QStringLiteral("pid"))) {
            const QJsonObject r = n.value(QStringLiteral("rect")).toObject();
            out.append(
                {n.value(QStringLiteral("pid")).toInteger(),
                 n.value(QStringLiteral("shell")).toString(),
                 n.value(QStringLiteral("name")).toString(),
                 QRect(r.value(QStringLiteral("x")).toInt(), r.value(QStringLiteral("y")).toInt(),
                       r.value(QStringLiteral("width")).toInt(),
                       r.value(QStringLiteral("height")).toInt()),
                 n.value(QStringLiteral("focused")).toBool()});
        }
        for (const char *key : {"nodes", "floating_nodes"})
            for (const QJsonValue &c : n.value(QLatin1String(key)).toArray())
                walk(c.toObject());
    };
    walk(QJsonDocument::fromJson(swaymsg({QStringLiteral("-t"), QStringLiteral("get_tree")}))
             .object());
    return out;
}

QByteArray SwaySession::output(const QString &program, const QStringList &args) const {
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(NAMESPACE.first(), NAMESPACE.mid(1) + QStringList{program} + args);
    p.waitForFinished(WAIT_LIMIT_MS);
    return p.readAllStandardOutput();
}
