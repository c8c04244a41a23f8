#pragma once

#include "kinds/frame/kindeditorframe.h"

#include <memory>

// The kind editor of the kind in basicDatas (position 2), built and filled but not shown;
// nullptr for a kind whose editor this version does not have.
std::unique_ptr<KindEditorFrame> makeKindEditor(const KindEditorContext &context);

struct KindEditorOutcome {
    bool opened = false;    // the kind has an editor and it was shown
    bool isOK = false;      // the user confirmed
    bool isSuccess = false; // the row was written
};

// What the task editor does with a kind editor: build it, show it modal until it closes, and
// read its two flags.
KindEditorOutcome runKindEditor(const KindEditorContext &context);
