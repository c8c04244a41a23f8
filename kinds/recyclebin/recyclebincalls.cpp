#include "kinds/recyclebin/recyclebincalls.h"

#include "core/taskrecord.h"
#include "kinds/family/reader.h"

void decodeRecycleBin(Reader &r, Calls &calls) {
    // An empty piece (a trailing "|", a garbled row) must never widen to every drive.
    bool any = false;
    for (const QString &piece : splitMulti(r.object())) {
        const QString drive = piece.trimmed();
        if (drive.isEmpty())
            continue;
        any = true;
        calls.push_back(action::Emptybin{drive});
    }
    if (!any)
        r.fail(QStringLiteral("驱动器列表“%1”中没有驱动器").arg(r.object()));
}
