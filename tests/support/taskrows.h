#pragma once

#include "core/taskrecord.h"

#include <QString>

// The row the task editor stores for a new main task of the mute kind picked from the kind
// list and confirmed in its kind editor: the kind's own name and description, run once,
// enabled, no kind values.
TaskValues newMuteTaskRow(double start, const QString &note = QString());
