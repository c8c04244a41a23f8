#include "platform/linux/qtscreengrabber.h"

#include "core/guihost.h"
#include "core/diag.h"
#include "platform/linux/gifwriter.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPixmap>
#include <QScreen>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

const QString LABEL = QStringLiteral("屏幕截图");

QString failure(const QString &why) {
    return QStringLiteral("【%1】%2").arg(LABEL, why);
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

} // namespace

QString QtScreenGrabber::shoot(const ShotRequest &request, GuiHost *host) {
    QByteArray format;
    if (!request.path.isEmpty()) {
        format = QFileInfo(request.path).suffix().toLower().toLatin1();
        if (format != "gif" && !QImageWriter::supportedImageFormats().contains(format))
            return failure(
                QStringLiteral("不支持的图片格式：.%1").arg(QString::fromLatin1(format)));
    }
    quint32 window = 0;
    if (request.area == ShotArea::ActiveWindow) {
        window = activeWindow();
        if (window == 0)
            return failure(QStringLiteral("没有活动窗口"));
    }

    QImage picture;
    QString error;
    const bool ran = host && host->runOnGui([&] {
        QScreen *screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
        if (!screen) {
            error = failure(QStringLiteral("没有可用的屏幕"));
            return;
        }
        QPixmap shot;
        switch (request.area) {
        case ShotArea::Region: {
            const QRect whole = screen->geometry();
            QRect area = whole;
            if (request.region.width() > 0 && request.region.height() > 0) {
                if (!whole.contains(request.region)) {
                    error = failure(QStringLiteral("截图区域超出屏幕范围（屏幕 %1×%2）")
                                        .arg(whole.width())
                                        .arg(whole.height()));
                    return;
                }
                area = request.region;
            }
            shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
            break;
        }
        case ShotArea::AllScreens: {
            const QRect all = screen->virtualGeometry();
            shot = screen->grabWindow(0, all.x(), all.y(), all.width(), all.height());
            break;
        }
        case ShotArea::ActiveWindow:
            shot = screen->grabWindow(window);
            break;
        }
        if (shot.isNull()) {
            error = failure(QStringLiteral("截取屏幕失败"));
            return;
        }
        if (request.path.isEmpty())
            QGuiApplication::clipboard()->setPixmap(shot);
        else
            picture = shot.toImage();
    });
    if (!ran)
        return failure(QStringLiteral("没有可用的图形界面"));
    if (!error.isEmpty() || request.path.isEmpty())
        return error;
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
