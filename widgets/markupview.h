#pragma once

#include "core/markup.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QTextCharFormat>

#include <functional>

class QTextCursor;
class QTextDocument;
class QTextEdit;

// Opens the address of a clicked link.
using UrlOpener = std::function<void(const QString &href)>;

// The process-wide opener: the desktop's default browser unless another one is installed.
UrlOpener urlOpener();
// Installs an opener (an empty one restores the browser); returns the one installed before.
UrlOpener setUrlOpener(UrlOpener opener);

// Renders a markup text into a text box: plain text in the box's own font, formatting
// elements as runs of their own format (size clamped to minFont .. maxFont), links as blue
// underlined runs that open their own address on a left click (through opener, or the
// process-wide one), pictures scaled into their own size or the default box width x height
// (0: their own size). With disabled 1 the box is left read-only. Returns the pictures
// inserted; a picture that cannot be loaded leaves an empty place.
QList<QImage> textWidgetInsertText(QTextEdit *box, const QString &text, int maxFont = 48,
                                   int minFont = 4, int width = 0, int height = 0, int disabled = 1,
                                   const UrlOpener &opener = UrlOpener());

// The character format of a markup style, and the style a character format stands for.
QTextCharFormat charFormatFor(const markup::CharStyle &style, unsigned int rgb);
markup::CharStyle charStyleOf(const QTextCharFormat &format);

// Marks the selected picture as made from href (with its own size when both sides are above
// 0), so that getFormatText writes it back.
void markTextImage(QTextCursor &selection, const QString &href, int width = 0, int height = 0);

// Writes a document's formatted text as markup, links and marked pictures as their elements;
// reading it back gives the same text with the same formats. A line break takes the format of the
// last character of its line, or, on an empty line, the format found at the break.
QString getFormatText(const QTextDocument *document);
