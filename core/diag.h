#pragma once

#include <QString>

// Diagnostics the user does not see: stderr and diag.log in the data folder.
namespace diag {

void write(const QString &message);
// Diagnostics stay on stderr only (tests that do not want a log file).
void setFileEnabled(bool enabled);

} // namespace diag
