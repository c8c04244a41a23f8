#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "platform/filesystemops.h"

#include <functional>
#include <memory>
#include <vector>

class QLocalServer;
class QLocalSocket;
struct CommandAnswer;
struct CommandRequest;

// One running program per data folder: a second start (autostart and a click on the menu entry)
// would arm every task again. The first start holds a lock file in the data folder and listens
// on local sockets named after the folder's path and after its identity; a later start asks it
// to come forward and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString &dataFolder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this start is the one to run. False when another copy runs on the data folder;
    // it has then been asked to bring its window forward (waiting at most waitMs for its
    // answer), and refusal() says why this start ends.
    bool claim(int waitMs = 800);

    enum class Refusal { None, Raised, NoAnswer };
    Refusal refusal() const { return m_refusal; }
    // The refusal in words, for stderr; empty when the start runs.
    QString refusalText() const;

    // The socket name of a data folder; equal for every spelling of the same folder.
    static QString serverName(const QString &dataFolder);
    // The socket name of the folder itself (its device and number): a folder renamed or
    // reached through another path keeps it. Empty when the folder cannot be read.
    static QString identityName(const QString &dataFolder);

    // Answers the commands of the command line that other starts hand over.
    void setCommandHandler(std::function<CommandAnswer(const CommandRequest &)> handler);

signals:
    // Another start asked for the window.
    void raiseRequested();

private:
    enum class Probe { Nobody, Answered, Silent };
    Probe probe(int replyMs) const;
    static Probe ask(const QString &name, int replyMs);
    bool refuse(Refusal why);
    void listen();
    void onConnection(QLocalServer *server);
    // One line a connected start sent; false ends its connection.
    bool handleLine(QLocalSocket *socket, const QByteArray &line);

    QString m_folder;
    QStringList m_names;
    fsops::FileLock m_lock;
    std::vector<std::unique_ptr<QLocalServer>> m_servers;
    Refusal m_refusal = Refusal::None;
    std::function<CommandAnswer(const CommandRequest &)> m_commands;
};
