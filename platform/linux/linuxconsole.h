#pragma once

#include <QByteArray>
#include <QString>

// What a console command printed on Linux: UTF-8, else GB18030 (files and tools from Chinese
// Windows), else nothing.
QString decodeLinuxConsole(const QByteArray &bytes);
