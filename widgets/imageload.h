#pragma once

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <thread>

// Loads a picture: an existing path, else the file of that name in the images folder. With a
// box (both sides above 0) it is fitted into it with Lanczos (a = 3) resampling. Only regular
// files are read (a pipe or device named in a message must not block). A failure is
// written to the diagnostic output and yields a null picture.
QPixmap loadImage(const QString &name, int width = 0, int height = 0);
QImage loadImageRaw(const QString &name, int width = 0, int height = 0);

// Scales an image to the fitted size of the box (small images enlarged).
QImage fitImage(const QImage &image, int width, int height);

// The first picture at the top left and the second to its right (below 0) or below it (1),
// on black, without transparency.
QImage concatenate_images(const QImage &first, const QImage &second, int below = 0);

// Reads pictures (as loadImageRaw does) on a thread of its own while the caller goes on.
class ImagePreload {
public:
    explicit ImagePreload(const QStringList &names);
    ~ImagePreload();
    ImagePreload(const ImagePreload &) = delete;
    ImagePreload &operator=(const ImagePreload &) = delete;

    // Waits for the reading; a name that was not asked for is read now.
    QImage take(const QString &name);

private:
    std::thread m_thread;
    QHash<QString, QImage> m_images;
};
