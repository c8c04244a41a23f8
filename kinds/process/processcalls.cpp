#include "kinds/process/processcalls.h"

#include "core/catalogue.h"
#include "core/taskrecord.h"
#include "kinds/family/reader.h"

void decodeProcessKill(Reader &r, Calls &calls) {
    const int kind = r.kind();
    const bool byName = kind == kinds::KillByName || kind == kinds::KillTreeByName;
    const bool withChildren = kind == kinds::KillTreeByName || kind == kinds::KillTreeByPid;
    const QStringList names = splitMulti(r.p1());
    const QStringList ids = splitMulti(r.p2());
    if (!byName)
        r.paired(ids, names, QStringLiteral("进程 PID"), QStringLiteral("进程名称"));
    for (qsizetype i = 0; i < names.size() && !r.failed(); ++i) {
        if (byName)
            calls.push_back(action::KillProcess{names[i], QString(), withChildren});
        else
            calls.push_back(action::KillProcess{
                QString(), r.pid(ids[i], QStringLiteral("进程 PID")), withChildren});
    }
}
