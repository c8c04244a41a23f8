#include "engine/dispatchdecoder.h"

const OutcomeRule &DecodedRun::rule() const {
    static const OutcomeRule none;
    return family ? family->rule : none;
}

DecodeResult decodeKindValues(int kind, const QStringList &kindValues) {
    DecodeResult result;
    result.run.kind = kind;
    result.run.family = families().rowOf(kind);
    Reader reader(kind, kindValues);
    if (result.run.family)
        result.run.family->decode(reader, result.run.calls);
    else
        reader.fail(QStringLiteral("任务类型 %1 不存在").arg(kind));
    if (reader.failed()) {
        result.run.calls.clear();
        result.error = reader.error();
    }
    return result;
}
