#include "platform/linux/shotoutput.h"

#include "core/guihost.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>

namespace shotoutput {

QString failure(const QString &why) {
    return QStringLiteral("【屏幕截图】%1").arg(why);
}

QString formatOf(const ShotRequest &request, QByteArray *format) {
    format->clear();
    if (request.path.isEmpty())
        return QString();
    *format = QFileInfo(request.path).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(*format))
        return failure(QStringLiteral("不支持的图片格式：.%1").arg(QString::fromLatin1(*format)));
    return QString();
}

bool allBlack(const QImage &picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if ((line[x] & 0xffffff) != 0)
                return false;
    }
    return true;
}

QString deliver(const QImage &picture, const ShotRequest &request, const QByteArray &format,
                GuiHost *host) {
    if (picture.isNull())
        return failure(QStringLiteral("截取屏幕失败"));
    if (allBlack(picture))
        return failure(QStringLiteral("截得的画面全黑（桌面不允许本程序截屏，或屏幕已关闭），"
                                      "未保存"));
    if (request.path.isEmpty()) {
        // QClipboard lives on the GUI thread.
        if (!host || !host->runOnGui([&] { QGuiApplication::clipboard()->setImage(picture); }))
            return failure(QStringLiteral("没有可用的图形界面"));
        return QString();
    }
    if (!picture.save(request.path, format.constData()))
        return failure(QStringLiteral("无法写入截图文件：%1").arg(request.path));
    return QString();
}

} // namespace shotoutput
