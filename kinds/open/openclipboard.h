#pragma once

class QImage;

// The clipboard of the picture kind, on the GUI thread only (the application's GUI host calls it
// there for a run). False when the clipboard did not take the picture.
bool putClipboardImage(const QImage &image);
