#include "app/singleinstance.h"

#include "app/commandchannel.h"
#include "core/diag.h"
#include "core/helpers.h"
#include "platform/filesystemops.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSysInfo>

namespace {

const QByteArray RAISE = "raise\n";
const QByteArray DONE = "ok\n";

QString canonicalFolder(const QString &folder) {
    const QString real = QFileInfo(folder).canonicalFilePath();
    return real.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : real;
}

QString hashedName(const QString &prefix, const QByteArray &key) {
    return prefix + QString::fromLatin1(
                        QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24));
}

std::filesystem::path lockPath(const QString &folder) {
    return toFsPath(QDir(folder).filePath(QStringLiteral("vellorin.lock")));
}

// Who holds the lock, in the lines other tools read: process id, program, host.
std::string lockNote() {
    return QStringLiteral("%1\n%2\n%3\n")
        .arg(QCoreApplication::applicationPid())
        .arg(QCoreApplication::applicationName(), QSysInfo::machineHostName())
        .toStdString();
}

} // namespace

SingleInstance::SingleInstance(const QString &dataFolder, QObject *parent)
    : QObject(parent), m_folder(canonicalFolder(dataFolder)), m_lock(lockPath(m_folder)) {
    m_names.append(serverName(dataFolder));
    const QString identity = identityName(dataFolder);
    if (!identity.isEmpty())
        m_names.append(identity);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName(const QString &dataFolder) {
    return hashedName(QStringLiteral("vellorin-"), canonicalFolder(dataFolder).toUtf8());
}

QString SingleInstance::identityName(const QString &dataFolder) {
    const std::filesystem::path folder = toFsPath(canonicalFolder(dataFolder));
    const std::string identity = fsops::fileIdentity(folder);
    if (identity.empty())
        return QString();
    return hashedName(QStringLiteral("vellorin-id-"), QByteArray::fromStdString(identity));
}

void SingleInstance::setCommandHandler(
    std::function<CommandAnswer(const CommandRequest &)> handler) {
    m_commands = std::move(handler);
}

bool SingleInstance::claim(int waitMs) {
    m_refusal = Refusal::None;
    // A copy listening on either name keeps the folder: it may run on a folder since replaced at
    // this path, or on this folder under another path. Its socket is never removed.
    switch (probe(waitMs)) {
    case Probe::Answered:
        return refuse(Refusal::Raised);
    case Probe::Silent:
        return refuse(Refusal::NoAnswer);
    case Probe::Nobody:
        break;
    }
    std::error_code error;
    switch (m_lock.tryLock(lockNote(), error)) {
    case fsops::FileLock::Take::Taken:
        break;
    case fsops::FileLock::Take::HeldElsewhere:
        // A copy holds it and may still be starting.
        return refuse(probe(waitMs) == Probe::Answered ? Refusal::Raised : Refusal::NoAnswer);
    case fsops::FileLock::Take::Failed:
        diag::write(
            QStringLiteral("cannot take the start lock %1 (%2); running without it")
                .arg(QDir::toNativeSeparators(QString::fromStdWString(m_lock.path().wstring())),
                     QString::fromLocal8Bit(error.message().c_str())));
        break;
    }
    listen();
    return true;
}

QString SingleInstance::refusalText() const {
    switch (m_refusal) {
    case Refusal::Raised:
        return QStringLiteral("Vellorin 已在使用此数据目录（%1），已请它显示主窗口。")
            .arg(QDir::toNativeSeparators(m_folder));
    case Refusal::NoAnswer:
        return QStringLiteral("另一个 Vellorin 正在使用此数据目录（%1），但它没有应答；"
                              "请结束它后再启动。")
            .arg(QDir::toNativeSeparators(m_folder));
    case Refusal::None:
        break;
    }
    return QString();
}

bool SingleInstance::refuse(Refusal why) {
    m_refusal = why;
    diag::write(why == Refusal::Raised
                    ? QStringLiteral("another copy runs on this data folder; asked it to raise")
                    : QStringLiteral("another copy runs on this data folder but did not answer"));
    return false;
}

SingleInstance::Probe SingleInstance::probe(int replyMs) const {
    Probe seen = Probe::Nobody;
    for (const QString &name : m_names) {
        const Probe p = ask(name, replyMs);
        if (p == Probe::Answered)
            return p;
        if (p == Probe::Silent)
            seen = p;
    }
    return seen;
}

SingleInstance::Probe SingleInstance::ask(const QString &name, int replyMs) {
    QLocalSocket socket;
    socket.connectToServer(name);
    // A local socket connects at once or not at all.
    if (!socket.waitForConnected(replyMs))
        return Probe::Nobody;
    const QDeadlineTimer deadline(replyMs);
    const auto left = [&deadline] { return int(qMax<qint64>(1, deadline.remainingTime())); };
    socket.write(RAISE);
    socket.waitForBytesWritten(left());
    // The greeting comes first, then the answer.
    for (;;) {
        while (!socket.canReadLine() && !deadline.hasExpired() && socket.waitForReadyRead(left()))
            ;
        if (!socket.canReadLine())
            return Probe::Silent;
        const QByteArray line = socket.readLine();
        if (line != commandchannel::GREETING)
            return line == DONE ? Probe::Answered : Probe::Silent;
    }
}

void SingleInstance::listen() {
    for (const QString &name : m_names) {
        auto server = std::make_unique<QLocalServer>();
        server->setSocketOptions(QLocalServer::UserAccessOption);
        // No copy answered on it and this one holds the lock: a socket file left by a killed
        // copy would make listen fail.
        QLocalServer::removeServer(name);
        if (!server->listen(name)) {
            diag::write(QStringLiteral("cannot listen on %1: %2").arg(name, server->errorString()));
            continue;
        }
        QLocalServer *raw = server.get();
        connect(raw, &QLocalServer::newConnection, this, [this, raw] { onConnection(raw); });
        m_servers.push_back(std::move(server));
    }
}

void SingleInstance::onConnection(QLocalServer *server) {
    while (QLocalSocket *socket = server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!commandchannel::admit(socket, true))
            continue;
        socket->setReadBufferSize(commandchannel::INT_MAX_REQUEST_BYTES);
        socket->write(commandchannel::GREETING);
        socket->flush();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                if (!handleLine(socket, socket->readLine())) {
                    socket->disconnectFromServer();
                    return;
                }
            }
            commandchannel::limitUnread(socket);
        });
    }
}

bool SingleInstance::handleLine(QLocalSocket *socket, const QByteArray &line) {
    if (line != RAISE) {
        // A command of the command line, answered on the same connection.
        commandchannel::serve(socket, line, m_commands);
        return true;
    }
    emit raiseRequested();
    socket->write(DONE);
    socket->flush();
    return true;
}
