#include "platform/linux/shotoutput.h"

#include "core/diag.h"
#include "core/guihost.h"
#include "platform/linux/gifwriter.h"
#include "platform/linux/clipboardreader.h"
#include "platform/linux/linuxtool.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace shotoutput {

QString failure(const QString &why) {
    return QStringLiteral("【屏幕截图】%1").arg(why);
}

QString formatOf(const ShotRequest &request, QByteArray *format) {
    format->clear();
    if (request.path.isEmpty())
        return QString();
    *format = QFileInfo(request.path).suffix().toLower().toLatin1();
    // Qt reads GIF but has no writer for it; giflib writes it.
    if (*format != "gif" && !QImageWriter::supportedImageFormats().contains(*format))
        return failure(QStringLiteral("不支持的图片格式：.%1").arg(QString::fromLatin1(*format)));
    return QString();
}

// The window _NET_ACTIVE_WINDOW names, 0 when there is none or no display.
quint32 activeWindow() {
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    quint32 window = 0;
    if (xcb_connection_has_error(c) == 0) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const char name[] = "_NET_ACTIVE_WINDOW";
        xcb_intern_atom_reply_t *atom =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
        if (atom && atom->atom != XCB_NONE) {
            xcb_get_property_reply_t *p = xcb_get_property_reply(
                c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
            if (p && p->format == 32 && xcb_get_property_value_length(p) >= 4)
                std::memcpy(&window, xcb_get_property_value(p), 4);
            std::free(p);
        }
        std::free(atom);
    }
    xcb_disconnect(c);
    return window;
}

QRect activeWindowRect() {
    const quint32 window = activeWindow();
    if (window == 0)
        return QRect();
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    QRect rect;
    if (xcb_connection_has_error(c) == 0) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_get_geometry_reply_t *g =
            xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
        xcb_translate_coordinates_reply_t *t = xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr);
        if (g && t)
            rect = QRect(t->dst_x, t->dst_y, g->width, g->height);
        std::free(g);
        std::free(t);
    }
    xcb_disconnect(c);
    return rect;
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
        return linuxtool::labelled(QStringLiteral("屏幕截图"), confirmClipboardOfRun(nullptr));
    }
    if (format == "gif") {
        const QString why = gifwriter::write(picture, request.path);
        if (why.isEmpty())
            return QString();
        diag::write(QStringLiteral("GIF screenshot %1: %2").arg(request.path, why));
        return failure(QStringLiteral("无法写入截图文件：%1").arg(request.path));
    }
    if (!picture.save(request.path, format.constData()))
        return failure(QStringLiteral("无法写入截图文件：%1").arg(request.path));
    return QString();
}

} // namespace shotoutput
