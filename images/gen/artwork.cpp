#include "artwork.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace {

const QString SYMBOLIC_SUFFIX = QStringLiteral("-symbolic.svg");

QImage transparentImage(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The same shape in another colour; the alpha of the shape is kept.
QImage tinted(QImage mask, const QColor &colour) {
    QPainter p(&mask);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(mask.rect(), colour);
    return mask;
}

QPointF roundedTopLeft(QPointF centre, int size) {
    return QPointF(std::round(centre.x() - size / 2.0), std::round(centre.y() - size / 2.0));
}

void fillVertical(QPainter &p, const QRectF &box, qreal radius, const QColor &colour) {
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, colour.lighter(122));
    fill.setColorAt(1, colour.darker(106));
    p.setBrush(fill);
    p.drawRoundedRect(box, radius, radius);
}

// Own shapes are drawn on the same 16-unit grid as the theme's symbolic icons.
void drawWindowShape(QPainter &p, const QRectF &frame, qreal fillOpacity) {
    const qreal line = 1.5;
    const QRectF inner = frame.adjusted(line / 2, line / 2, -line / 2, -line / 2);
    if (fillOpacity > 0) {
        p.save();
        p.setOpacity(p.opacity() * fillOpacity);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(inner, 1.5, 1.5);
        p.restore();
    }
    p.setPen(QPen(Qt::white, line));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(inner, 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(frame.left(), frame.top() + 0.5, frame.width(), 3.0));
}

void drawTree(QPainter &p) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(1, 1, 7, 4), 1, 1);
    p.drawRoundedRect(QRectF(8, 6, 7, 3.5), 1, 1);
    p.drawRoundedRect(QRectF(8, 11.5, 7, 3.5), 1, 1);
    p.setPen(QPen(Qt::white, 1.4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath links;
    links.moveTo(3.5, 5);
    links.lineTo(3.5, 13.25);
    links.lineTo(8, 13.25);
    links.moveTo(3.5, 7.75);
    links.lineTo(8, 7.75);
    p.drawPath(links);
}

void drawVolume(QPainter &p) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const QPointF speaker[] = {{1, 6}, {3.5, 6}, {7, 2.5}, {7, 13.5}, {3.5, 10}, {1, 10}};
    p.drawPolygon(speaker, 6);
    p.drawRoundedRect(QRectF(8.6, 9.5, 1.9, 4), 0.5, 0.5);
    p.drawRoundedRect(QRectF(11.2, 6.5, 1.9, 7), 0.5, 0.5);
    p.setOpacity(0.45);
    p.drawRoundedRect(QRectF(13.8, 3.5, 1.9, 10), 0.5, 0.5);
}

void drawGlobe(QPainter &p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1.5));
    p.drawEllipse(QPointF(8, 8), 6.4, 6.4);
    p.setPen(QPen(Qt::white, 1.2));
    p.drawEllipse(QPointF(8, 8), 2.8, 6.4);
    p.drawLine(QPointF(1.8, 8), QPointF(14.2, 8));
    p.drawLine(QPointF(3.2, 4.6), QPointF(12.8, 4.6));
    p.drawLine(QPointF(3.2, 11.4), QPointF(12.8, 11.4));
}

void drawShiftArrow(QPainter &p) {
    QPainterPath arrow;
    arrow.moveTo(8, 1.75);
    arrow.lineTo(14.5, 8.5);
    arrow.lineTo(11, 8.5);
    arrow.lineTo(11, 14.25);
    arrow.lineTo(5, 14.25);
    arrow.lineTo(5, 8.5);
    arrow.lineTo(1.5, 8.5);
    arrow.closeSubpath();
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arrow);
}

void drawKeycap(QPainter &p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1.4));
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2.5, 2.5);
    p.setPen(QPen(Qt::white, 1.2));
    p.drawRoundedRect(QRectF(3.6, 3.2, 8.8, 8.2), 1.5, 1.5);
    p.setPen(QPen(Qt::white, 1.0));
    p.drawLine(QPointF(2.6, 13.4), QPointF(4.2, 11.2));
    p.drawLine(QPointF(13.4, 13.4), QPointF(11.8, 11.2));
}

// A key label as large as fits: bold, centred, on the device grid rather than the 16-unit one
// so small sizes keep their hinting.
void drawLabel(QPainter &p, const QString &text, int px) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setStretch(QFont::SemiCondensed);
    int pixelSize = std::max(4, int(px * 0.62));
    for (; pixelSize > 4; --pixelSize) {
        font.setPixelSize(pixelSize);
        if (QFontMetricsF(font).horizontalAdvance(text) <= px * 0.96)
            break;
    }
    font.setPixelSize(pixelSize);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, px, px), Qt::AlignCenter, text);
}

} // namespace

ThemeGlyphs::ThemeGlyphs(const QString &themeDir) {
    QDirIterator it(themeDir + QStringLiteral("/scalable"), {QStringLiteral("*") + SYMBOLIC_SUFFIX},
                    QDir::Files, QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext())
        paths << it.next();
    // The order a directory lists its files in varies; keep the choice stable.
    paths.sort();
    for (const QString &path : paths) {
        QString name = QFileInfo(path).fileName();
        name.chop(SYMBOLIC_SUFFIX.size());
        if (!m_files.contains(name))
            m_files.insert(name, path);
    }
}

QString ThemeGlyphs::file(const QString &iconName) const {
    return m_files.value(iconName);
}

QImage Artist::draw(const Recipe &recipe, QSize size, QString *error) const {
    if (recipe.form == Recipe::Placeholder)
        return placeholder(recipe, size, error);
    return tile(recipe, std::min(size.width(), size.height()), error);
}

QImage Artist::tile(const Recipe &recipe, int s, QString *error) const {
    const bool hasBadge = !recipe.badge.isEmpty();
    const int glyphSize = int(std::lround(s * (hasBadge ? 0.58 : 2.0 / 3.0)));
    const QImage mark = glyph(recipe.glyph, glyphSize, error);
    QImage badgeMark;
    if (mark.isNull())
        return {};

    QImage image = transparentImage(s, s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    const qreal margin = std::max(0.5, s / 24.0);
    const qreal border = std::max(1.0, s / 40.0);
    const QRectF box(margin, margin, s - 2 * margin, s - 2 * margin);
    const qreal radius = s * 0.2;
    p.setPen(QPen(recipe.colour.darker(140), border));
    fillVertical(p, box.adjusted(border / 2, border / 2, -border / 2, -border / 2), radius,
                 recipe.colour);

    const QPointF centre = hasBadge ? QPointF(s * 0.43, s * 0.43) : QPointF(s / 2.0, s / 2.0);
    const QPointF at = roundedTopLeft(centre, glyphSize);
    if (s >= 24)
        p.drawImage(at + QPointF(0, std::round(s / 40.0)), tinted(mark, QColor(0, 0, 0, 80)));
    p.drawImage(at, mark);

    if (hasBadge) {
        const qreal outer = s * 0.24;
        const qreal ring = std::max(1.0, s / 24.0);
        const QPointF badgeCentre(s - outer, s - outer);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(badgeCentre, outer, outer);
        const qreal inner = outer - ring;
        QLinearGradient fill(badgeCentre - QPointF(0, inner), badgeCentre + QPointF(0, inner));
        fill.setColorAt(0, recipe.badgeColour.lighter(115));
        fill.setColorAt(1, recipe.badgeColour.darker(110));
        p.setBrush(fill);
        p.drawEllipse(badgeCentre, inner, inner);
        const int badgeSize = std::max(4, int(std::lround(inner * 2 * 0.72)));
        badgeMark = glyph(recipe.badge, badgeSize, error);
        if (badgeMark.isNull())
            return {};
        p.drawImage(roundedTopLeft(badgeCentre, badgeSize), badgeMark);
    }
    return image;
}

QImage Artist::placeholder(const Recipe &recipe, QSize size, QString *error) const {
    const int glyphSize = std::min(size.width(), size.height()) / 2;
    const QImage mark = glyph(recipe.glyph, glyphSize, error);
    if (mark.isNull())
        return {};
    QImage image = transparentImage(size.width(), size.height());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(QPen(recipe.colour.lighter(150), 2, Qt::DashLine));
    p.setBrush(QColor(0xf6, 0xf5, 0xf4));
    p.drawRoundedRect(box, 8, 8);
    p.drawImage(roundedTopLeft(QPointF(size.width() / 2.0, size.height() / 2.0), glyphSize),
                tinted(mark, recipe.colour));
    return image;
}

QImage Artist::glyph(const QString &name, int px, QString *error) const {
    return name.startsWith(QLatin1Char('@')) ? ownGlyph(name, px, error)
                                             : themeGlyph(name, px, error);
}

QImage Artist::themeGlyph(const QString &name, int px, QString *error) const {
    const QString path = m_theme.file(name);
    if (path.isEmpty()) {
        *error = QStringLiteral("the icon theme has no symbolic icon \"%1\"").arg(name);
        return {};
    }
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return {};
    }
    QImage image = transparentImage(px, px);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p, QRectF(0, 0, px, px));
    p.end();
    return tinted(image, Qt::white);
}

QImage Artist::ownGlyph(const QString &name, int px, QString *error) const {
    QImage image = transparentImage(px, px);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (name == QLatin1String("@ctrl") || name == QLatin1String("@alt")) {
        drawLabel(
            p, name == QLatin1String("@ctrl") ? QStringLiteral("Ctrl") : QStringLiteral("Alt"), px);
        return image;
    }
    if (name == QLatin1String("@pageup") || name == QLatin1String("@pagedown")) {
        const bool up = name == QLatin1String("@pageup");
        const QImage chevron =
            themeGlyph(up ? QStringLiteral("go-up") : QStringLiteral("go-down"), px, error);
        if (chevron.isNull())
            return {};
        const qreal step = std::round(px * 2.6 / 16);
        p.drawImage(QPointF(0, -step), chevron);
        p.drawImage(QPointF(0, step), chevron);
        return image;
    }
    p.scale(px / 16.0, px / 16.0);
    if (name == QLatin1String("@window")) {
        drawWindowShape(p, QRectF(1, 2, 14, 12), 0);
    } else if (name == QLatin1String("@trans")) {
        p.setOpacity(0.5);
        drawWindowShape(p, QRectF(0.5, 0.5, 10.5, 9), 1);
        p.setOpacity(1);
        drawWindowShape(p, QRectF(5, 6.5, 10.5, 9), 0.3);
    } else if (name == QLatin1String("@tree")) {
        drawTree(p);
    } else if (name == QLatin1String("@globe")) {
        drawGlobe(p);
    } else if (name == QLatin1String("@volume")) {
        drawVolume(p);
    } else if (name == QLatin1String("@shift")) {
        drawShiftArrow(p);
    } else if (name == QLatin1String("@keycap")) {
        drawKeycap(p);
    } else {
        *error = QStringLiteral("no drawing for glyph \"%1\"").arg(name);
        return {};
    }
    return image;
}
