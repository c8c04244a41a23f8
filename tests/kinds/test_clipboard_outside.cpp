// The clipboard read back the way another program reads it, on a display of the test's own:
// what the owner offers is seen, and what it does not offer is a failure with its reason.

#include "platform/linux/clipboardreader.h"
#include "support/waitfor.h"
#include "support/xvfbdisplay.h"
#include "xwindowprobe.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

// How long a check that must fail waits for the content to appear.
constexpr int SHORT_MS = 300;

class ClipboardOutside : public ::testing::Test {
protected:
    XvfbDisplay x{QSize(400, 300)};
    QByteArray savedDisplay = qgetenv("DISPLAY");

    void SetUp() override {
        if (!x.ok())
            GTEST_SKIP() << x.why().toStdString();
        qputenv("DISPLAY", x.display().toLocal8Bit());
    }
    void TearDown() override { qputenv("DISPLAY", savedDisplay); }
};

TEST_F(ClipboardOutside, SeesThePictureAnotherProgramOwnsAndNotTextItNeverSet) {
    // The screenshot helper puts a shot of a coloured window on the clipboard and stays its
    // owner.
    ColourWindow window(x);
    ASSERT_TRUE(window.ok()) << window.why().toStdString();
    QProcess helper;
    QProcessEnvironment env = x.environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    helper.setProcessEnvironment(env);
    helper.setStandardErrorFile(QProcess::nullDevice());
    helper.start(QStringLiteral(VELLORIN_SHOT_HELPER),
                 {QStringLiteral("0"), QString(), QString::number(window.origin().x()),
                  QString::number(window.origin().y()), QStringLiteral("50"), QStringLiteral("40"),
                  QStringLiteral("1")});
    ASSERT_TRUE(waitFor([&] {
        helper.waitForReadyRead(100);
        return helper.peek(4096).contains("done");
    })) << helper.readAll().toStdString();
    ASSERT_TRUE(helper.readAll().contains("result ok"));
    const OutsideClipboard seen = readOutsideClipboard(QStringLiteral("xcb"));
    EXPECT_TRUE(seen.reached);
    EXPECT_TRUE(seen.types.contains(QStringLiteral("image/png")))
        << seen.types.join(' ').toStdString();
    EXPECT_EQ(confirmOutsideClipboard(nullptr, QStringLiteral("xcb")), QString());
    const QString text = QStringLiteral("从任务复制");
    EXPECT_TRUE(confirmOutsideClipboard(&text, QStringLiteral("xcb"), SHORT_MS)
                    .contains(QStringLiteral("桌面没有接受")));
    helper.closeWriteChannel();
    EXPECT_TRUE(helper.waitForFinished(WAIT_LIMIT_MS));
}

TEST_F(ClipboardOutside, AnEmptyClipboardIsAFailureAndNoDesktopIsNothingToCheck) {
    const QString text = QStringLiteral("abc");
    EXPECT_TRUE(confirmOutsideClipboard(&text, QStringLiteral("xcb"), SHORT_MS)
                    .contains(QStringLiteral("桌面没有接受")));
    EXPECT_TRUE(confirmOutsideClipboard(nullptr, QStringLiteral("xcb"), SHORT_MS)
                    .contains(QStringLiteral("桌面没有接受")));
    EXPECT_EQ(confirmOutsideClipboard(&text, QStringLiteral("offscreen")), QString());
}

} // namespace
