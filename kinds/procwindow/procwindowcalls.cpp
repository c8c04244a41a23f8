#include "kinds/procwindow/procwindowcalls.h"

#include "core/taskrecord.h"
#include "kinds/family/reader.h"

using namespace action;

namespace {

// The processes of the task; each gets one call made by make(name, pid).
template <class Make> void decodeProcesses(Reader &r, Calls &calls, Make make) {
    const QStringList names = splitMulti(r.p1());
    const QStringList ids = splitMulti(r.p2());
    const bool byName = r.object() == QLatin1String("0");
    if (!byName)
        r.paired(ids, names, QStringLiteral("进程 PID"), QStringLiteral("进程名称"));
    for (qsizetype i = 0; i < names.size() && !r.failed(); ++i) {
        if (byName)
            calls.push_back(make(names[i], QString()));
        else
            calls.push_back(make(QString(), r.pid(ids[i], QStringLiteral("进程 PID"))));
    }
}

} // namespace

void decodeWindowState(Reader &r, Calls &calls) {
    const int state = r.number(r.command(), QStringLiteral("窗口状态"));
    decodeProcesses(r, calls, [state](const QString &name, const QString &pid) {
        return SetProcessStatue{state, name, pid};
    });
}

void decodeWindowTransparency(Reader &r, Calls &calls) {
    const int level = r.number(r.command(), QStringLiteral("窗口透明度"));
    decodeProcesses(r, calls, [level](const QString &name, const QString &pid) {
        return SetProcessWindowTrans{level, name, pid};
    });
}

void decodeWindowPlace(Reader &r, Calls &calls) {
    const QList<int> at = r.numbers(r.command(), 2, QStringLiteral("窗口位置（X|Y）"));
    const QList<int> size = r.numbers(r.p3(), 2, QStringLiteral("窗口尺寸（宽|高）"));
    decodeProcesses(r, calls, [&](const QString &name, const QString &pid) {
        return SetProcessWindowResize{at.value(0), at.value(1),   name,
                                      pid,         size.value(0), size.value(1)};
    });
}
