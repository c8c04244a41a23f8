#pragma once

#include <QString>
#include <QVariantList>

#include <functional>

// Log rows that the logs database refused (a full disk, a damaged file) wait here, in memory and
// in a journal beside the databases, and are written when it accepts writes again: in the order
// they were given, each once, in this run or at the next start.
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

// Opens the journal in the data folder (its space reserved while the disk has room) and writes
// the rows an earlier run left in it, unless logs.db holds them already. Once the folders are
// fixed, before the first row.
void openJournal();
QString journalPath();
// At the end of the program: writes what waits if it can. The text to tell the user when rows
// still wait (how many, why and where they are kept), empty otherwise. Closes the journal,
// which is removed when empty.
QString finish();

// How many rows may wait; rows beyond it are counted and dropped.
void setBound(qsizetype rows);
// Forgets the waiting rows and the count, closing the journal as an ending program does (a
// fresh start for tests).
void reset();

} // namespace logbacklog
