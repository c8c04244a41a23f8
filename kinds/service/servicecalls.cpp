#include "kinds/service/servicecalls.h"

#include "core/taskrecord.h"
#include "kinds/family/reader.h"

void decodeService(Reader &r, Calls &calls) {
    const int op = r.number(r.p1(), QStringLiteral("服务操作"));
    for (const QString &name : splitMulti(r.command()))
        calls.push_back(action::SetServiceStatus{name, op});
}
