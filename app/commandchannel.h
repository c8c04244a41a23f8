#pragma once

#include "app/taskcommands.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QLocalSocket;

// Commands of the command line handed to the program that runs on the data folder, over its
// single-instance socket: one line of JSON each way. Only the program's own user may speak on
// the socket, and no message may be larger than a bound.
namespace commandchannel {

// Longest request the program reads; a path and a few words need far less.
inline constexpr qint64 INT_MAX_REQUEST_BYTES = 64 * 1024;
// Longest answer the command line reads: the list of a few hundred thousand tasks.
inline constexpr qint64 INT_MAX_ANSWER_BYTES = 256LL * 1024 * 1024;

// The program's first line on every connection it takes. The command line sends its request
// only after it: a connection the program has not taken (as one made while it starts can be
// left, under wine) is dropped and made again, and no request is ever sent twice.
inline constexpr char GREETING[] = "vellorin\n";

using Handler = std::function<CommandAnswer(const CommandRequest &)>;

QByteArray encodeRequest(const CommandRequest &request);
std::optional<CommandRequest> decodeRequest(const QByteArray &line);
QByteArray encodeAnswer(const CommandAnswer &answer);
std::optional<CommandAnswer> decodeAnswer(const QByteArray &line);

// True when the process at the other end runs as this program's user (and session); a refused
// socket is aborted. server tells which end this is.
bool admit(QLocalSocket *socket, bool server);
// Tests stand in another user for this process's own; empty puts the real one back.
void setOwnIdentityForTests(const QString &identity);

// A line a connection sent that is not the raise request: answered through handler (a
// refusal when there is none or it is no request).
void serve(QLocalSocket *socket, const QByteArray &line, const Handler &handler);
// Aborts a connection whose unread message has passed the bound without ending.
void limitUnread(QLocalSocket *socket);

// What became of a command handed to the running program.
struct Handed {
    bool running = false; // false: no program answers on the socket
    CommandAnswer answer;
};
Handed handToRunningProgram(const QString &serverName, const CommandRequest &request,
                            int timeoutMs = 120000);

} // namespace commandchannel
