// A screenshot task run by the scheduler on a Wayland desktop whose portal (a fake on a private
// bus) refuses the request: a failed run, with the portal's reason in the error log.
#include "core/catalogue.h"
#include "kindrunsupport.h"
#include "kindtestsupport.h"
#include "platform/linux/portalscreengrabber.h"
#include "support/privateportal.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class PortalShotRunTest : public KindRunTest {};

TEST_F(PortalShotRunTest, ARefusedRequestIsAFailedRunWithTheReasonLogged) {
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("desktop.png"));
    QImage desktop(64, 48, QImage::Format_RGB32);
    desktop.fill(Qt::white);
    ASSERT_TRUE(desktop.save(picture));
    PrivatePortal portal({QStringLiteral("--refuse"), QStringLiteral("Screenshot=2")}, picture);
    if (!portal.started())
        GTEST_SKIP() << portal.why().toStdString();
    DisplaySession session;
    session.wayland = true;
    PortalScreenGrabber grabber(portal.bus(), session, WAIT_LIMIT_MS);
    services.screenshots = &grabber;
    startRuns();

    const QDir out(dir.filePath(QStringLiteral("out")));
    ASSERT_TRUE(out.mkpath(QStringLiteral(".")));
    addTask(kinds::Screenshot, 10,
            {out.filePath(QStringLiteral("截图#.png")), QStringLiteral("1")});
    EXPECT_GT(scheduler->startRunTask().count, 0);
    runFor(10);
    EXPECT_EQ(logStatuses(), QList<int>{1});
    const QStringList errors = errorTexts();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("【屏幕截图】桌面门户未能截图：桌面拒绝了请求")))
        << errors[0].toStdString();
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(portal.calls({QStringLiteral("Screenshot")}).size(), 1);
}

} // namespace
