#pragma once

#include "kinds/family/actioncall.h"

class Reader;

namespace action {

// drive is one drive id, or ALL_DRIVES for the bins of every drive.
struct Emptybin {
    static constexpr const char *actionName = "emptybin";
    QString drive;
    void describe(CallDescriber &d) const { d << drive; }
    bool operator==(const Emptybin &) const = default;
};

} // namespace action

// The stored drive that stands for every drive; nothing else empties every bin.
inline const QString ALL_DRIVES = QStringLiteral("*");

// One call per drive of the object list; empty pieces are skipped, and a list without any drive
// is an error rather than "every drive".
void decodeRecycleBin(Reader &r, Calls &calls);
