#pragma once

#include <QString>

// One argument quoted so that the standard Windows command-line parsing (CommandLineToArgvW,
// the C runtime) gives it back unchanged. Without `always` a plain word stays as it is.
QString quoteWinArg(const QString &argument, bool always = false);
