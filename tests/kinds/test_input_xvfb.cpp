// Key press and mouse tasks for real: XTest on an X display of the test's own, received by a Qt
// window (xcb) that has the focus and writes down every event it gets.

#include "kinds/keys/keysactions.h"
#include "kinds/mouse/mouseactions.h"
#include "platform/linux/xtestinput.h"
#include "platform/services.h"
#include "support/waitfor.h"
#include "support/x11user.h"
#include "support/xvfbdisplay.h"
#include "inputwindowclient.h"
#include "xinputprobe.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace {

class InputXvfbTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!xvfb.ok())
            GTEST_SKIP() << xvfb.why().toStdString();
        window = std::make_unique<InputWindow>(xvfb);
        ASSERT_TRUE(window->ok()) << window->why().toStdString();
        services.keyboard = &keyboard;
        services.mouse = &mouse;
    }

    XvfbDisplay xvfb;
    std::unique_ptr<InputWindow> window;
    XTestKeyboard keyboard{xvfb.display()};
    XTestMouse mouse{xvfb.display()};
    Services services;
};

QString hex(uint n) {
    return QStringLiteral("0x") + QString::number(n, 16);
}

bool isModifierKey(uint key) {
    return key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Shift;
}

// Key lines as compared: modifiers only on the group's own key, whose press must carry them;
// Num Lock, which the keypad digits may switch on for their press, is left out.
QStringList keyLines(const QStringList &events) {
    QStringList out;
    for (const QString &e : events) {
        const QStringList p = e.split(QLatin1Char(' '));
        if (p.size() != 3 || (p[0] != QLatin1String("P") && p[0] != QLatin1String("R"))) {
            out.append(e);
            continue;
        }
        const uint key = p[1].toUInt(nullptr, 16);
        if (key == Qt::Key_NumLock)
            continue;
        out.append(p[0] == QLatin1String("P") && !isModifierKey(key) ? e : p[0] + ' ' + p[1]);
    }
    return out;
}

struct KeyCase {
    const char *group;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

TEST_F(InputXvfbTest, EveryGroupArrivesOnceInOrderAndNoKeyStaysDown) {
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers pad = Qt::KeypadModifier;
    const KeyCase cases[] = {
        {"a", Qt::Key_A, none},
        {"z", Qt::Key_Z, none},
        {"0", Qt::Key_0, none},
        {"9", Qt::Key_9, none},
        {"F1", Qt::Key_F1, none},
        {"F12", Qt::Key_F12, none},
        {"0x60", Qt::Key_0, pad},
        {"0x65", Qt::Key_5, pad},
        {"0x69", Qt::Key_9, pad},
        {"multiply", Qt::Key_Asterisk, pad},
        {"add", Qt::Key_Plus, pad},
        {"subtract", Qt::Key_Minus, pad},
        {"divide", Qt::Key_Slash, pad},
        {"enter", Qt::Key_Return, none},
        {"esc", Qt::Key_Escape, none},
        {"tab", Qt::Key_Tab, none},
        {"ctrl+c", Qt::Key_C, Qt::ControlModifier},
        {"alt+x", Qt::Key_X, Qt::AltModifier},
        {"shift+b", Qt::Key_B, Qt::ShiftModifier},
        {"ctrl+shift+F5", Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier},
        {"ctrl+alt+shift+delete", Qt::Key_Delete,
         Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier},
    };
    QStringList groups;
    QStringList expected;
    for (const KeyCase &c : cases) {
        groups.append(QString::fromLatin1(c.group));
        QList<uint> held;
        if (c.modifiers & Qt::ControlModifier)
            held.append(Qt::Key_Control);
        if (c.modifiers & Qt::AltModifier)
            held.append(Qt::Key_Alt);
        if (c.modifiers & Qt::ShiftModifier)
            held.append(Qt::Key_Shift);
        for (uint m : held)
            expected.append("P " + hex(m));
        expected.append("P " + hex(c.key) + ' ' + hex(c.modifiers.toInt()));
        expected.append("R " + hex(c.key));
        for (auto it = held.rbegin(); it != held.rend(); ++it)
            expected.append("R " + hex(*it));
    }
    const ActionResult r = pressKey(services, groups.join(QLatin1Char(' ')));
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    // Sent before pressKey returned: nothing is still held now.
    EXPECT_EQ(xprobe::heldKeys(xvfb.display()), QStringList());
    EXPECT_EQ(keyLines(window->events()), expected);
}

TEST_F(InputXvfbTest, AnUnknownKeyInAnyGroupSendsNoKeyAtAll) {
    const ActionResult r = pressKey(services, QStringLiteral("a b ctrl+nosuchkey c"));
    EXPECT_EQ(r.error.toStdString(), "【键盘按键】未知的按键名称“nosuchkey”");
    EXPECT_EQ(window->events(), QStringList());
}

struct MouseCase {
    const char *what;
    int button;
    int action;
    bool move;
    int mode;
    QPoint at;
    QPoint expected; // where the pointer ends, relative to the window's origin for mode 0 cases
    QStringList events;
};

TEST_F(InputXvfbTest, ThePointerEndsWhereEachMoveSaysAndTheWindowCountsTheButtons) {
    const QPoint o = window->origin();
    ASSERT_TRUE(mouse.moveCursor(CursorMove::OnScreen, 120, 120).isEmpty());
    // Each case lands far from the last, so that two clicks of one button never read as a
    // double click of the window.
    const MouseCase cases[] = {
        {"screen, left click", 0, 0, true, 1, {150, 150}, {150, 150}, {"M 1 press"}},
        {"window, left double click",
         0,
         1,
         true,
         0,
         {150, 150},
         o + QPoint(150, 150),
         {"M 1 press", "M 1 double"}},
        {"relative, right click", 1, 0, true, 2, {-60, 40}, o + QPoint(90, 190), {"M 2 press"}},
        {"screen, middle click", 2, 0, true, 1, {400, 300}, {400, 300}, {"M 4 press"}},
        {"window, wheel up 3",
         3,
         3,
         true,
         0,
         {30, 40},
         o + QPoint(30, 40),
         {"W 120", "W 120", "W 120"}},
        {"no move, wheel down 2", 3, -2, false, 0, {}, o + QPoint(30, 40), {"W -120", "W -120"}},
        {"no move, right double click",
         1,
         1,
         false,
         1,
         {},
         o + QPoint(30, 40),
         {"M 2 press", "M 2 double"}},
    };
    for (const MouseCase &c : cases) {
        const ActionResult r = mouseAction(services, c.button, c.action,
                                           c.move ? std::optional(c.at.x()) : std::nullopt,
                                           c.move ? std::optional(c.at.y()) : std::nullopt, c.mode);
        EXPECT_TRUE(r.ok()) << c.what << ": " << r.error.toStdString();
        EXPECT_EQ(xprobe::pointer(xvfb.display()), c.expected) << c.what;
        EXPECT_EQ(window->events(), c.events) << c.what;
    }
}

TEST_F(InputXvfbTest, APointOffTheScreenMovesNothingAndClicksNothing) {
    ASSERT_TRUE(mouse.moveCursor(CursorMove::OnScreen, 200, 200).isEmpty());
    const struct {
        int mode;
        int x;
        int y;
        const char *point;
    } cases[] = {
        {1, 800, 100, "（800, 100）"}, // the screen is 800 × 600
        {1, -1, 100, "（-1, 100）"},
        {2, -300, 0, "（-100, 200）"},
        {0, 10, 600, ""}, // below the screen from the window's corner
    };
    for (const auto &c : cases) {
        const ActionResult r = mouseAction(services, 0, 0, c.x, c.y, c.mode);
        EXPECT_TRUE(r.error.startsWith("【鼠标动作】")) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains("超出屏幕范围（800×600）")) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.point))) << r.error.toStdString();
        EXPECT_EQ(xprobe::pointer(xvfb.display()), QPoint(200, 200));
    }
    EXPECT_EQ(window->events(), QStringList());
}

// Under a window manager the active window is the one it names, and window points count from
// the corner of its frame, as the window's outer corner is on the other side.
TEST(InputXvfbWindowManager, WindowPointsCountFromTheActiveWindowsFrame) {
    XvfbDisplay xvfb;
    if (!xvfb.ok())
        GTEST_SKIP() << xvfb.why().toStdString();
    QString why;
    // Started only once openbox serves requests: a window mapped before is never managed.
    if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
        GTEST_SKIP() << "openbox is not installed";
    std::unique_ptr<QProcess> wm = xvfb.startWindowManager(&why);
    ASSERT_TRUE(wm) << why.toStdString();
    InputWindow window(xvfb);
    ASSERT_TRUE(window.ok()) << window.why().toStdString();
    // Points count from the active window, which is this one once openbox has focused it.
    X11User user(xvfb.display());
    ASSERT_TRUE(waitFor([&] { return user.activeWindow() != 0; })) << "no window became active";
    XTestKeyboard keyboard(xvfb.display());
    XTestMouse mouse(xvfb.display());
    Services services;
    services.keyboard = &keyboard;
    services.mouse = &mouse;
    // The wheel object with no steps: a move alone.
    ActionResult r = mouseAction(services, 3, 0, 0, 0, 0);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const QRect frame = xprobe::topLevelUnderPointer(xvfb.display());
    EXPECT_EQ(xprobe::pointer(xvfb.display()), frame.topLeft());
    ASSERT_TRUE(frame.contains(window.origin())) << "the frame holds the window";
    ASSERT_NE(frame.topLeft(), window.origin()) << "openbox draws a title bar above it";
    // A point of the frame's window that lies inside the recording window is clicked there.
    const QPoint inside = window.origin() - frame.topLeft() + QPoint(10, 10);
    r = mouseAction(services, 0, 0, inside.x(), inside.y(), 0);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(xprobe::pointer(xvfb.display()), window.origin() + QPoint(10, 10));
    EXPECT_EQ(window.eventsUntil("M 1 press"), QStringList({"M 1 press"}));
    EXPECT_EQ(window.events(), QStringList());
    XvfbDisplay::end(wm.get());
}

} // namespace
