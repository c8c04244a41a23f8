// Takes screenshots the way a screenshot task does, on the X display of $DISPLAY, from several
// threads at once:
//   vellorin_shot_helper MODE PATH X Y WIDTH HEIGHT COUNT
// An empty PATH puts the picture on the clipboard. It writes "result ok" or "result <error>"
// per shot, then "done", and stays the clipboard's owner until stdin closes.
#include "helperhost.h"
#include "kinds/screenshot/screenshotactions.h"
#include "platform/linux/qtscreengrabber.h"
#include "platform/services.h"

#include <QGuiApplication>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <thread>
#include <unistd.h>
#include <vector>

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 8) {
        std::fprintf(stderr, "usage: MODE PATH X Y WIDTH HEIGHT COUNT\n");
        return 2;
    }
    HelperHost host;
    QtScreenGrabber grabber;
    Services services;
    services.host = &host;
    services.screenshots = &grabber;

    const int count = a[7].toInt();
    std::vector<QString> results(static_cast<size_t>(count));
    std::atomic<int> finished{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i)
        threads.emplace_back([&, i] {
            while (!go)
                std::this_thread::yield();
            const ActionResult r = screenshotImage(services, a[1].toInt(), a[2], a[3].toInt(),
                                                   a[4].toInt(), a[5].toInt(), a[6].toInt());
            results[static_cast<size_t>(i)] = r.ok() ? QStringLiteral("ok") : r.error;
            ++finished;
        });
    go = true;
    while (finished < count)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    for (std::thread &t : threads)
        t.join();
    for (const QString &r : results)
        std::printf("result %s\n", r.toUtf8().constData());
    std::printf("done\n");
    std::fflush(stdout);

    return serveUntilStdinCloses(app);
}
