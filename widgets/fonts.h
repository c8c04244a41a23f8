#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <thread>

class QWidget;

// Fonts are requested by the family names the program's texts use (宋体, 黑体, Arial ...),
// followed by fallbacks that hold Chinese glyphs on systems without those fonts.
QStringList fontFamiliesFor(const QString &family);
QFont makeFont(const QString &family, int pointSize, bool bold = false);

// Width of n characters of the widget's font ("0" as the unit), as a character-sized field.
int charsWidth(const QWidget *widget, int chars);

// Reads the system's font list and finds the fonts for Chinese text on a thread of its own
// while the first window is made, which otherwise waits for both at its first text. Made once
// the application object exists; the thread is joined when this goes.
class FontWarmup {
public:
    FontWarmup();
    ~FontWarmup();
    FontWarmup(const FontWarmup &) = delete;
    FontWarmup &operator=(const FontWarmup &) = delete;

private:
    std::thread m_thread;
};
