#include "kinds/files/filescalls.h"

#include "core/taskrecord.h"
#include "kinds/family/reader.h"

using namespace action;

namespace {

// Each source needs its target.
template <class Call> void decodePairs(Reader &r, Calls &calls, const QString &targetWhat) {
    const QStringList sources = splitMulti(r.command());
    const QStringList targets = splitMulti(r.p1());
    if (sources.size() != targets.size())
        r.fail(
            QStringLiteral("源路径（%1 项）与%2（%3 项）数量不一致")
                .arg(QString::number(sources.size()), targetWhat, QString::number(targets.size())));
    calls.push_back(Call{sources, targets});
}

} // namespace

void decodeCopyFiles(Reader &r, Calls &calls) {
    decodePairs<CopyFiles>(r, calls, QStringLiteral("目标位置"));
}

void decodeRenameFiles(Reader &r, Calls &calls) {
    decodePairs<RenameFiles>(r, calls, QStringLiteral("新名称"));
}

void decodeMoveFiles(Reader &r, Calls &calls) {
    decodePairs<MoveFiles>(r, calls, QStringLiteral("目标位置"));
}

void decodeDeleteFiles(Reader &r, Calls &calls) {
    calls.push_back(DeleteFiles{splitMulti(r.command())});
}
