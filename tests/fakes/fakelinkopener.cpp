#include "fakes/fakelinkopener.h"

QString FakeLinkOpener::openLink(const QString &link) {
    return record(QStringLiteral("openLink"), {link});
}
