#pragma once

#include "kinds/family/actioncall.h"

class Reader;

namespace action {

struct CopyFiles {
    static constexpr const char *actionName = "copyFiles";
    QStringList sources;
    QStringList targets;
    void describe(CallDescriber &d) const { d << sources << targets; }
    bool operator==(const CopyFiles &) const = default;
};
struct RenameFiles {
    static constexpr const char *actionName = "renameFiles";
    QStringList sources;
    QStringList names;
    void describe(CallDescriber &d) const { d << sources << names; }
    bool operator==(const RenameFiles &) const = default;
};
struct MoveFiles {
    static constexpr const char *actionName = "moveFiles";
    QStringList sources;
    QStringList targets;
    void describe(CallDescriber &d) const { d << sources << targets; }
    bool operator==(const MoveFiles &) const = default;
};
struct DeleteFiles {
    static constexpr const char *actionName = "deleteFiles";
    QStringList paths;
    void describe(CallDescriber &d) const { d << paths; }
    bool operator==(const DeleteFiles &) const = default;
};

} // namespace action

void decodeCopyFiles(Reader &r, Calls &calls);
void decodeRenameFiles(Reader &r, Calls &calls);
void decodeMoveFiles(Reader &r, Calls &calls);
void decodeDeleteFiles(Reader &r, Calls &calls);
