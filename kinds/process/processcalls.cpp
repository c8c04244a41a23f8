#include "kinds/process/processcalls.h"

#include "core/catalogue.h"
#include "core/taskrecord.h"
#include "kinds/family/reader.h"

#include <algorithm>

void decodeProcessKill(Reader &r, Calls &calls) {
    const int kind = r.kind();
    const bool byName = kind == kinds::KillByName || kind == kinds::KillTreeByName;
    const bool withChildren = kind == kinds::KillTreeByName || kind == kinds::KillTreeByPid;
    const QStringList names = splitMulti(r.p1());
    const QStringList ids = splitMulti(r.p2());
    // Start times where the listing had them; older tasks and other systems leave it empty.
    const QStringList starts = splitMulti(r.p3());
    if (!byName)
        r.paired(ids, names, QStringLiteral("进程 PID"), QStringLiteral("进程名称"));
    for (qsizetype i = 0; i < names.size() && !r.failed(); ++i) {
        if (byName) {
            calls.push_back(action::KillProcess{names[i], QString(), withChildren, {}, {}});
            continue;
        }
        const QString start = starts.value(i);
        if (!start.isEmpty() && !std::all_of(start.begin(), start.end(),
                                             [](QChar c) { return c >= u'0' && c <= u'9'; })) {
            r.fail(QStringLiteral("进程启动时间“%1”无效").arg(start));
            break;
        }
        calls.push_back(action::KillProcess{QString(), r.pid(ids[i], QStringLiteral("进程 PID")),
                                            withChildren, names[i], start});
    }
}
