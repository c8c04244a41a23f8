#pragma once

#include "core/actionresult.h"

#include <QString>
#include <QStringList>

struct Services;

// The actions of the single-value kinds: volume, beep, link, clipboard text, batch commands
// and brightness.

// The raw level 0-65535 of a whole percentage, truncated (50 gives 32767); percentages outside
// 0-100 count as the nearer end.
int rawVolumeLevel(int percent);

// Left and right in whole percentages; a right of 0 takes the left channel's level.
ActionResult audioVolume(const Services &services, int left, int right);
// Hertz and milliseconds; returns without waiting for the beep to end. Also the beep before a
// task and the beep test of the task editor.
ActionResult playBeep(const Services &services, int frequency, int duration);
// The beep task: returns when the tone has sounded, failed when it could not sound.
ActionResult beepTask(const Services &services, int frequency, int duration);
// Hands the link to the default browser (a file path to its associated program).
ActionResult openWebFromUrl(const Services &services, const QString &link);
// Puts the text on the clipboard through the GUI thread.
ActionResult setClipboardText(const Services &services, const QString &text);
// Starts every line that is not blank through the system shell, in order, without waiting.
// Lines that cannot start fail the run, each named; a line of a task (taskId > 0) that ends
// with a status other than 0 writes an error row naming it and the status when it ends.
ActionResult executeCommands(const Services &services, const QString &lines, qint64 taskId = 0,
                             const QString &taskName = QString());
// 0-100.
ActionResult monitorBrightness(const Services &services, int level);

// The lines of a batch text that are run: split at every line break, blank lines left out, the
// rest as typed.
QStringList commandLines(const QString &text);

inline const QString STR_CLIPBOARD_ERROR =
    QStringLiteral("文本中存在不支持的编码，无法复制到剪切板");
