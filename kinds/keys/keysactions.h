#pragma once

#include "core/actionresult.h"

#include <QString>

struct Services;

// Presses the groups of the key expression one after the other through the platform's
// keyboard. An expression the key table cannot read presses nothing and fails with the part it
// does not know.
ActionResult pressKey(const Services &services, const QString &expression);
