#include "kinds/message/messagehost.h"

#include "kinds/message/messagebox.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <condition_variable>

struct MessageHost::Pending {
    MessageRequest request;

    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;    // guarded by mutex
    MessageAnswer answer; // guarded by mutex

    // GUI thread only.
    QPointer<messageBox> box;
    QString errInfo;
    QPointer<QEventLoop> loop;

    bool isDone() {
        std::lock_guard lock(mutex);
        return done;
    }
};

namespace {

MessageAnswer refused() {
    return {STR_MESSAGE_CANCEL, QStringLiteral("消息框未显示：程序正在退出")};
}

} // namespace

MessageHost::MessageHost(QObject *parent) : QObject(parent) {}

MessageHost::~MessageHost() {
    shutdown();
}

MessageAnswer MessageHost::showMessage(const MessageRequest &request) {
    auto pending = std::make_shared<Pending>();
    pending->request = request;
    {
        std::lock_guard lock(m_mutex);
        if (m_refusing)
            return refused();
        m_pending.push_back(pending);
    }
    if (QThread::currentThread() == thread()) {
        QEventLoop loop;
        pending->loop = &loop;
        open(pending);
        if (!pending->isDone())
            loop.exec();
    } else {
        QMetaObject::invokeMethod(
            this, [this, pending] { open(pending); }, Qt::QueuedConnection);
    }
    std::unique_lock lock(pending->mutex);
    pending->changed.wait(lock, [&] { return pending->done; });
    return pending->answer;
}

void MessageHost::setOwner(QWidget *owner) {
    m_owner = owner;
}

void MessageHost::open(const std::shared_ptr<Pending> &pending) {
    if (pending->isDone()) {
        forget(pending);
        return;
    }
    auto *box = new messageBox(m_owner.data(), pending->request);
    box->setAttribute(Qt::WA_DeleteOnClose);
    pending->box = box;
    pending->errInfo = box->errInfo();
    connect(box, &QDialog::finished, this, [this, pending, box] {
        finish(pending, {box->messageResult(), box->errInfo()});
        forget(pending);
    });
    // A box destroyed without closing (its screen went away) still answers.
    connect(box, &QObject::destroyed, this, [this, pending] {
        finish(pending, {STR_MESSAGE_CANCEL, pending->errInfo});
        forget(pending);
    });
    box->show();
    emit boxOpened(box);
}

void MessageHost::finish(const std::shared_ptr<Pending> &pending, const MessageAnswer &answer) {
    {
        std::lock_guard lock(pending->mutex);
        if (pending->done)
            return;
        pending->done = true;
        pending->answer = answer;
    }
    pending->changed.notify_all();
    if (pending->loop)
        pending->loop->quit();
}

void MessageHost::forget(const std::shared_ptr<Pending> &pending) {
    std::lock_guard lock(m_mutex);
    std::erase(m_pending, pending);
}

std::vector<std::shared_ptr<MessageHost::Pending>> MessageHost::pendingCopy() const {
    std::lock_guard lock(m_mutex);
    return m_pending;
}

void MessageHost::closeAll() {
    for (const std::shared_ptr<Pending> &pending : pendingCopy()) {
        if (pending->box)
            pending->box->reject();
    }
}

void MessageHost::shutdown() {
    {
        std::lock_guard lock(m_mutex);
        m_refusing = true;
    }
    closeAll();
    // Requests whose box has not been built yet: their queued open finds them answered.
    for (const std::shared_ptr<Pending> &pending : pendingCopy()) {
        finish(pending, refused());
        forget(pending);
    }
}

QList<messageBox *> MessageHost::openBoxes() const {
    QList<messageBox *> out;
    for (const std::shared_ptr<Pending> &pending : pendingCopy()) {
        if (pending->box && pending->box->isVisible())
            out.append(pending->box.data());
    }
    return out;
}

int MessageHost::waitingCount() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_pending.size());
}
