#include "core/markup.h"

#include "core/colornames.h"

#include <gumbo.h>

#include <algorithm>

#include <vector>

namespace markup {

QString applyEscapes(const QString &text) {
    QString out = text;
    for (qsizetype i = 0; i < STRS_OLD_TAGS1.size(); ++i)
        out.replace(STRS_OLD_TAGS1[i], STRS_OLD_TAGS2[i]);
    return out;
}

QString restoreEscapes(const QString &text) {
    QString out = text;
    for (qsizetype i = 0; i < STRS_OLD_TAGS2.size(); ++i)
        out.replace(STRS_OLD_TAGS2[i], STRS_RESTORE_TAGS[i]);
    return out;
}

namespace {

const GumboVector *childrenOf(const GumboNode *node) {
    if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE)
        return &node->v.element.children;
    return nullptr;
}

bool isText(const GumboNode *node) {
    return node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE ||
           node->type == GUMBO_NODE_CDATA;
}

// All text inside an element, nested elements flattened. Iterative, so deep nesting cannot
// exhaust the stack.
QString flattenText(const GumboNode *element) {
    QByteArray bytes;
    std::vector<const GumboNode *> stack;
    auto pushChildren = [&stack](const GumboNode *node) {
        if (const GumboVector *kids = childrenOf(node)) {
            for (unsigned int i = kids->length; i > 0; --i)
                stack.push_back(static_cast<const GumboNode *>(kids->data[i - 1]));
        }
    };
    pushChildren(element);
    while (!stack.empty()) {
        const GumboNode *node = stack.back();
        stack.pop_back();
        if (isText(node))
            bytes += node->v.text.text;
        else
            pushChildren(node);
    }
    return QString::fromUtf8(bytes);
}

QString tagName(const GumboNode *node) {
    const GumboElement &el = node->v.element;
    if (el.tag != GUMBO_TAG_UNKNOWN)
        return QString::fromLatin1(gumbo_normalized_tagname(el.tag));
    GumboStringPiece piece = el.original_tag;
    gumbo_tag_from_original_text(&piece);
    return QString::fromUtf8(piece.data, static_cast<qsizetype>(piece.length)).toLower();
}

QHash<QString, QString> attributesOf(const GumboNode *node) {
    QHash<QString, QString> attrs;
    const GumboVector &list = node->v.element.attributes;
    for (unsigned int i = 0; i < list.length; ++i) {
        const auto *a = static_cast<const GumboAttribute *>(list.data[i]);
        const QString name = QString::fromUtf8(a->name).toLower();
        if (!attrs.contains(name))
            attrs.insert(name, QString::fromUtf8(a->value));
    }
    return attrs;
}

void appendText(QList<Item> &items, const QString &text) {
    if (text.isEmpty())
        return;
    if (!items.isEmpty() && items.last().kind == ItemKind::Text)
        items.last().text += text;
    else
        items.append(Item{ItemKind::Text, QString(), text, {}});
}

bool isDefaultColor(const QString &color) {
    const QString c = color.trimmed().toLower();
    return c == QLatin1String("black") || c == QLatin1String("#000000");
}

QString normalColor(const QString &color) {
    return isDefaultColor(color) ? QStringLiteral("#000000") : color.trimmed().toLower();
}

// Control characters and noncharacters would reach the reader as U+FFFD: write them as
// numeric references, which it decodes back.
bool needsReference(char32_t c) {
    return (c < 0x20 && c != U'\n' && c != U'\t') || c == 0x7F || QChar::isNonCharacter(c);
}

// Appends the code point at text[i] (one or two units), advancing i past it; returns false
// when it needs no reference and nothing was appended.
bool appendReference(QString &out, const QString &text, qsizetype &i) {
    char32_t c = text[i].unicode();
    qsizetype units = 1;
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        c = QChar::surrogateToUcs4(text[i], text[i + 1]);
        units = 2;
    }
    if (!needsReference(c))
        return false;
    out += QStringLiteral("&#x%1;").arg(static_cast<uint>(c), 0, 16);
    i += units - 1;
    return true;
}

QString escapeText(const QString &text, bool afterTag) {
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('<'))
            out += QStringLiteral("<<");
        else if (c == QLatin1Char('>'))
            // Right after a tag's own ">" a doubled ">" would pair with it instead.
            out += (i == 0 && afterTag) ? QStringLiteral("&gt;") : QStringLiteral(">>");
        else if (c == QLatin1Char('&'))
            out += QStringLiteral("&amp;");
        else if (!appendReference(out, text, i))
            out += c;
    }
    return out;
}

QString escapeAttribute(const QString &value) {
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char('&'))
            out += QStringLiteral("&amp;");
        else if (c == QLatin1Char('"'))
            out += QStringLiteral("&quot;");
        else if (c == QLatin1Char('<'))
            out += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            out += QStringLiteral("&gt;");
        else if (!appendReference(out, value, i))
            out += c;
    }
    return out;
}

QString colorAttribute(const QString &color) {
    for (const QChar c : color) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('#'))
            return QLatin1Char('"') + escapeAttribute(color) + QLatin1Char('"');
    }
    return color;
}

QString fontTag(const CharStyle &s) {
    QString tag = QStringLiteral("<font ");
    if (s.family != STR_DEFAULT_FAMILY)
        tag += QStringLiteral("name=\"%1\" ").arg(escapeAttribute(s.family));
    if (s.size != INT_DEFAULT_SIZE)
        tag += QStringLiteral("size=%1 ").arg(s.size);
    if (s.bold)
        tag += QStringLiteral(" bold=1 ");
    if (s.underline)
        tag += QStringLiteral(" underline=1 ");
    if (s.italic)
        tag += QStringLiteral(" italic=1 ");
    if (!isDefaultColor(s.color))
        tag += QStringLiteral("color=%1 ").arg(colorAttribute(s.color));
    tag += QLatin1Char('>');
    return tag;
}

} // namespace

QList<Item> parse(const QString &markupText) {
    const QByteArray utf8 = applyEscapes(markupText).toUtf8();
    GumboOptions options = kGumboDefaultOptions;
    options.fragment_context = GUMBO_TAG_BODY;
    options.max_errors = 0;
    GumboOutput *output =
        gumbo_parse_with_options(&options, utf8.constData(), static_cast<size_t>(utf8.size()));
    QList<Item> items;
    const GumboVector *top = output && output->root ? childrenOf(output->root) : nullptr;
    for (unsigned int i = 0; top && i < top->length; ++i) {
        const auto *node = static_cast<const GumboNode *>(top->data[i]);
        if (isText(node)) {
            appendText(items, restoreEscapes(QString::fromUtf8(node->v.text.text)));
            continue;
        }
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE)
            continue; // comments
        Item item;
        item.tag = tagName(node);
        item.attributes = attributesOf(node);
        const GumboTag tag = node->v.element.tag;
        if (tag == GUMBO_TAG_BR) {
            item.kind = ItemKind::Break;
        } else if (tag == GUMBO_TAG_IMG) {
            if (!item.hasAttribute(QStringLiteral("href")))
                continue;
            item.kind = ItemKind::Image;
        } else if (tag == GUMBO_TAG_A) {
            if (!item.hasAttribute(QStringLiteral("href")))
                continue;
            item.kind = ItemKind::Link;
            item.text = restoreEscapes(flattenText(node));
        } else {
            item.kind = ItemKind::Format;
            item.text = restoreEscapes(flattenText(node));
        }
        items.append(item);
    }
    if (output)
        gumbo_destroy_output(&options, output);
    return items;
}

std::optional<int> parseWholeNumber(const QString &text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    if (i == t.size())
        return std::nullopt;
    for (qsizetype j = i; j < t.size(); ++j) {
        if (t[j] < QLatin1Char('0') || t[j] > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

bool CharStyle::isDefault() const {
    return family == STR_DEFAULT_FAMILY && size == INT_DEFAULT_SIZE && !bold && !underline &&
           !italic && isDefaultColor(color);
}

bool CharStyle::sameAs(const CharStyle &o) const {
    return family == o.family && size == o.size && bold == o.bold && underline == o.underline &&
           italic == o.italic && normalColor(color) == normalColor(o.color);
}

std::optional<ResolvedStyle> resolveFormat(const Item &item, int minFont, int maxFont) {
    ResolvedStyle out;
    CharStyle &s = out.style;
    const QString name = item.attribute(QStringLiteral("name"));
    if (!name.isEmpty())
        s.family = name;
    if (item.hasAttribute(QStringLiteral("size"))) {
        const auto size = parseWholeNumber(item.attribute(QStringLiteral("size")));
        if (!size)
            return std::nullopt;
        s.size = std::clamp(*size, minFont, maxFont);
    }
    if (item.hasAttribute(QStringLiteral("color")))
        s.color = item.attribute(QStringLiteral("color"));
    const auto rgb = colornames::lookup(s.color);
    if (!rgb)
        return std::nullopt;
    out.rgb = *rgb;
    // A bare attribute has an empty value and leaves the style off; any value turns it on.
    s.bold = !item.attribute(QStringLiteral("bold")).isEmpty();
    s.underline = !item.attribute(QStringLiteral("underline")).isEmpty();
    s.italic = !item.attribute(QStringLiteral("italic")).isEmpty();
    return out;
}

QString write(const QList<Run> &runs) {
    QList<Run> merged;
    for (const Run &r : runs) {
        if (r.text.isEmpty() && r.image.isEmpty())
            continue;
        const bool plain = r.href.isEmpty() && r.image.isEmpty();
        if (plain && !merged.isEmpty() && merged.last().href.isEmpty() &&
            merged.last().image.isEmpty() && merged.last().style.sameAs(r.style))
            merged.last().text += r.text;
        else
            merged.append(r);
    }
    QString out;
    for (const Run &r : merged) {
        if (!r.image.isEmpty()) {
            out += QStringLiteral("<img href=\"%1\"").arg(escapeAttribute(r.image));
            if (r.imageWidth > 0 && r.imageHeight > 0)
                out += QStringLiteral(" width=%1 height=%2").arg(r.imageWidth).arg(r.imageHeight);
            out += QLatin1Char('>');
        } else if (!r.href.isEmpty()) {
            out += QStringLiteral("<a href=\"%1\">").arg(escapeAttribute(r.href));
            out += escapeText(r.text, true);
            out += QStringLiteral("</a>");
        } else if (r.style.isDefault()) {
            out += escapeText(r.text, !out.isEmpty());
        } else {
            out += fontTag(r.style);
            out += escapeText(r.text, true);
            out += QStringLiteral("</font>");
        }
    }
    return out;
}

} // namespace markup
