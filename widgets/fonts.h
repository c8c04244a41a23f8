#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QWidget;

// Fonts are requested by the family names the program's texts use (宋体, 黑体, Arial ...),
// followed by fallbacks that hold Chinese glyphs on systems without those fonts.
QStringList fontFamiliesFor(const QString &family);
QFont makeFont(const QString &family, int pointSize, bool bold = false);

// Width of n characters of the widget's font ("0" as the unit), as a character-sized field.
int charsWidth(const QWidget *widget, int chars);
