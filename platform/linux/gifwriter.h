#pragma once

#include <QString>

class QImage;

namespace gifwriter {

// Writes the picture as a GIF file: its colours reduced to a palette of at most 256 by giflib's
// median cut. Empty on success, else why it failed (in English, for the diagnostic log).
QString write(const QImage &picture, const QString &path);

} // namespace gifwriter
