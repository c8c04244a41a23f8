// Random bytes as a task file: the reader must never crash or hang, and every input gives
// either checked tasks or a reason, never both.
#include "core/catalogue.h"
#include "core/taskexchange.h"
#include "engine/dispatchdecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const taskexchange::ReadResult r =
        taskexchange::readTasks(bytes, [](int kind, const QStringList &values) {
            return decodeKindValues(kind, values).error;
        });
    if (!r.ok() && !r.tasks.isEmpty())
        std::abort();
    QList<int> depth;
    for (qsizetype i = 0; i < r.tasks.size(); ++i) {
        const taskexchange::FileTask &t = r.tasks.at(i);
        if (t.row.type < 0 || t.row.type >= INT_TASK_TYPE_COUNT || t.row.name.isEmpty())
            std::abort();
        if (t.parent < -1 || t.parent >= i)
            std::abort();
        depth.append(t.parent < 0 ? 1 : depth.at(t.parent) + 1);
        if (depth.last() > taskexchange::INT_MAX_DEPTH)
            std::abort();
        if (t.row.type == kinds::Mail && t.row.parameter1.section(QLatin1Char('|'), 1) != QString())
            std::abort();
    }
    return 0;
}
