#pragma once

#include <QString>
#include <QStringList>

// The clipboard as another program reads it, over a connection of its own: through X where the
// program's windows are on X (an X desktop or XWayland), through wl-paste where they are native
// Wayland windows. A program's own clipboard object answers from its own copy, which says
// nothing of whether the desktop took it.
struct OutsideClipboard {
    // False where there is no desktop to read from (an offscreen test).
    bool reached = false;
    // Why it could not be read (a missing tool), as the user reads it.
    QString failure;
    QString text;
    QStringList types;
};

// platform: the Qt platform the program's windows are on ("xcb", "wayland").
OutsideClipboard readOutsideClipboard(const QString &platform);

// Waits, limitMs at most, until another reader sees what was set: the text (lines ends
// aside), or with text null a picture. Empty text, or why the clipboard did not take it.
QString confirmOutsideClipboard(const QString *text, const QString &platform, int limitMs = 3000);

// The same for a run, with the platform of the program's windows. On the GUI thread (an editor's
// test) nothing is checked: that thread is the one that would have to answer the reader.
QString confirmClipboardOfRun(const QString *text);
