#pragma once

#include <QString>

class QImage;

// The system clipboard, on the GUI thread only: QClipboard may not be used elsewhere, so the
// application's GUI host calls these there for a run (and an editor's test calls them directly).
// False when there is no GUI application or the clipboard did not take the content.
bool putClipboardText(const QString &text);
bool putClipboardImage(const QImage &image);
