// Draws the QR picture of the about and welcome windows and writes it as C++ source holding
// the PNG in base64, so the windows decode it in memory and need no file for it.

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <QStringList>

#include <qrencode.h>

#include <cstdio>

namespace {

// A neutral text: the program's name and version, nothing to pay to.
constexpr char QR_TEXT[] = "Vellorin V1.2.1 - 定时任务助手";
constexpr int MODULE = 4; // pixels per module
constexpr int QUIET = 4;  // modules of white border

QImage drawCode(QString *error) {
    QRcode *code = QRcode_encodeString8bit(QR_TEXT, 0, QR_ECLEVEL_M);
    if (!code) {
        *error = QStringLiteral("libqrencode could not encode the text");
        return {};
    }
    const int side = (code->width + 2 * QUIET) * MODULE;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(255);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            if ((code->data[y * code->width + x] & 1) == 0)
                continue;
            for (int dy = 0; dy < MODULE; ++dy) {
                uchar *line = image.scanLine((y + QUIET) * MODULE + dy);
                for (int dx = 0; dx < MODULE; ++dx)
                    line[(x + QUIET) * MODULE + dx] = 0;
            }
        }
    }
    QRcode_free(code);
    return image;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: vellorin_qrgen OUT.cpp\n");
        return 2;
    }
    QString error;
    const QImage image = drawCode(&error);
    if (image.isNull()) {
        std::fprintf(stderr, "vellorin_qrgen: %s\n", qPrintable(error));
        return 1;
    }
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (!QImageWriter(&png, "png").write(image)) {
        std::fprintf(stderr, "vellorin_qrgen: cannot write the PNG\n");
        return 1;
    }
    const QByteArray base64 = png.data().toBase64();
    QByteArray source = "// Written by vellorin_qrgen; do not edit.\n"
                        "extern const char VELLORIN_SUPPORT_QR_PNG_BASE64[];\n"
                        "const char VELLORIN_SUPPORT_QR_PNG_BASE64[] =\n";
    for (qsizetype i = 0; i < base64.size(); i += 96)
        source += "    \"" + base64.mid(i, 96) + "\"\n";
    source += "    ;\n";
    QFile current(args.at(1));
    if (current.open(QIODevice::ReadOnly) && current.readAll() == source)
        return 0;
    current.close();
    QSaveFile out(args.at(1));
    if (!out.open(QIODevice::WriteOnly) || out.write(source) != source.size() || !out.commit()) {
        std::fprintf(stderr, "vellorin_qrgen: cannot write %s\n", qPrintable(args.at(1)));
        return 1;
    }
    return 0;
}
