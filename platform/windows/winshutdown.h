#pragma once

#include "platform/sessioncontrol.h"

#include <QString>
#include <QStringList>

inline const QString STR_SHUTDOWN_PROGRAM = QStringLiteral("shutdown");

// The arguments of the system's shutdown command: "/s" or "/r" forced without delay, "/l"
// forced.
QStringList shutdownArguments(SessionEnd how);
