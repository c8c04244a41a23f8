#pragma once

#include "widgets/deferred.h"

#include <QList>
#include <QPointer>

#include <functional>

// Delayed GUI calls that run only when the test moves time on; installed for its lifetime.
class ManualDeferrer : public Deferrer {
public:
    ManualDeferrer();
    ~ManualDeferrer() override;
    ManualDeferrer(const ManualDeferrer &) = delete;
    ManualDeferrer &operator=(const ManualDeferrer &) = delete;

    void after(QObject *context, int ms, std::function<void()> fn) override;

    // Runs every call that comes due within ms, in time order, then stands at the end.
    void advance(qint64 ms);

    qsizetype pending() const { return m_calls.size(); }
    // The objects the pending calls are bound to.
    QList<QObject *> contexts() const;

private:
    struct Call {
        qint64 due;
        quint64 serial;
        QPointer<QObject> guard;
        QObject *context;
        std::function<void()> fn;
    };
    Deferrer *m_previous;
    QList<Call> m_calls;
    qint64 m_now = 0;
    quint64 m_serial = 0;
};
