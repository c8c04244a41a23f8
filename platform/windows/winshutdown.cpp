#include "platform/windows/winshutdown.h"

QStringList shutdownArguments(SessionEnd how) {
    switch (how) {
    case SessionEnd::LogOff:
        // shutdown refuses /t together with /l (it logs off at once anyway), and nothing would
        // report the refusal.
        return {QStringLiteral("/l"), QStringLiteral("/f")};
    case SessionEnd::Restart:
        return {QStringLiteral("/r"), QStringLiteral("/f"), QStringLiteral("/t"),
                QStringLiteral("0")};
    case SessionEnd::ShutDown:
        break;
    }
    return {QStringLiteral("/s"), QStringLiteral("/f"), QStringLiteral("/t"), QStringLiteral("0")};
}
