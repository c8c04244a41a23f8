#pragma once

#include "core/actionresult.h"

#include <QString>

struct Services;

// The actions of the process window kinds. Each addresses one process: by its name when that
// has more than 3 characters, else by its id; with neither nothing is changed.

// state: 0 minimise, 1 maximise, 2 normal, 3 hide, 4 show, 5 activate.
ActionResult setProcessStatue(const Services &services, const QString &name, const QString &pid,
                              int state);
// trans: 0 fully transparent to 255 opaque.
ActionResult setProcessWindowTrans(const Services &services, const QString &name,
                                   const QString &pid, int trans);
ActionResult setProcessWindowResize(const Services &services, int x, int y, const QString &name,
                                    const QString &pid, int width, int height);
