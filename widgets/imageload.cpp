#include "widgets/imageload.h"

#include "core/diag.h"
#include "core/helpers.h"
#include "core/programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

QString resolve(const QString &name) {
    if (!name.isEmpty() && QFileInfo(name).isFile())
        return name;
    return QDir(programfolder::imagesFolder()).filePath(name);
}

// Lanczos (a = 3) weights of one axis: for every target pixel the first source pixel it reads
// and the normalised weights from there on. When shrinking, the kernel is widened by the
// ratio so that every source pixel contributes.
struct Taps {
    int first = 0;
    std::vector<float> weights;
};

double lanczos3(double x) {
    constexpr double a = 3.0;
    x = std::fabs(x);
    if (x < 1e-9)
        return 1.0;
    if (x >= a)
        return 0.0;
    const double px = std::numbers::pi * x;
    return a * std::sin(px) * std::sin(px / a) / (px * px);
}

std::vector<Taps> axisTaps(int src, int dst) {
    const double scale = static_cast<double>(dst) / src;
    const double stretch = scale < 1.0 ? 1.0 / scale : 1.0;
    const double support = 3.0 * stretch;
    std::vector<Taps> taps(static_cast<size_t>(dst));
    for (int i = 0; i < dst; ++i) {
        const double center = (i + 0.5) / scale - 0.5;
        const int first = std::max(0, static_cast<int>(std::ceil(center - support)));
        const int last = std::min(src - 1, static_cast<int>(std::floor(center + support)));
        Taps &t = taps[static_cast<size_t>(i)];
        t.first = first;
        double sum = 0;
        for (int j = first; j <= last; ++j) {
            const double w = lanczos3((j - center) / stretch);
            t.weights.push_back(static_cast<float>(w));
            sum += w;
        }
        if (std::fabs(sum) < 1e-12) {
            // Cannot happen for a = 3, but never divide by zero: take the nearest pixel.
            t.first = std::clamp(static_cast<int>(std::lround(center)), 0, src - 1);
            t.weights.assign(1, 1.0f);
            continue;
        }
        for (float &w : t.weights)
            w = static_cast<float>(w / sum);
    }
    return taps;
}

// Separable Lanczos-3 resampling on premultiplied ARGB, so transparent pixels lend no colour
// to their neighbours.
QImage lanczosScale(const QImage &source, int w, int h) {
    const QImage src = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int sw = src.width();
    const int sh = src.height();
    const auto hx = axisTaps(sw, w);
    const auto vy = axisTaps(sh, h);

    // Horizontal pass into floating point, four channels per pixel.
    std::vector<float> tmp(static_cast<size_t>(w) * sh * 4);
    for (int y = 0; y < sh; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        float *out = &tmp[static_cast<size_t>(y) * w * 4];
        for (int x = 0; x < w; ++x) {
            const Taps &t = hx[static_cast<size_t>(x)];
            float a = 0, r = 0, g = 0, b = 0;
            for (size_t k = 0; k < t.weights.size(); ++k) {
                const QRgb p = line[t.first + static_cast<int>(k)];
                const float wk = t.weights[k];
                a += wk * qAlpha(p);
                r += wk * qRed(p);
                g += wk * qGreen(p);
                b += wk * qBlue(p);
            }
            out[x * 4 + 0] = a;
            out[x * 4 + 1] = r;
            out[x * 4 + 2] = g;
            out[x * 4 + 3] = b;
        }
    }

    QImage dst(w, h, QImage::Format_ARGB32_Premultiplied);
    auto clamp8 = [](float v, int hi) {
        return std::clamp(static_cast<int>(std::lround(v)), 0, hi);
    };
    for (int y = 0; y < h; ++y) {
        const Taps &t = vy[static_cast<size_t>(y)];
        auto *line = reinterpret_cast<QRgb *>(dst.scanLine(y));
        for (int x = 0; x < w; ++x) {
            float c[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < t.weights.size(); ++k) {
                const float *p =
                    &tmp[(static_cast<size_t>(t.first) + k) * w * 4 + static_cast<size_t>(x) * 4];
                const float wk = t.weights[k];
                for (int ch = 0; ch < 4; ++ch)
                    c[ch] += wk * p[ch];
            }
            // Ringing may overshoot; a premultiplied colour never exceeds its alpha.
            const int a = clamp8(c[0], 255);
            line[x] = qRgba(clamp8(c[1], a), clamp8(c[2], a), clamp8(c[3], a), a);
        }
    }
    return dst;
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
    return lanczosScale(image, size[0], size[1]);
}

QImage loadImageRaw(const QString &name, int width, int height) {
    const QString path = resolve(name);
    // Only regular files: a device or pipe named in a message must not block the reader.
    if (!QFileInfo(path).isFile()) {
        diag::write(QStringLiteral("loadImage: File not found: %1").arg(path));
        return QImage();
    }
    // Read as its suffix says first: guessing the format loads every image plugin there is.
    QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    if (!reader.canRead()) {
        reader.setFormat(QByteArray());
        reader.setAutoDetectImageFormat(true);
        reader.setFileName(path);
    }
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
    const QImage fitted = fitImage(best, width, height);
    if (fitted.isNull())
        diag::write(QStringLiteral("loadImage: %1×%2 fitted into %3×%4 leaves no pixel: %5")
                        .arg(best.width())
                        .arg(best.height())
                        .arg(width)
                        .arg(height)
                        .arg(path));
    return fitted;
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

ImagePreload::ImagePreload(const QStringList &names) {
    m_thread = std::thread([this, names] {
        for (const QString &name : names)
            m_images.insert(name, loadImageRaw(name));
    });
}

ImagePreload::~ImagePreload() {
    if (m_thread.joinable())
        m_thread.join();
}

QImage ImagePreload::take(const QString &name) {
    if (m_thread.joinable())
        m_thread.join();
    const auto found = m_images.constFind(name);
    return found != m_images.constEnd() ? *found : loadImageRaw(name);
}
