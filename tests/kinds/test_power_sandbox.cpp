#include "powerrunsupport.h"

#ifdef Q_OS_LINUX

#include "platform/linux/linuxcommandrunner.h"
#include "sandboxes.h"
#include "support/xvfbdisplay.h"

#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// The real Linux side against servers the test started itself.
class SandboxRunTest : public PowerRunTest {
protected:
    LinuxCommandRunner real;
    LinuxPowerSide desktop{real};
    ScopedEnv env;
};

TEST_F(SandboxRunTest, SoundAndMicrophoneMuteAreAppliedToThePrivateSoundServer) {
    PulseSandbox pulse;
    if (!pulse.ok())
        GTEST_SKIP() << "no private sound server: " << pulse.why().toStdString();
    pulse.pointClientsAt(env);
    env.set("XDG_CONFIG_HOME", pulse.home() + "/.config");
    start(desktop, real);
    ASSERT_EQ(pulse.muted(false), "no");
    ASSERT_EQ(pulse.muted(true), "no");

    const QList<int> kinds = {2, 45, 3, 46};
    for (int i = 0; i < kinds.size(); ++i)
        createThroughEditor(kinds[i], 10.0 * (i + 1));
    armAll();
    const QList<std::pair<QString, QString>> states = {
        {"yes", "no"}, {"yes", "yes"}, {"no", "yes"}, {"no", "no"}};
    for (const auto &[sink, source] : states) {
        runFor(10);
        EXPECT_EQ(pulse.muted(false), sink);
        EXPECT_EQ(pulse.muted(true), source);
    }
    EXPECT_EQ(logStatuses(), QList<int>(4, 0));
    EXPECT_TRUE(errorTexts().isEmpty());

    // The editor's own test reaches the same server.
    TaskValues basic = basicValues(3, clock.wallNow() + 100);
    standardSetup editor({nullptr, 0, basic, 8, services});
    questions.answer(questionbox::Answer::Yes);
    driveModal(editor, [&] {
        QTest::mouseClick(editor.testButtons().at(0), Qt::LeftButton);
        QTest::mouseClick(editor.cancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(pulse.muted(false), "yes");
}

TEST_F(SandboxRunTest, ScreenSaverIsActivatedOnTheDisplayAndMonitorOffNeedsDpms) {
    if (QStandardPaths::findExecutable("xset").isEmpty())
        GTEST_SKIP() << "xset is not installed (x11-xserver-utils)";
    XvfbDisplay x(QSize(640, 480));
    if (!x.ok())
        GTEST_SKIP() << "no private X display: " << x.why().toStdString();
    const int before = screenSaverState(x.display());
    if (before < 0)
        GTEST_SKIP() << "the screen saver state of " << x.display().toStdString()
                     << " cannot be read";
    ASSERT_EQ(before, 0);
    env.set("DISPLAY", x.display());
    start(desktop, real);

    QProcess query;
    query.start("xset", {"q"});
    ASSERT_TRUE(query.waitForFinished(30000));
    const bool dpms = QString::fromLocal8Bit(query.readAll()).contains("DPMS is");

    createThroughEditor(5, 10);
    createThroughEditor(6, 20);
    armAll();
    runFor(10);
    EXPECT_EQ(screenSaverState(x.display()), 1);
    runFor(10);
    if (dpms) {
        EXPECT_EQ(logStatuses(), QList<int>({0, 0}));
    } else {
        EXPECT_EQ(logStatuses(), QList<int>({0, 1}));
        EXPECT_EQ(errorTexts(),
                  QStringList{"【关闭显示器】当前 X 服务器不支持 DPMS 电源管理，无法关闭显示器"});
    }
}

} // namespace

#endif
