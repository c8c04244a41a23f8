// Random kinds and stored values into the decoder: it must never crash, and every input gives
// either calls or an error text in the kind's 【】 form.
#include "engine/dispatchdecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    const int kind = static_cast<int>(data[0] % 64) - 5;
    // The rest is up to five values separated by NUL bytes.
    const QByteArray rest(reinterpret_cast<const char *>(data + 1),
                          static_cast<qsizetype>(size - 1));
    QStringList values;
    for (const QByteArray &part : rest.split('\0'))
        values.append(QString::fromUtf8(part));
    while (values.size() > 5)
        values.removeLast();

    const DecodeResult r = decodeKindValues(kind, values);
    if (r.ok() == r.run.calls.empty())
        std::abort();
    if (!r.ok() &&
        !r.error.startsWith(QStringLiteral("【") + kindLabel(kind) + QStringLiteral("】")))
        std::abort();
    for (const ActionCall &call : r.run.calls)
        (void)call.describe();
    return 0;
}
