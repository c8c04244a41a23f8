#pragma once

#include <QString>

// The clipboard of the text kind. QClipboard may be used on the GUI thread only: the
// application's GUI host calls this there for a run (and an editor's test calls it directly).
// False when the clipboard did not take the text.
bool putClipboardText(const QString &text);
