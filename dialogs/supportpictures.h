#pragma once

#include <QImage>

// The QR picture beside the support texts of the about and welcome windows, decoded from the
// base64 text built into the program. It encodes the program's name and version only.
QImage supportQrImage();
