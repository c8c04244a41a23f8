#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

// Symbolic glyphs of an icon theme (the 16 x 16 monochrome SVG set), looked up by icon name.
class ThemeGlyphs {
public:
    explicit ThemeGlyphs(const QString &themeDir);
    bool isValid() const { return !m_files.isEmpty(); }
    // The SVG file of a symbolic icon, or empty when the theme lacks it.
    QString file(const QString &iconName) const;

private:
    QHash<QString, QString> m_files;
};

// How one picture is drawn: a rounded tile in a colour with a white glyph on it, and optionally
// a round badge at the lower right that qualifies the glyph (a cross for "off", a clock for
// "timed", ...). Glyph names are symbolic icon names of the theme, or, with a leading '@', one of
// the shapes drawn in artwork.cpp (window, tree, globe, key labels, ...).
struct Recipe {
    QString file;
    QColor colour;
    QString glyph;
    QString badge;
    QColor badgeColour;
    enum Form { Tile, Placeholder } form = Tile;
    QSize size = QSize(32, 32); // PNG pictures
};

class Artist {
public:
    explicit Artist(const ThemeGlyphs &theme) : m_theme(theme) {}
    // The picture at the given size; a null image and an error when a glyph is missing.
    QImage draw(const Recipe &recipe, QSize size, QString *error) const;

private:
    QImage tile(const Recipe &recipe, int size, QString *error) const;
    QImage placeholder(const Recipe &recipe, QSize size, QString *error) const;
    // A white glyph on transparent ground, px x px.
    QImage glyph(const QString &name, int px, QString *error) const;
    QImage themeGlyph(const QString &name, int px, QString *error) const;
    QImage ownGlyph(const QString &name, int px, QString *error) const;

    const ThemeGlyphs &m_theme;
};
