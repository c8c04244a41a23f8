// The program itself on a Wayland desktop (a headless sway with XWayland and swaybar as the
// notification host, started by the test): its windows come through XWayland, and its tray
// icon is registered with the desktop's host and brings the window back.

#include "core/database.h"
#include "core/settings.h"
#include "support/swaysession.h"
#include "support/temphome.h"
#include "support/waitfor.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

class WaylandDesktopTest : public HomeTest {
protected:
    void SetUp() override {
        program = QCoreApplication::applicationDirPath() + QStringLiteral("/vellorin");
        if (!QFileInfo(program).isExecutable())
            GTEST_SKIP() << "the program is not built";
        if (!sway.ok())
            GTEST_SKIP() << sway.why().toStdString();
    }

    bool mainWindowShown(qint64 pid, QString *shell = nullptr) {
        for (const SwayWindow &w : sway.windows())
            if (w.pid == pid) {
                if (shell)
                    *shell = w.shell;
                return true;
            }
        return false;
    }
    // The status-notifier items swaybar's watcher holds.
    QStringList trayItems() {
        const QString reply = QString::fromUtf8(sway.output(
            QStringLiteral("gdbus"),
            {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
             QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("--object-path"),
             QStringLiteral("/StatusNotifierWatcher"), QStringLiteral("--method"),
             QStringLiteral("org.freedesktop.DBus.Properties.Get"),
             QStringLiteral("org.kde.StatusNotifierWatcher"),
             QStringLiteral("RegisteredStatusNotifierItems")}));
        QStringList items;
        static const QRegularExpression quoted(QStringLiteral("'([^']+)'"));
        for (const QRegularExpressionMatch &m : quoted.globalMatch(reply))
            items << m.captured(1);
        return items;
    }

    QString program;
    SwaySession sway;
};

TEST_F(WaylandDesktopTest, StartsInTheTrayAndItsIconShowsTheWindowThroughXWayland) {
    if (QStandardPaths::findExecutable(QStringLiteral("gdbus")).isEmpty())
        GTEST_SKIP() << "gdbus is not installed (package libglib2.0-bin)";
    updateDbSetup(setup::ShowIcon, 1);
    QProcess *app =
        sway.start(program, {QStringLiteral("--home"), home.path()}, sway.environment());
    ASSERT_TRUE(app->waitForStarted(WAIT_LIMIT_MS));
    QStringList items;
    ASSERT_TRUE(waitFor([&] { return !(items = trayItems()).isEmpty(); }))
        << "no icon registered with the notification host; " << sway.programsLog().toStdString();
    EXPECT_FALSE(mainWindowShown(app->processId()));

    // A click on the icon, as swaybar sends it.
    const QString item = items.first();
    const qsizetype slash = item.indexOf(QLatin1Char('/'));
    const QString service = slash < 0 ? item : item.left(slash);
    const QString path = slash < 0 ? QStringLiteral("/StatusNotifierItem") : item.mid(slash);
    sway.output(QStringLiteral("gdbus"),
                {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                 service, QStringLiteral("--object-path"), path, QStringLiteral("--method"),
                 QStringLiteral("org.kde.StatusNotifierItem.Activate"), QStringLiteral("10"),
                 QStringLiteral("10")});
    QString shell;
    ASSERT_TRUE(waitFor([&] { return mainWindowShown(app->processId(), &shell); }))
        << sway.programsLog().toStdString();
    // The clipboard and the X tools keep working where XWayland is there.
    EXPECT_EQ(shell, QStringLiteral("xwayland"));
}

} // namespace
