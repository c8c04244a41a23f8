#pragma once

#include <QString>

#include <optional>

// The command line, read before any window is made: the options that print and end (help,
// version) and the commands on tasks, which need no display. A command is handed to the program
// that runs on the data folder, or done on the databases when none runs.
struct StartOptions {
    QString home; // --home DIR, empty when not given
};

// The exit status when the command line was a command (or wrong); nothing when the window is to
// start, with options filled in.
std::optional<int> runCommandLine(int argc, char *argv[], StartOptions *options);
