#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

// The log rows that wait for logs.db, on disk as well as in memory, so that a program ending
// during an outage loses none: each row is appended and synced when it starts to wait; the file
// is emptied once the rows are in logs.db. Space for it is reserved while the disk has room.
// Not thread-safe: its one user holds its own lock.
class LogJournal {
public:
    struct Row {
        QString statement;
        QVariantList values;
    };

    ~LogJournal();

    // Opens the journal file at path (made when missing), hands back the rows it holds in their
    // order and cuts a torn last row off. Without a file nothing is made yet.
    QList<Row> open(const QString &path);
    // Appends a row and syncs it to the disk; false when it could not be kept there.
    bool append(const Row &row);
    // Forgets every row: the file is emptied and its space reserved again.
    void clear();
    // Closes the file; removes it when it holds no row.
    void close();

    bool isOpen() const { return m_fd >= 0; }
    int rows() const { return m_rows; }
    const QString &path() const { return m_path; }
    // A number that names the journal's present rows (its own serial and their count), stored
    // with the rows' commit so that rows already written are not written again.
    int mark() const;

private:
    bool create();
    void reserve();

    QString m_path;
    int m_fd = -1;
    quint32 m_serial = 0;
    int m_rows = 0;
    qint64 m_end = 0;
};
