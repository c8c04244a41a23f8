#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The small HTML-like markup of messages, help texts and the welcome text: parsing into
// top-level items (with a lenient HTML parser, so character references follow HTML), the
// "<<" / ">>" escapes, and the form the writer emits.
namespace markup {

inline const QStringList STRS_OLD_TAGS1 = {QStringLiteral("<<"), QStringLiteral(">>")};
inline const QStringList STRS_OLD_TAGS2 = {QStringLiteral("〖"), QStringLiteral("〗")};
inline const QStringList STRS_RESTORE_TAGS = {QStringLiteral("<"), QStringLiteral(">")};

inline const QString STR_DEFAULT_FAMILY = QStringLiteral("宋体");
inline constexpr int INT_DEFAULT_SIZE = 12;
inline const QString STR_DEFAULT_COLOR = QStringLiteral("black");

// Every "<<" (left to right, not overlapping) becomes "〖", every ">>" "〗".
QString applyEscapes(const QString &text);
// Every "〖" shows as "<", every "〗" as ">".
QString restoreEscapes(const QString &text);

enum class ItemKind { Text, Image, Link, Format, Break };

struct Item {
    ItemKind kind = ItemKind::Text;
    // Lower-case tag name of an element.
    QString tag;
    // Text, link text or the flattened text of a formatting element, escapes restored.
    QString text;
    // Attribute names in lower case, values with references decoded (escapes not restored).
    QHash<QString, QString> attributes;

    bool hasAttribute(const QString &name) const { return attributes.contains(name); }
    QString attribute(const QString &name) const { return attributes.value(name); }
};

// The top-level items of a markup text, in order. Links and images without "href" are left
// out; comments and declarations show nothing.
QList<Item> parse(const QString &markupText);

// A whole number as the markup writes it (blanks around, an optional sign).
std::optional<int> parseWholeNumber(const QString &text);

// The character format of a run: the attributes of a formatting element, or what the writer
// reads back from formatted text.
struct CharStyle {
    QString family = STR_DEFAULT_FAMILY;
    int size = INT_DEFAULT_SIZE;
    QString color = STR_DEFAULT_COLOR;
    bool bold = false;
    bool underline = false;
    bool italic = false;

    bool isDefault() const;
    // Equal as the writer compares runs ("black" and "#000000" are the same colour).
    bool sameAs(const CharStyle &other) const;
};

struct ResolvedStyle {
    CharStyle style;
    unsigned int rgb = 0; // 0xRRGGBB
};

// The style of a formatting element: defaults overwritten by its attributes, the size clamped
// to minFont .. maxFont. Nothing when the size is not a whole number or the colour unknown.
std::optional<ResolvedStyle> resolveFormat(const Item &item, int minFont = 4, int maxFont = 48);

struct Run {
    Run() = default;
    Run(QString runText, CharStyle runStyle)
        : text(std::move(runText)), style(std::move(runStyle)) {}

    QString text;
    CharStyle style;
    // A link to this address: its text is written as an "a" element and the style is not.
    QString href;
    // A picture file: written as an "img" element in place of the text; both sides above 0
    // give it its own size.
    QString image;
    int imageWidth = 0;
    int imageHeight = 0;
};

// The writer form: maximal runs of equal format, bare characters for the default format,
// otherwise a font element; links and pictures as their own elements. A typed "<" is written
// "<<", ">" ">>" and "&" "&amp;", so that the reader shows the text unchanged.
QString write(const QList<Run> &runs);

} // namespace markup
