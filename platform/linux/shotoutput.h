#pragma once

#include "platform/screengrabber.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

// What every screenshot of the Linux side shares: the file's format, the check that the picture
// shows something, and handing it to its file or the clipboard.
namespace shotoutput {

// "【屏幕截图】why"
QString failure(const QString &why);
// The image format the request's file names (empty for the clipboard), or the failure.
QString formatOf(const ShotRequest &request, QByteArray *format);
// The X window _NET_ACTIVE_WINDOW names, 0 when there is none or no display; where its own area
// lies on the screen, empty then.
quint32 activeWindow();
QRect activeWindowRect();
// Every pixel black: what a desktop that refuses grabs hands back.
bool allBlack(const QImage &picture);
// Saves the picture to the request's file or puts it on the clipboard; refuses a black one.
QString deliver(const QImage &picture, const ShotRequest &request, const QByteArray &format,
                GuiHost *host);

} // namespace shotoutput
