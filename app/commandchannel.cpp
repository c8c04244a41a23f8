#include "app/commandchannel.h"

#include "core/diag.h"
#include "platform/localpeer.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>

#include <utility>

namespace commandchannel {

namespace {

const std::pair<CommandRequest::Kind, const char *> KIND_NAMES[] = {
    {CommandRequest::Kind::List, "list"},     {CommandRequest::Kind::Export, "export"},
    {CommandRequest::Kind::Import, "import"}, {CommandRequest::Kind::Run, "run"},
    {CommandRequest::Kind::Start, "start"},   {CommandRequest::Kind::Stop, "stop"},
};

QString &testIdentity() {
    static QString identity;
    return identity;
}

QByteArray line(const QJsonObject &object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<QJsonObject> objectOf(const QByteArray &line) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(line.trimmed(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

CommandAnswer refused(const QString &why) {
    return {INT_EXIT_FAILED, QString(), why};
}

} // namespace

QByteArray encodeRequest(const CommandRequest &request) {
    QJsonObject o;
    for (const auto &[kind, name] : KIND_NAMES)
        if (kind == request.kind)
            o.insert(QStringLiteral("command"), QLatin1String(name));
    if (!request.file.isEmpty())
        o.insert(QStringLiteral("file"), request.file);
    if (request.task != 0)
        o.insert(QStringLiteral("task"), request.task);
    return line(o);
}

std::optional<CommandRequest> decodeRequest(const QByteArray &text) {
    const std::optional<QJsonObject> o = objectOf(text);
    if (!o)
        return std::nullopt;
    CommandRequest request;
    const QString command = o->value(QStringLiteral("command")).toString();
    bool known = false;
    for (const auto &[kind, name] : KIND_NAMES)
        if (command == QLatin1String(name)) {
            request.kind = kind;
            known = true;
        }
    if (!known)
        return std::nullopt;
    request.file = o->value(QStringLiteral("file")).toString();
    request.task = o->value(QStringLiteral("task")).toInteger();
    return request;
}

QByteArray encodeAnswer(const CommandAnswer &answer) {
    return line({{QStringLiteral("status"), answer.status},
                 {QStringLiteral("out"), answer.out},
                 {QStringLiteral("err"), answer.err}});
}

std::optional<CommandAnswer> decodeAnswer(const QByteArray &text) {
    const std::optional<QJsonObject> o = objectOf(text);
    if (!o || !o->value(QStringLiteral("status")).isDouble())
        return std::nullopt;
    return CommandAnswer{o->value(QStringLiteral("status")).toInt(),
                         o->value(QStringLiteral("out")).toString(),
                         o->value(QStringLiteral("err")).toString()};
}

void setOwnIdentityForTests(const QString &identity) {
    testIdentity() = identity;
}

bool admit(QLocalSocket *socket, bool server) {
    const QString own = testIdentity().isEmpty() ? localpeer::ownIdentity() : testIdentity();
    const QString peer = localpeer::peerIdentity(socket->socketDescriptor(), server);
    if (!own.isEmpty() && peer == own)
        return true;
    diag::write(QStringLiteral("single-instance socket: refused a connection of another user (%1)")
                    .arg(peer.isEmpty() ? QStringLiteral("unknown") : peer));
    socket->abort();
    return false;
}

void serve(QLocalSocket *socket, const QByteArray &line, const Handler &handler) {
    const std::optional<CommandRequest> request = decodeRequest(line);
    CommandAnswer answer;
    if (!request)
        answer = refused(QStringLiteral("运行中的 Vellorin 不认识这个命令"));
    else if (!handler)
        answer = refused(QStringLiteral("运行中的 Vellorin 还不能接受命令，请稍后再试"));
    else
        answer = handler(*request);
    socket->write(encodeAnswer(answer));
    socket->flush();
}

void limitUnread(QLocalSocket *socket) {
    if (socket->bytesAvailable() >= INT_MAX_REQUEST_BYTES && !socket->canReadLine()) {
        diag::write(QStringLiteral("single-instance socket: refused a message over %1 bytes")
                        .arg(INT_MAX_REQUEST_BYTES));
        socket->abort();
    }
}

namespace {

enum class Greeted { Yes, Closed, Silent };

// Waits for the program's greeting on a connected socket.
Greeted awaitGreeting(QLocalSocket &socket, int waitMs) {
    const QDeadlineTimer deadline(waitMs);
    while (!socket.canReadLine() && socket.state() == QLocalSocket::ConnectedState &&
           !deadline.hasExpired() &&
           socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
        ;
    if (socket.canReadLine())
        return socket.readLine(sizeof GREETING) == GREETING ? Greeted::Yes : Greeted::Closed;
    return socket.state() == QLocalSocket::ConnectedState ? Greeted::Silent : Greeted::Closed;
}

} // namespace

Handed handToRunningProgram(const QString &serverName, const CommandRequest &request,
                            int timeoutMs) {
    Handed out;
    QLocalSocket socket;
    // A program that takes its connections greets within moments; one still silent after a few
    // tries is a copy that never greets, and is sent the request all the same.
    constexpr int GREETING_WAIT_MS = 2000;
    constexpr int GREETING_TRIES = 3;
    for (int attempt = 1;; ++attempt) {
        socket.connectToServer(serverName);
        if (!socket.waitForConnected(5000)) {
            const QLocalSocket::LocalSocketError error = socket.error();
            // No socket, or one left by a program that is gone.
            if (error == QLocalSocket::ServerNotFoundError ||
                error == QLocalSocket::ConnectionRefusedError) {
                if (out.running)
                    out.answer = refused(QStringLiteral("运行中的 Vellorin 拒绝了这个命令"));
                return out;
            }
            out.running = true;
            out.answer =
                refused(QStringLiteral("无法连接运行中的 Vellorin：%1").arg(socket.errorString()));
            return out;
        }
        out.running = true;
        if (!admit(&socket, false)) {
            out.answer =
                refused(QStringLiteral("这个数据文件夹的程序套接字属于另一个用户，命令未发送"));
            return out;
        }
        const Greeted greeted = awaitGreeting(socket, GREETING_WAIT_MS);
        if (greeted == Greeted::Yes || attempt == GREETING_TRIES)
            break;
        if (greeted == Greeted::Closed) {
            out.answer = refused(QStringLiteral("运行中的 Vellorin 拒绝了这个命令"));
            return out;
        }
        socket.abort();
    }
    const QDeadlineTimer deadline(timeoutMs);
    const auto left = [&deadline] { return int(qMax<qint64>(1, deadline.remainingTime())); };
    socket.setReadBufferSize(INT_MAX_ANSWER_BYTES + 1);
    socket.write(encodeRequest(request));
    socket.waitForBytesWritten(left());
    while (!socket.canReadLine() && socket.bytesAvailable() <= INT_MAX_ANSWER_BYTES &&
           !deadline.hasExpired() && socket.waitForReadyRead(left()))
        ;
    const std::optional<CommandAnswer> answer =
        socket.canReadLine() ? decodeAnswer(socket.readLine(INT_MAX_ANSWER_BYTES + 1))
                             : std::nullopt;
    if (answer) {
        out.answer = *answer;
    } else if (deadline.hasExpired()) {
        out.answer = refused(QStringLiteral("运行中的 Vellorin 没有在时限内回答"));
    } else {
        out.answer = refused(QStringLiteral("运行中的 Vellorin 拒绝了这个命令"));
    }
    return out;
}

} // namespace commandchannel
