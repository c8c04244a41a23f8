#pragma once

#include <QString>

#include <cstdio>

// Who is at the other end of a connected local socket (a Unix domain socket, a named pipe), and
// the text a command-line program prints.
namespace localpeer {

// The user of the process at the other end, and on Windows its session, as one text compared
// whole; empty when it cannot be read. descriptor is the socket's (the pipe's handle); server
// tells which end this process holds.
QString peerIdentity(qintptr descriptor, bool server);
// The same for this process.
QString ownIdentity();

// Writes text to stdout or stderr as the console expects it (a program without a console
// window on Windows borrows its parent's).
void writeConsole(std::FILE *stream, const QString &text);

} // namespace localpeer
