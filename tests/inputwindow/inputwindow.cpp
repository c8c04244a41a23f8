// A window that takes the focus on its X display and writes every key, button and wheel event
// it receives to stdout, one line each, for the tests that send keys and mouse actions to it:
//   ready <x> <y>          its top-left corner on the screen, once it has the focus
//   P <key> <modifiers>    a key press (Qt key and modifiers in hex); R for a release
//   M <button> press       a button press; "double" for the second press of a double click
//   W <steps>              a wheel turn, in 120ths of a step

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

namespace {

void emitLine(const QString &line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

QString hex(int n) {
    return QStringLiteral("0x") + QString::number(static_cast<uint>(n), 16);
}

class Recorder : public QWidget {
public:
    Recorder() { setFocusPolicy(Qt::StrongFocus); }

protected:
    // Tab and Backtab are keys to record, not focus moves.
    bool focusNextPrevChild(bool) override { return false; }
    void keyPressEvent(QKeyEvent *e) override { key(QStringLiteral("P"), e); }
    void keyReleaseEvent(QKeyEvent *e) override { key(QStringLiteral("R"), e); }
    void mousePressEvent(QMouseEvent *e) override { button(e, QStringLiteral("press")); }
    void mouseDoubleClickEvent(QMouseEvent *e) override { button(e, QStringLiteral("double")); }
    void wheelEvent(QWheelEvent *e) override {
        emitLine(QStringLiteral("W %1").arg(e->angleDelta().y()));
    }

private:
    static void key(const QString &kind, QKeyEvent *e) {
        if (e->isAutoRepeat())
            return;
        emitLine(QStringLiteral("%1 %2 %3").arg(kind, hex(e->key()), hex(e->modifiers().toInt())));
    }
    static void button(QMouseEvent *e, const QString &how) {
        emitLine(QStringLiteral("M %1 %2").arg(static_cast<int>(e->button())).arg(how));
    }
};

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    Recorder window;
    window.setGeometry(100, 100, 400, 300);
    window.show();
    window.activateWindow();
    window.setFocus();
    if (!QTest::qWaitForWindowActive(&window, 30000)) {
        emitLine(QStringLiteral("failed no focus"));
        return 1;
    }
    // Where the server has the window now: a window manager may have placed it after Qt last
    // heard of its position.
    QPoint origin = window.mapToGlobal(QPoint(0, 0));
    if (auto *x11 = app.nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t *c = x11->connection();
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const auto cookie =
            xcb_translate_coordinates(c, static_cast<xcb_window_t>(window.winId()), root, 0, 0);
        if (auto *reply = xcb_translate_coordinates_reply(c, cookie, nullptr)) {
            origin = QPoint(reply->dst_x, reply->dst_y);
            free(reply);
        }
    }
    emitLine(QStringLiteral("ready %1 %2").arg(origin.x()).arg(origin.y()));
    return app.exec();
}
