#pragma once

#include "core/actionresult.h"

#include <QString>

struct Services;

// Empties the recycle bin of one drive, or of every drive for ALL_DRIVES.
ActionResult emptybin(const Services &services, const QString &drive);
