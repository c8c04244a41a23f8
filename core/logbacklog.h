#pragma once

#include <QString>
#include <QVariantList>

#include <functional>

// Log rows that the logs database refused (a full disk, a damaged file) wait here, in memory,
// and are written when it accepts writes again: in the order they were given, each once.
namespace logbacklog {

inline constexpr qsizetype INT_DEFAULT_BOUND = 10000;

// Writes one row into logs.db; when that fails, or rows already wait, the row joins the queue
// (after those waiting) and the queue is tried. A row beyond the bound is dropped and counted.
void write(const QString &statement, const QVariantList &values);

// Tries the waiting rows in order; true when none waits any more.
bool retry();

struct State {
    qsizetype waiting = 0; // rows kept for later
    qint64 dropped = 0;    // rows lost since writing last worked
    QString error;         // why the last try failed
};
State state();

// Called, on whatever thread wrote or retried, each time rows begin to wait and each time none
// waits any more; an empty function stops it. It may not call back into this module.
void setOnWaitingChanged(std::function<void()> notify);

// How many rows may wait; rows beyond it are counted and dropped.
void setBound(qsizetype rows);
// Forgets the waiting rows and the count (a fresh start for tests).
void reset();

} // namespace logbacklog
