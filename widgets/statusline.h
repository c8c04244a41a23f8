#pragma once

#include <QImage>
#include <QString>
#include <QTextCharFormat>

class QTextCursor;
class QTextEdit;

inline const QString STR_TAG_EMPHA1 = QStringLiteral("Empha1");
inline const QString STR_TAG_EMPHA2 = QStringLiteral("Empha2");
// Messages that blink blink this many times.
inline constexpr int INT_BLINK_TIMES = 3;

// Named character formats ("tags") of a text area. Empha1 (red) and Empha2 (blue) are there
// unless the owner configures them otherwise; an unknown tag is the plain format.
void setTextTag(QTextEdit *area, const QString &tag, const QTextCharFormat &format);
QTextCharFormat textTag(const QTextEdit *area, const QString &tag);

// Inserts a message at the cursor: runs in "@1"/"@2" markers with Empha1/Empha2, the rest with
// the default tag. withinLine keeps a marked run on one line (tooltips).
void insertMarkedText(const QTextEdit *area, QTextCursor &cursor, const QString &text,
                      const QString &defaultTag = QString(), bool withinLine = false);

// Inserts a picture at the cursor; the document keeps it.
void insertTextImage(QTextCursor &cursor, const QImage &image);

// Writes a status line: clears it (clear 1) or appends (0), inserts the text with markers, then
// the picture and text2 if a picture is given. With blink n > 0 the text disappears 1.5 s later
// and comes back alone 2 s after the call with n - 1, so it blinks n times and then stays. Any
// later message to the same area cancels the pending steps of an earlier one.
void setStatusContent(QTextEdit *area, const QString &text, const QImage &image = QImage(),
                      const QString &text2 = QString(), int clear = 1,
                      const QString &defaultTag = QString(), int blink = 0);

// Tells a screen reader the status line's new message (its description and an alert), once per
// message.
void announce(QTextEdit *area);

// The pattern with its %1 replaced by the name, the name shortened in its middle ("…") just
// enough that the whole message shows in the status line: the outcome is never cut off. A
// status line not shown has no width to measure, and takes the name whole.
QString fitName(const QTextEdit *area, const QString &pattern, const QString &name);

// The look of a status line: read-only, no border, button-face background, 宋体 9 points,
// the given number of lines high.
void configureStatusLine(QTextEdit *area, int lines = 1);
