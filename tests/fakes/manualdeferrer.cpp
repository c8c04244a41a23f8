#include "fakes/manualdeferrer.h"

#include <algorithm>

ManualDeferrer::ManualDeferrer() : m_previous(setDeferrer(this)) {}

ManualDeferrer::~ManualDeferrer() {
    setDeferrer(m_previous);
}

void ManualDeferrer::after(QObject *context, int ms, std::function<void()> fn) {
    m_calls.append(
        {m_now + std::max(0, ms), m_serial++, QPointer<QObject>(context), context, std::move(fn)});
}

void ManualDeferrer::advance(qint64 ms) {
    const qint64 target = m_now + ms;
    for (;;) {
        auto next =
            std::min_element(m_calls.begin(), m_calls.end(), [](const Call &a, const Call &b) {
                return a.due != b.due ? a.due < b.due : a.serial < b.serial;
            });
        if (next == m_calls.end() || next->due > target)
            break;
        // Taken off the list first: the call may defer new calls.
        Call call = *next;
        m_calls.erase(next);
        m_now = call.due;
        if (call.guard)
            call.fn();
    }
    m_now = target;
}

QList<QObject *> ManualDeferrer::contexts() const {
    QList<QObject *> out;
    for (const Call &c : m_calls)
        out.append(c.context);
    return out;
}
