#pragma once

#include "core/clock.h"
#include "widgets/deferred.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

#include <algorithm>
#include <functional>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) {
    *os << '"' << s.toStdString() << '"';
}

// Delayed calls that run only when the test moves time on.
class ManualDeferrer : public Deferrer {
public:
    ManualDeferrer() : m_previous(setDeferrer(this)) {}
    ~ManualDeferrer() override { setDeferrer(m_previous); }

    void after(QObject *context, int ms, std::function<void()> fn) override {
        m_calls.append({m_now + std::max(0, ms), m_serial++, QPointer<QObject>(context), context,
                        std::move(fn)});
    }

    // Runs every call that comes due within ms, in time order, then stands at the end.
    void advance(qint64 ms) {
        const qint64 target = m_now + ms;
        for (;;) {
            auto next =
                std::min_element(m_calls.begin(), m_calls.end(), [](const Call &a, const Call &b) {
                    return a.due != b.due ? a.due < b.due : a.serial < b.serial;
                });
            if (next == m_calls.end() || next->due > target)
                break;
            Call call = *next;
            m_calls.erase(next);
            m_now = call.due;
            if (call.guard)
                call.fn();
        }
        m_now = target;
    }

    qsizetype pending() const { return m_calls.size(); }
    // The objects the pending calls are bound to.
    QList<QObject *> contexts() const {
        QList<QObject *> out;
        for (const Call &c : m_calls)
            out.append(c.context);
        return out;
    }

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

// A wall clock standing at one moment.
class FixedClock : public Clock {
public:
    explicit FixedClock(double wall) : m_wall(wall) {}
    double wallNow() const override { return m_wall; }
    qint64 elapsedMs() const override { return 0; }
    void set(double wall) { m_wall = wall; }

private:
    double m_wall;
};

inline double localEpoch(int y, int mo, int d, int h, int mi, int s) {
    return static_cast<double>(QDateTime(QDate(y, mo, d), QTime(h, mi, s)).toSecsSinceEpoch());
}

// The runs of a document: text and character format, line breaks as "\n" runs.
struct Fragment {
    QString text;
    QTextCharFormat format;
    QString color() const {
        return format.foreground().style() == Qt::NoBrush
                   ? QString()
                   : format.foreground().color().name(QColor::HexRgb);
    }
};

inline QList<Fragment> fragmentsOf(const QTextDocument *doc) {
    QList<Fragment> out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().isValid())
                out.append({it.fragment().text(), it.fragment().charFormat()});
        }
        if (b.next().isValid())
            out.append({QStringLiteral("\n"), QTextCharFormat()});
    }
    return out;
}
