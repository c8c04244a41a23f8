#pragma once

#include <QString>

#include <functional>

// The one thread that waits for the ends of the batch lines: each line runs in a Job Object
// whose messages arrive on one completion port, however many lines run at once.
namespace winreaper {

using Ended = std::function<void(int status)>;

// Starts commandLine (the whole line, program included) suspended, puts it in a job watched by
// the port, and lets it run; ended, when given, is called once from the reaper's thread with its
// exit code (-1 when it crashed or was ended by an exception). Empty text, or why it could not
// start (the system's message).
QString start(const QString &program, const QString &commandLine, Ended ended,
              qint64 *pid = nullptr);

// Lines started and not yet ended.
int watching();

} // namespace winreaper
