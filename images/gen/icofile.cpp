#include "icofile.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>

namespace {

constexpr int HEADER_SIZE = 6;
constexpr int ENTRY_SIZE = 16;

struct Entry {
    QByteArray head; // the first 12 bytes of the directory entry: size, colours, planes, bits
    QByteArray data; // the image itself
};

quint32 readLe32(const QByteArray &bytes, int at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 readLe16(const QByteArray &bytes, int at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

bool encodeOne(const QImage &image, Entry *entry, QString *error) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "ico");
    if (!writer.write(image)) {
        *error = QStringLiteral("ICO writer: %1").arg(writer.errorString());
        return false;
    }
    const QByteArray file = buffer.data();
    if (file.size() < HEADER_SIZE + ENTRY_SIZE || readLe16(file, 2) != 1 ||
        readLe16(file, 4) != 1) {
        *error = QStringLiteral("ICO writer produced an unexpected file");
        return false;
    }
    const quint32 size = readLe32(file, HEADER_SIZE + 8);
    const quint32 offset = readLe32(file, HEADER_SIZE + 12);
    if (offset + quint64(size) > quint64(file.size())) {
        *error = QStringLiteral("ICO writer produced a truncated file");
        return false;
    }
    entry->head = file.mid(HEADER_SIZE, 12);
    entry->data = file.mid(offset, size);
    return true;
}

void appendLe16(QByteArray *out, quint16 value) {
    char b[2];
    qToLittleEndian(value, b);
    out->append(b, 2);
}

void appendLe32(QByteArray *out, quint32 value) {
    char b[4];
    qToLittleEndian(value, b);
    out->append(b, 4);
}

} // namespace

QByteArray encodeIco(const QList<QImage> &images, QString *error) {
    QList<Entry> entries;
    for (const QImage &image : images) {
        if (image.isNull() || image.width() > 256 || image.height() > 256) {
            *error = QStringLiteral("ICO images must be between 1 and 256 pixels");
            return {};
        }
        Entry entry;
        if (!encodeOne(image, &entry, error))
            return {};
        entries << entry;
    }
    QByteArray out;
    appendLe16(&out, 0);
    appendLe16(&out, 1);
    appendLe16(&out, quint16(entries.size()));
    quint32 offset = HEADER_SIZE + ENTRY_SIZE * entries.size();
    for (const Entry &entry : entries) {
        out.append(entry.head);
        appendLe32(&out, offset);
        offset += entry.data.size();
    }
    for (const Entry &entry : entries)
        out.append(entry.data);
    return out;
}
