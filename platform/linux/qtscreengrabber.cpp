#include "platform/linux/qtscreengrabber.h"

#include "core/guihost.h"
#include "platform/linux/shotoutput.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

namespace {

using shotoutput::failure;

} // namespace

QString QtScreenGrabber::shoot(const ShotRequest &request, GuiHost *host) {
    QByteArray format;
    if (const QString bad = shotoutput::formatOf(request, &format); !bad.isEmpty())
        return bad;
    quint32 window = 0;
    if (request.area == ShotArea::ActiveWindow) {
        window = shotoutput::activeWindow();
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
        picture = shot.toImage();
    });
    if (!ran)
        return failure(QStringLiteral("没有可用的图形界面"));
    if (!error.isEmpty())
        return error;
    return shotoutput::deliver(picture, request, format, host);
}
