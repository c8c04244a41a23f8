#pragma once

#include <QByteArray>
#include <QIcon>

// The program's own icon (32 x 32, 32-bit colour), built into the executable so the main,
// welcome and about windows carry it even when the images folder is missing. It is decoded in
// memory and never written to a file.
QIcon programWindowIcon();
// The icon file's bytes (an ICO holding the one 32 x 32 image).
QByteArray programWindowIconData();
