#pragma once

#include "core/messagerequest.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>
#include <mutex>
#include <vector>

class QWidget;
class messageBox;

// Shows the message boxes of the runs on the GUI thread. A run's thread calls showMessage and
// waits; the box is built on the thread this object lives on, so the GUI thread itself never
// waits and any number of boxes may be open at once. The application's GUI host forwards its
// showMessage here. Create it on the GUI thread; it must outlive the runs that may call it
// (destroy it after the scheduler has shut down).
class MessageHost : public QObject {
    Q_OBJECT
public:
    explicit MessageHost(QObject *parent = nullptr);
    // Answers every run still waiting with 'cancel'.
    ~MessageHost() override;

    // Any thread: shows the box and returns its answer once it has closed. Called on the GUI
    // thread it waits in a local event loop, so the program keeps running meanwhile.
    MessageAnswer showMessage(const MessageRequest &request);

    // The window that owns the boxes (the main window); boxes opened while it is gone have no
    // owner. GUI thread.
    void setOwner(QWidget *owner);

    // Closes every open box with 'cancel', so the runs waiting on them go on. Boxes asked for
    // later still open. GUI thread.
    void closeAll();
    // At quit: closes every open box with 'cancel' and answers every request that has not
    // opened yet, and every later one, with 'cancel' at once. GUI thread.
    void shutdown();

    // The boxes open now, oldest first. GUI thread.
    QList<messageBox *> openBoxes() const;
    // Runs waiting for a box, whether it has opened yet or not. Any thread.
    int waitingCount() const;

signals:
    // A box has been built and shown.
    void boxOpened(messageBox *box);

private:
    struct Pending;

    void open(const std::shared_ptr<Pending> &pending);
    static void finish(const std::shared_ptr<Pending> &pending, const MessageAnswer &answer);
    void forget(const std::shared_ptr<Pending> &pending);
    std::vector<std::shared_ptr<Pending>> pendingCopy() const;

    QPointer<QWidget> m_owner;
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<Pending>> m_pending; // guarded by m_mutex
    bool m_refusing = false;                         // guarded by m_mutex
};
