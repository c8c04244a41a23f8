#include "app/commandline.h"

#include "app/commandchannel.h"
#include "app/singleinstance.h"
#include "app/taskcommands.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/programfolder.h"
#include "platform/localpeer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

struct Options {
    QCommandLineOption home{QStringLiteral("home"),
                            QStringLiteral("Keep databases and settings in DIR."),
                            QStringLiteral("DIR")};
    QCommandLineOption list{QStringLiteral("list"),
                            QStringLiteral("Print every task in the tree's order: id, parent "
                                           "id, kind, status, start time or delay, name, "
                                           "separated by tabs.")};
    QCommandLineOption exportFile{QStringLiteral("export"),
                                  QStringLiteral("Write all tasks, or the tree of --task ID, "
                                                 "to FILE."),
                                  QStringLiteral("FILE")};
    QCommandLineOption task{QStringLiteral("task"),
                            QStringLiteral("With --export: only the tree of main task ID."),
                            QStringLiteral("ID")};
    QCommandLineOption importFile{
        QStringLiteral("import"),
        QStringLiteral("Add the tasks of FILE, all or none, and print how many were added."),
        QStringLiteral("FILE")};
    QCommandLineOption run{QStringLiteral("run"),
                           QStringLiteral("Run task ID now in the running program."),
                           QStringLiteral("ID")};
    QCommandLineOption start{QStringLiteral("start"),
                             QStringLiteral("Arm task ID in the running program."),
                             QStringLiteral("ID")};
    QCommandLineOption stop{
        QStringLiteral("stop"),
        QStringLiteral("Stop task ID and its armed sub-tasks in the running program."),
        QStringLiteral("ID")};
};

void print(std::FILE *stream, const QString &text) {
    if (!text.isEmpty())
        localpeer::writeConsole(stream, text.endsWith(QLatin1Char('\n')) ? text : text + '\n');
}

int usage(const QString &why) {
    print(stderr, QStringLiteral("vellorin: %1\nTry 'vellorin --help'.").arg(why));
    return INT_EXIT_USAGE;
}

// A task id: a whole number above 0.
std::optional<qint64> taskId(const QString &text) {
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok && id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

// Qt's own options (-platform NAME, -style NAME, -reverse and the like) are the window's: they
// are left to the application object, which takes them out of argv itself.
QStringList withoutQtOptions(const QStringList &arguments) {
    static const QStringList withValue = {
        "platform",    "platformpluginpath", "platformtheme", "plugin",     "qwindowgeometry",
        "qwindowicon", "qwindowtitle",       "style",         "stylesheet", "session",
        "display",     "geometry",           "qwindowtitle"};
    static const QStringList alone = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    QStringList out;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        QString name = a;
        while (name.startsWith(QLatin1Char('-')))
            name.remove(0, 1);
        const QString bare = name.section(QLatin1Char('='), 0, 0);
        if (i > 0 && a.startsWith(QLatin1Char('-')) && withValue.contains(bare)) {
            if (!name.contains(QLatin1Char('=')))
                ++i; // its value
            continue;
        }
        if (i > 0 && a.startsWith(QLatin1Char('-')) &&
            (alone.contains(name) || bare == QLatin1String("qmljsdebugger")))
            continue;
        out.append(a);
    }
    return out;
}

int perform(const CommandRequest &request) {
    const commandchannel::Handed handed = commandchannel::handToRunningProgram(
        SingleInstance::serverName(programfolder::dataFolder()), request);
    CommandAnswer answer = handed.answer;
    if (!handed.running) {
        // Running, starting and stopping need the program; they touch no file, so a program
        // just starting on the folder is never kept waiting behind them.
        const bool onFiles = request.kind == CommandRequest::Kind::List ||
                             request.kind == CommandRequest::Kind::Export ||
                             request.kind == CommandRequest::Kind::Import;
        // A folder the program has never run on lists nothing rather than failing.
        if (onFiles)
            createTables();
        answer = performOnDatabases(request, systemClock().wallNow());
    }
    print(stdout, answer.out);
    if (!answer.err.isEmpty())
        print(stderr, QStringLiteral("vellorin: ") + answer.err);
    return answer.status;
}

std::optional<int> parseAndRun(const QStringList &arguments, StartOptions *start) {
    Options o;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Vellorin: a desktop automation scheduler. Without a command it opens "
                       "its window; with one it hands the command to the program running on the "
                       "data folder, or works on the databases when none runs."));
    parser.addHelpOption();
    parser.addVersionOption();
    for (const QCommandLineOption *option :
         {&o.home, &o.list, &o.exportFile, &o.task, &o.importFile, &o.run, &o.start, &o.stop})
        parser.addOption(*option);
    if (!parser.parse(withoutQtOptions(arguments)))
        return usage(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        print(stdout, parser.helpText());
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        print(stdout, QStringLiteral("vellorin %1").arg(QCoreApplication::applicationVersion()));
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return usage(
            QStringLiteral("unexpected argument '%1'.").arg(parser.positionalArguments().first()));
    start->home = parser.value(o.home);

    QList<const QCommandLineOption *> commands;
    for (const QCommandLineOption *option :
         {&o.list, &o.exportFile, &o.importFile, &o.run, &o.start, &o.stop})
        if (parser.isSet(*option))
            commands.append(option);
    if (commands.size() > 1)
        return usage(QStringLiteral("give one of --list, --export, --import, --run, --start, "
                                    "--stop at a time."));
    if (parser.isSet(o.task) && !parser.isSet(o.exportFile))
        return usage(QStringLiteral("--task goes with --export only."));
    if (commands.isEmpty())
        return std::nullopt;

    CommandRequest request;
    const QCommandLineOption *command = commands.first();
    const QString value = command == &o.list ? QString() : parser.value(*command);
    if (command == &o.list) {
        request.kind = CommandRequest::Kind::List;
    } else if (command == &o.exportFile || command == &o.importFile) {
        request.kind =
            command == &o.exportFile ? CommandRequest::Kind::Export : CommandRequest::Kind::Import;
        if (value.isEmpty())
            return usage(QStringLiteral("--%1 needs a FILE.").arg(command->names().first()));
        // The running program has a working folder of its own.
        request.file = QFileInfo(value).absoluteFilePath();
        if (parser.isSet(o.task)) {
            const std::optional<qint64> id = taskId(parser.value(o.task));
            if (!id)
                return usage(
                    QStringLiteral("--task needs a task id, not '%1'.").arg(parser.value(o.task)));
            request.task = *id;
        }
    } else {
        request.kind = command == &o.run     ? CommandRequest::Kind::Run
                       : command == &o.start ? CommandRequest::Kind::Start
                                             : CommandRequest::Kind::Stop;
        const std::optional<qint64> id = taskId(value);
        if (!id)
            return usage(QStringLiteral("--%1 needs a task id, not '%2'.")
                             .arg(command->names().first(), value));
        request.task = *id;
    }

    const programfolder::Choice folders =
        programfolder::init(QCoreApplication::applicationFilePath(), start->home);
    if (!folders.ok) {
        print(stderr, QStringLiteral("vellorin: --home %1: the folder cannot be written")
                          .arg(QDir::toNativeSeparators(folders.unwritable)));
        return INT_EXIT_USAGE;
    }
    return perform(request);
}

} // namespace

std::optional<int> runCommandLine(int argc, char *argv[], StartOptions *options) {
    // A core application only: it needs no display, and gives the arguments as the system
    // passed them (on Windows, in UTF-16 whatever the code page).
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vellorin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELLORIN_VERSION));
    return parseAndRun(QCoreApplication::arguments(), options);
}
