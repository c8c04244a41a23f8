// Does one thing the way a run of the program does, with the platform the program itself
// creates for the session it finds (on a Wayland desktop: the portal sides, Qt through XWayland):
//   vellorin_wayland_helper clipboard TEXT | shot PATH [MODE] | keys EXPR | move X Y | click |
//   state PID
// It writes "result ok" or "result <error>", then "done", and stays (the clipboard's owner) until
// stdin closes.
#include "helperhost.h"
#include "core/keys.h"
#include "kinds/screenshot/screenshotactions.h"
#include "kinds/values/valuesactions.h"
#include "platform/guisession.h"
#include "platform/inputcontrol.h"
#include "platform/platform.h"
#include "platform/windowcontrol.h"

#include <QApplication>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace {

QString perform(const Services &s, const QStringList &a) {
    const QString what = a.value(1);
    if (what == QLatin1String("clipboard"))
        return setClipboardText(s, a.value(2)).error;
    if (what == QLatin1String("shot"))
        return screenshotImage(s, a.value(3).toInt(), a.value(2), 0, 0, 0, 0).error;
    if (what == QLatin1String("keys"))
        return s.keyboard->pressKeys(parseKeyExpression(a.value(2)).groups);
    if (what == QLatin1String("move"))
        return s.mouse->moveCursor(CursorMove::OnScreen, a.value(2).toInt(), a.value(3).toInt());
    if (what == QLatin1String("click"))
        return s.mouse->click(MouseButton::Left, 1);
    if (what == QLatin1String("state"))
        return s.windows->setState({QString(), a.value(2)}, WindowState::Minimize);
    return QStringLiteral("unknown command ") + what;
}

} // namespace

int main(int argc, char **argv) {
    chooseGuiBackend();
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    const std::unique_ptr<Platform> platform = Platform::create();
    HelperHost host;
    const Services services = platform->services(nullptr, &host);
    std::printf("qpa %s\n", qPrintable(QGuiApplication::platformName()));

    // As a run does: on a thread of its own, the GUI thread free to answer.
    std::atomic<bool> finished{false};
    QString result;
    std::thread run([&] {
        result = perform(services, a);
        finished = true;
    });
    while (!finished)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    run.join();
    std::printf("result %s\ndone\n", result.isEmpty() ? "ok" : result.toUtf8().constData());
    std::fflush(stdout);

    return serveUntilStdinCloses(app);
}
