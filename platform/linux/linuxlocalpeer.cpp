#include "platform/localpeer.h"

#include <sys/socket.h>
#include <unistd.h>

namespace localpeer {

QString peerIdentity(qintptr descriptor, bool) {
    ucred cred{};
    socklen_t size = sizeof cred;
    if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0 ||
        size != sizeof cred)
        return QString();
    return QStringLiteral("uid:%1").arg(cred.uid);
}

QString ownIdentity() {
    return QStringLiteral("uid:%1").arg(geteuid());
}

void writeConsole(std::FILE *stream, const QString &text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace localpeer
