#include "app/singleinstance.h"

#include "app/commandchannel.h"
#include "core/diag.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace {

const QByteArray RAISE = "raise\n";
const QByteArray DONE = "ok\n";

QString canonicalFolder(const QString &folder) {
    const QString real = QFileInfo(folder).canonicalFilePath();
    return real.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : real;
}

} // namespace

SingleInstance::SingleInstance(const QString &dataFolder, QObject *parent)
    : QObject(parent), m_name(serverName(dataFolder)),
      m_lock(QDir(canonicalFolder(dataFolder)).filePath(QStringLiteral("vellorin.lock"))),
      m_server(std::make_unique<QLocalServer>()) {
    // A lock is stale only when its process is gone, never because it is old.
    m_lock.setStaleLockTime(0);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::onConnection);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName(const QString &dataFolder) {
    const QByteArray hash =
        QCryptographicHash::hash(canonicalFolder(dataFolder).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(24);
    return QStringLiteral("vellorin-") + QString::fromLatin1(hash);
}

void SingleInstance::setCommandHandler(
    std::function<CommandAnswer(const CommandRequest &)> handler) {
    m_commands = std::move(handler);
}

bool SingleInstance::claim(int waitMs) {
    // The lock, not the socket, decides: a lock left by a killed program is taken over (its
    // process is gone), and two starts at once cannot both win.
    if (!m_lock.tryLock(0)) {
        if (m_lock.error() != QLockFile::LockFailedError) {
            diag::write(QStringLiteral("cannot take the start lock; running without it"));
            return true;
        }
        if (!askToRaise(waitMs))
            diag::write(QStringLiteral("another start runs on this data folder but did not "
                                       "answer"));
        return false;
    }
    // A socket file left by a killed program would make listen fail.
    QLocalServer::removeServer(m_name);
    if (!m_server->listen(m_name))
        diag::write(QStringLiteral("cannot listen on %1: %2").arg(m_name, m_server->errorString()));
    return true;
}

bool SingleInstance::askToRaise(int waitMs) {
    const QDeadlineTimer deadline(waitMs);
    // The running program may still be starting and not listen yet.
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(m_name);
        if (socket.waitForConnected(int(qMax<qint64>(1, deadline.remainingTime())))) {
            socket.write(RAISE);
            socket.waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime())));
            while (!socket.canReadLine() &&
                   socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
                ;
            return socket.readLine() == DONE;
        }
        QThread::msleep(20);
    }
    return false;
}

void SingleInstance::onConnection() {
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!commandchannel::admit(socket, true))
            continue;
        socket->setReadBufferSize(commandchannel::INT_MAX_REQUEST_BYTES);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                const QByteArray line = socket->readLine();
                if (line != RAISE) {
                    commandchannel::serve(socket, line, m_commands);
                    continue;
                }
                emit raiseRequested();
                socket->write(DONE);
                socket->flush();
            }
            commandchannel::limitUnread(socket);
        });
    }
}
