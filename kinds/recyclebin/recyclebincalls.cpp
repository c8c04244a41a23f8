#include "kinds/recyclebin/recyclebincalls.h"

#include "core/taskrecord.h"
#include "kinds/family/reader.h"

void decodeRecycleBin(Reader &r, Calls &calls) {
    // An empty drive would empty the bins of every drive.
    for (const QString &drive : splitMulti(r.object())) {
        if (drive.trimmed().isEmpty()) {
            r.fail(QStringLiteral("驱动器列表“%1”中有空的驱动器").arg(r.object()));
            return;
        }
        calls.push_back(action::Emptybin{drive});
    }
}
