#include "platform/linux/portalscreengrabber.h"

#include "core/diag.h"
#include "core/guihost.h"
#include "platform/linux/shotoutput.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QUrl>

namespace {

using shotoutput::failure;

const QString SCREENSHOT = QStringLiteral("org.freedesktop.portal.Screenshot");

// Where the screens lie in the desktop the portal's picture shows, in Qt's coordinates.
struct Screens {
    QRect primary;
    QRect all;
};

Screens screensOf(GuiHost *host) {
    Screens s;
    if (host)
        host->runOnGui([&] {
            if (QScreen *screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr) {
                s.primary = screen->geometry();
                s.all = screen->virtualGeometry();
            }
        });
    return s;
}

// The part of the picture of the whole desktop that shows area; the picture may have more
// pixels than the desktop has points (a scaled output).
QRect pixelsOf(const QRect &area, const QRect &all, const QSize &picture) {
    if (all.isEmpty())
        return area;
    const double sx = double(picture.width()) / all.width();
    const double sy = double(picture.height()) / all.height();
    return QRect(qRound((area.x() - all.x()) * sx), qRound((area.y() - all.y()) * sy),
                 qRound(area.width() * sx), qRound(area.height() * sy));
}

} // namespace

QString PortalScreenGrabber::shoot(const ShotRequest &request, GuiHost *host) {
    QByteArray format;
    if (const QString bad = shotoutput::formatOf(request, &format); !bad.isEmpty())
        return bad;
    // XWayland knows where its own active window lies; of a native one nothing is known.
    const QRect activeX11 = request.area == ShotArea::ActiveWindow && m_session.x11
                                ? shotoutput::activeWindowRect()
                                : QRect();
    if (request.area == ShotArea::ActiveWindow && activeX11.isEmpty())
        return failure(QStringLiteral("%1不向程序提供活动窗口的位置，桌面门户也只能截取整个桌面，"
                                      "无法只截取活动窗口；请改为截取区域或全部屏幕")
                           .arg(desktopName(m_session)));
    if (m_portal.version(SCREENSHOT) == 0)
        return failure(QStringLiteral("%1没有提供截图门户（org.freedesktop.portal.Screenshot），"
                                      "程序无法读取屏幕：请安装 xdg-desktop-portal 及桌面对应的后端"
                                      "（xdg-desktop-portal-gnome、-kde 或 -wlr）")
                           .arg(desktopName(m_session)));
    const Screens screens = screensOf(host);
    QRect area = activeX11; // empty: the whole picture
    if (request.area == ShotArea::Region) {
        area = request.region.width() > 0 && request.region.height() > 0 ? request.region
                                                                         : screens.primary;
        if (!screens.primary.isEmpty() && !screens.primary.contains(area))
            return failure(QStringLiteral("截图区域超出屏幕范围（屏幕 %1×%2）")
                               .arg(screens.primary.width())
                               .arg(screens.primary.height()));
    }

    const PortalAnswer answer =
        m_portal.request(SCREENSHOT, QStringLiteral("Screenshot"),
                         {QString(), QVariantMap{{QStringLiteral("interactive"), false},
                                                 {QStringLiteral("modal"), false}}},
                         m_limitMs);
    if (!answer.ok())
        return failure(QStringLiteral("桌面门户未能截图：%1").arg(answer.failure));
    const QUrl uri(answer.results.value(QStringLiteral("uri")).toString());
    if (!uri.isLocalFile())
        return failure(QStringLiteral("桌面门户没有给出截图文件（%1）").arg(uri.toString()));
    const QString file = uri.toLocalFile();
    QImage picture(file);
    // The desktop saved the shot among the user's pictures for this task only.
    if (!QFile::remove(file))
        diag::write(QStringLiteral("portal screenshot not removed: %1").arg(file));
    if (picture.isNull())
        return failure(QStringLiteral("无法读取桌面门户的截图文件：%1").arg(file));
    if (!area.isEmpty()) {
        const QRect pixels = pixelsOf(area, screens.all, picture.size());
        if (!picture.rect().contains(pixels))
            return failure(QStringLiteral("截图区域超出屏幕范围（屏幕 %1×%2）")
                               .arg(picture.width())
                               .arg(picture.height()));
        picture = picture.copy(pixels);
    }
    return shotoutput::deliver(picture, request, format, host);
}
