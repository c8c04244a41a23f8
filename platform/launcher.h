#pragma once

#include <QString>

#include <optional>

// A program started for a set time, then ended with everything it started.
struct TimedCommand {
    // The command line; a side that takes argument lists splits it the way
    // QProcess::splitCommand does (a literal double quote is written """ inside quotes).
    QString commandLine;
    // When set, this path is started as one program with no arguments and commandLine is only
    // what the user reads.
    QString programPath;
};

struct TimedRunOutcome {
    // Empty, or why the program could not be started (naming it).
    QString error;
    qint64 pid = 0;
    // The time ran out while it still ran, and its tree was ended.
    bool endedAtTimeLimit = false;
};

// Starting the programs of the open kinds and handing documents to the printer.
class Launcher {
public:
    virtual ~Launcher() = default;

    // Starts the command, and when it still runs after limitMs ends it together with every
    // process it started; returns once it has ended. The end acts only on what this run started
    // and only while it still runs, from the thread that started it.
    virtual TimedRunOutcome runTimed(const TimedCommand &command, qint64 limitMs) = 0;

    // Prints the document on the default printer; returns once handed over. Empty text or the
    // failure.
    virtual QString printDocument(const QString &path) = 0;

    // Puts a text file's content (image false) or a picture file on the clipboard through a
    // utility of the side: empty text or the failure. nullopt: this side has no such utility and
    // the caller reads the file and hands it to the GUI host's clipboard.
    virtual std::optional<QString> copyFileToClipboard(bool image, const QString &path) {
        (void)image;
        (void)path;
        return std::nullopt;
    }

    // After the GUI host has set the clipboard: whether another program reads the text (or, for
    // confirmClipboardImage, a picture) there. Empty text, or why the clipboard did not take it.
    // A side whose clipboard is one store of the system trusts the host.
    virtual QString confirmClipboardText(const QString &text) {
        (void)text;
        return QString();
    }
    virtual QString confirmClipboardImage() { return QString(); }
};
