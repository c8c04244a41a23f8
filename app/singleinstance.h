#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;
struct CommandAnswer;
struct CommandRequest;

// One running program per data folder: a second start (autostart and a click on the menu entry)
// would arm every task again. The first start holds a lock file in the data folder and listens
// on a local socket named after it; a later start asks it to come forward and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString &dataFolder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this start is the one to run. False when another program runs on the data
    // folder; it has then been asked to bring its window forward (waiting at most waitMs).
    bool claim(int waitMs = 800);

    // The socket name of a data folder; equal for every spelling of the same folder.
    static QString serverName(const QString &dataFolder);

    // Answers the commands of the command line that other starts hand over.
    void setCommandHandler(std::function<CommandAnswer(const CommandRequest &)> handler);

signals:
    // Another start asked for the window.
    void raiseRequested();

private:
    void onConnection();
    bool askToRaise(int waitMs);

    QString m_name;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
    std::function<CommandAnswer(const CommandRequest &)> m_commands;
};
