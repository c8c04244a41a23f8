#pragma once

#include "platform/screengrabber.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// What every screenshot of the Linux side shares: the file's format, the check that the picture
// shows something, and handing it to its file or the clipboard.
namespace shotoutput {

// "【屏幕截图】why"
QString failure(const QString &why);
// The image format the request's file names (empty for the clipboard), or the failure.
QString formatOf(const ShotRequest &request, QByteArray *format);
// Every pixel black: what a desktop that refuses grabs hands back.
bool allBlack(const QImage &picture);
// Saves the picture to the request's file or puts it on the clipboard; refuses a black one.
QString deliver(const QImage &picture, const ShotRequest &request, const QByteArray &format,
                GuiHost *host);

} // namespace shotoutput
