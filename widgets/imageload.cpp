#include "widgets/imageload.h"

#include "core/diag.h"
#include "core/helpers.h"
#include "core/programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace {

QString resolve(const QString &name) {
    if (!name.isEmpty() && QFileInfo(name).isFile())
        return name;
    return QDir(programfolder::imagesFolder()).filePath(name);
}

// Downscaling in several halving steps before the final smooth pass approximates a Lanczos
// filter closely enough for icons and avoids the aliasing of a single bilinear step.
QImage highQualityScale(const QImage &src, int w, int h) {
    QImage img = src.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    while (img.width() / 2 >= w && img.height() / 2 >= h)
        img = img.scaled(img.width() / 2, img.height() / 2, Qt::IgnoreAspectRatio,
                         Qt::SmoothTransformation);
    return img.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QImage fitImage(const QImage &image, int width, int height) {
    if (image.isNull() || width <= 0 || height <= 0)
        return image;
    const auto size = getRealSizeScale(image.width(), image.height(), width, height);
    if (size[0] <= 0 || size[1] <= 0)
        return QImage();
    if (size[0] == image.width() && size[1] == image.height())
        return image;
    return highQualityScale(image, size[0], size[1]);
}

QImage loadImageRaw(const QString &name, int width, int height) {
    const QString path = resolve(name);
    QImageReader reader(path);
    // Icon files hold several sizes; take the largest so scaling down stays sharp.
    QImage best;
    if (reader.imageCount() > 1) {
        for (int i = 0; i < reader.imageCount(); ++i) {
            if (!reader.jumpToImage(i))
                break;
            const QImage frame = reader.read();
            if (!frame.isNull() && frame.width() * frame.height() > best.width() * best.height())
                best = frame;
        }
    } else {
        best = reader.read();
    }
    if (best.isNull()) {
        diag::write(QStringLiteral("loadImage: %1: %2").arg(reader.errorString(), path));
        return QImage();
    }
    return fitImage(best, width, height);
}

QPixmap loadImage(const QString &name, int width, int height) {
    const QImage img = loadImageRaw(name, width, height);
    return img.isNull() ? QPixmap() : QPixmap::fromImage(img);
}

QImage concatenate_images(const QImage &first, const QImage &second, int below) {
    const int w = below ? first.width() : first.width() + second.width();
    const int h = below ? first.height() + second.height() : first.height();
    QImage out(w, h, QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, first.convertToFormat(QImage::Format_RGB32));
    p.drawImage(below ? 0 : first.width(), below ? first.height() : 0,
                second.convertToFormat(QImage::Format_RGB32));
    return out;
}
