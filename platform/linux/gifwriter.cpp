#include "platform/linux/gifwriter.h"

#include <QHash>
#include <QImage>
#include <QSaveFile>

#include <gif_lib.h>

#include <memory>
#include <vector>

namespace {

int writeToFile(GifFileType *gif, const GifByteType *bytes, int length) {
    auto *file = static_cast<QSaveFile *>(gif->UserData);
    return static_cast<int>(file->write(reinterpret_cast<const char *>(bytes), length));
}

struct MapDeleter {
    void operator()(ColorMapObject *map) const { GifFreeMapObject(map); }
};

// A picture of at most 256 colours keeps them exactly; false when it has more.
bool exactPalette(const QImage &rgb, ColorMapObject *map, std::vector<GifByteType> &indexes) {
    QHash<quint32, int> seen;
    const int width = rgb.width();
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar *line = rgb.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            const uchar *p = line + 3 * x;
            const quint32 key = (quint32(p[0]) << 16) | (quint32(p[1]) << 8) | p[2];
            auto it = seen.constFind(key);
            if (it == seen.constEnd()) {
                if (seen.size() == 256)
                    return false;
                const int index = static_cast<int>(seen.size());
                map->Colors[index] = {p[0], p[1], p[2]};
                it = seen.insert(key, index);
            }
            indexes[static_cast<size_t>(y) * width + x] = static_cast<GifByteType>(it.value());
        }
    }
    return true;
}

QString gifError(const char *step, int code) {
    const char *text = GifErrorString(code);
    return QStringLiteral("%1: %2").arg(QLatin1String(step),
                                        text ? QString::fromLatin1(text) : QString::number(code));
}

} // namespace

namespace gifwriter {

QString write(const QImage &picture, const QString &path) {
    if (picture.isNull())
        return QStringLiteral("no picture");
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const int width = rgb.width();
    const int height = rgb.height();
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<GifByteType> red(pixels), green(pixels), blue(pixels), indexes(pixels);
    for (int y = 0; y < height; ++y) {
        const uchar *line = rgb.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            red[i] = line[3 * x];
            green[i] = line[3 * x + 1];
            blue[i] = line[3 * x + 2];
        }
    }
    int colours = 256;
    std::unique_ptr<ColorMapObject, MapDeleter> map(GifMakeMapObject(colours, nullptr));
    if (!map)
        return QStringLiteral("no memory for the palette");
    if (!exactPalette(rgb, map.get(), indexes) &&
        GifQuantizeBuffer(static_cast<unsigned>(width), static_cast<unsigned>(height), &colours,
                          red.data(), green.data(), blue.data(), indexes.data(),
                          map->Colors) == GIF_ERROR)
        return QStringLiteral("the colours cannot be reduced");

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    int code = 0;
    GifFileType *gif = EGifOpen(&file, writeToFile, &code);
    if (!gif)
        return gifError("open", code);
    bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map.get()) != GIF_ERROR &&
              EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) != GIF_ERROR;
    for (int y = 0; ok && y < height; ++y)
        ok = EGifPutLine(gif, indexes.data() + static_cast<size_t>(y) * width, width) != GIF_ERROR;
    const int failed = ok ? 0 : gif->Error;
    if (EGifCloseFile(gif, &code) == GIF_ERROR && ok)
        return gifError("close", code);
    if (!ok)
        return gifError("write", failed);
    if (!file.commit())
        return file.errorString();
    return QString();
}

} // namespace gifwriter
