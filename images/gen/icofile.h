#pragma once

#include <QByteArray>
#include <QList>
#include <QImage>
#include <QString>

// An icon file holding every given image (each at most 256 x 256). Each image is encoded by
// Qt's own icon writer; only the directory that lists them is assembled here. Returns an empty
// array and sets error on failure.
QByteArray encodeIco(const QList<QImage> &images, QString *error);
