#include "app/mainwindow.h"
#include "core/database.h"
#include "core/diag.h"
#include "core/programfolder.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vellorin"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption home(QStringLiteral("home"),
                                  QStringLiteral("Keep databases and settings in DIR."),
                                  QStringLiteral("DIR"));
    parser.addOption(home);
    parser.process(app);

    programfolder::init(QCoreApplication::applicationFilePath(), parser.value(home));
    diag::write(QStringLiteral("starting in %1").arg(programfolder::programFolder()));
    createTables();

    MainWindow window;
    window.show();
    return QApplication::exec();
}
