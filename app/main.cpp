#include "app/apphost.h"
#include "app/commandline.h"
#include "app/mainwindow.h"
#include "app/programlifetime.h"
#include "app/qttranslations.h"
#include "app/remotecommands.h"
#include "app/setupopener.h"
#include "app/singleinstance.h"
#include "app/startfolders.h"
#include "app/taskeditoropener.h"
#include "core/clock.h"
#include "core/diag.h"
#include "core/logbacklog.h"
#include "core/programfolder.h"
#include "core/qtruntime.h"
#include "core/settings.h"
#include "engine/dispatcher.h"
#include "engine/scheduler.h"
#include "kinds/family/familyregistry.h"
#include "kinds/values/valuesactions.h"
#include "platform/guisession.h"
#include "platform/platform.h"
#include "widgets/fonts.h"
#include "widgets/imageload.h"
#include "widgets/markupview.h"
#include "dialogs/aboutwindow.h"
#include "dialogs/logmanager.h"
#include "dialogs/tasktree.h"
#include "dialogs/tasktype.h"

#include <QApplication>
#include <QPointer>

#include <cstdio>

int main(int argc, char *argv[]) {
    prepareQtRuntime();
    // Read before any window is made: the commands need no display.
    StartOptions options;
    if (const std::optional<int> rc = runCommandLine(argc, argv, &options))
        return *rc;
    chooseGuiBackend();
    QApplication app(argc, argv);
    const FontWarmup fonts;
    QApplication::setApplicationName(QStringLiteral("vellorin"));
    // Closing the window cancels nothing; the program ends when no run is left.
    QApplication::setQuitOnLastWindowClosed(false);

    // Before the first box: Qt's own buttons and dialogs speak Chinese too.
    const bool translated = loadQtTranslations(QCoreApplication::applicationDirPath()) != nullptr;

    if (const int rc = fixStartFolders(QCoreApplication::applicationFilePath(), options.home))
        return rc;
    // Read while the start goes on; the window takes them when it is made.
    ImagePreload pictures(MainWindow::pictureFiles());
    // Before any task is armed: a second start on the same data folder only brings the first
    // window forward.
    SingleInstance instance(programfolder::dataFolder());
    if (!instance.claim()) {
        std::fprintf(stderr, "%s\n", qPrintable(instance.refusalText()));
        return instance.refusal() == SingleInstance::Refusal::Raised ? 0 : 1;
    }
    diag::write(QStringLiteral("starting in %1").arg(programfolder::programFolder()));
    // Rows a run before could not write go in first.
    logbacklog::openJournal();
    if (!translated)
        diag::write(QStringLiteral("%1 not found in %2; Qt's own texts stay English")
                        .arg(STR_QT_TRANSLATION,
                             qtTranslationFolders(QCoreApplication::applicationDirPath())
                                 .join(QStringLiteral(", "))));

    const std::unique_ptr<Platform> platform = Platform::create();
    AppHost host;
    Clock &clock = systemClock();
    const Services services = platform->services(&clock, &host);
    Dispatcher dispatcher(services);
    // Links in formatted texts open through the same opener as the link kind.
    setUrlOpener([&services](const QString &href) { openWebFromUrl(services, href); });
    Scheduler scheduler(clock, dispatcher, host);
    ProgramLifetime lifetime(scheduler, [] { QApplication::quit(); });
    // Open boxes are answered so that the runs waiting on them can end.
    QObject::connect(&app, &QApplication::aboutToQuit, &host, [&host] { host.answerOpenBoxes(); });

    MainWindowContext context;
    context.scheduler = &scheduler;
    context.clock = &clock;
    context.host = &host;
    context.hotkey = services.hotkey;
    context.pictures = &pictures;
    context.openers.logManager = openLogManager;
    context.openers.taskTree = openTaskTree;
    context.openers.kindOverview = openTaskType;
    context.openers.welcome = readme;
    context.openers.about = about;
    context.openers.taskEditor = taskEditorOpener(services);
    const WakeLinks wake{services.wakeTimer, &scheduler};
    applyWakeToRun(wake, setup::intValue(setup::WakeToRun) != 0);
    context.openers.settings =
        settingsOpener(services.autostart, QCoreApplication::applicationFilePath(), wake,
                       restartArguments(options.home));
    QPointer<MainWindow> window = new MainWindow(context);
    window->setAttribute(Qt::WA_DeleteOnClose);
    host.setMessageOwner(window);
    QObject::connect(window, &MainWindow::closed, &lifetime,
                     [&lifetime] { lifetime.windowClosed(); });
    QObject::connect(&instance, &SingleInstance::raiseRequested, window, [window] {
        if (window->isMinimized())
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->showMainWindow();
    });
    RemoteCommands commands(scheduler, clock, window);
    instance.setCommandHandler(
        [&commands](const CommandRequest &r) { return commands.perform(r); });
    window->start();

    const int rc = QApplication::exec();
    delete window.data();
    scheduler.shutdown();
    // An editor closed just before may have left a background query running.
    if (!families().waitAtShutdown(35000))
        diag::write(QStringLiteral("family background work still running at exit"));
    ProgramLifetime::finishLogs(stderr);
    return rc;
}
