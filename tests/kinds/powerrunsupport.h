#pragma once

#include "core/catalogue.h"
#include "engine/dispatcher.h"
#include "engine/scheduler.h"
#include "fakes/fakecommandrunner.h"
#include "fakes/fakehost.h"
#include "fakes/manualclock.h"
#include "kinds/power/powereditor.h"
#include "kindrunsupport.h"
#include "kindtestsupport.h"
#include "platform/windows/windisplay.h"
#include "platform/windows/winsession.h"
#include "platform/windows/winsound.h"
#include "support/temphome.h"

#include <QPushButton>
#include <QTest>

#include <chrono>
#include <memory>

#ifdef Q_OS_LINUX
#include "platform/linux/linuxdisplay.h"
#include "platform/linux/linuxsession.h"
#include "platform/linux/linuxsound.h"
#endif

// The concerns the power family reaches, of one side and on one runner.
template <class Sound, class Display, class Session> struct PowerSide {
    explicit PowerSide(CommandRunner &runner) : sound(runner), display(runner), session(runner) {}
    Sound sound;
    Display display;
    Session session;
};
using WindowsPowerSide = PowerSide<WinSound, WinDisplay, WinSession>;
#ifdef Q_OS_LINUX
using LinuxPowerSide = PowerSide<LinuxSound, LinuxDisplay, LinuxSession>;
#endif

// Tasks of the power family made through their editor and run by the scheduler and the
// dispatcher on a manual clock, with the side and runner a test chooses.
class PowerRunTest : public KindRunTest {
protected:
    ScriptedQuestions questions;
    FakeCommandRunner runner;

    // side: anything with the members sound, display and session.
    template <class Side> void start(Side &side, CommandRunner &commands) {
        services.runner = &commands;
        services.sound = &side.sound;
        services.display = &side.display;
        services.session = &side.session;
        startRuns();
    }

    // A main task of the kind, due startIn seconds from now, confirmed in its editor.
    qint64 createThroughEditor(int kind, double startIn) {
        TaskValues basic = basicValues(kind, clock.wallNow() + startIn, kindShortName(kind));
        standardSetup editor({nullptr, 0, basic, 8, services});
        driveModal(editor, [&] { QTest::mouseClick(editor.okButton(), Qt::LeftButton); });
        EXPECT_TRUE(editor.isSuccess()) << kind;
        return editor.createdId();
    }

    void armAll() { EXPECT_GT(scheduler->startRunTask().count, 0); }
};

// A recorded start as one line: how, program, arguments.
inline QStringList describeStarts(const QList<FakeCommandRunner::Call> &calls) {
    QStringList out;
    for (const FakeCommandRunner::Call &c : calls) {
        switch (c.way) {
        case FakeCommandRunner::Way::Native:
            out.append(QStringLiteral("native%1 %2 | %3")
                           .arg(c.wait ? QStringLiteral("+wait") : QString(), c.program,
                                c.nativeArguments));
            break;
        case FakeCommandRunner::Way::Waited:
            out.append(QStringLiteral("waited %1 [%2]")
                           .arg(c.program, c.arguments.join(QLatin1Char(','))));
            break;
        default:
            out.append(QStringLiteral("other %1").arg(c.program));
        }
    }
    return out;
}
