#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>

// The three database files and the four access operations. Every call runs one statement with
// bound values on the calling thread's own connection to the file, which stays open with its
// prepared statements for the next call; no connection is shared between threads.

inline const QString DB_SYSTEM = QStringLiteral("system.db");
inline const QString DB_TASK = QStringLiteral("task.db");
inline const QString DB_LOGS = QStringLiteral("logs.db");

using DbRow = QVariantList;

struct DbRows {
    bool ok = false;
    QString error;
    QList<DbRow> rows;
};

// Runs a select; on failure ok is false and error says why (the caller decides what happens).
DbRows getDatabFromSQL(const QString &statement, const QVariantList &values = {},
                       const QString &database = DB_SYSTEM);

// Runs one statement that changes data and commits it; false (and nothing committed) on failure.
bool setDatabFromSQL(const QString &statement, const QVariantList &values = {},
                     const QString &database = DB_SYSTEM);

// Same as setDatabFromSQL, but a failure is handed back in error instead of the diagnostic log;
// for callers that retry and report failures themselves.
bool trySetDatabFromSQL(const QString &statement, const QVariantList &values,
                        const QString &database, QString *error);

// Runs the statements, each with its values, in one transaction: all are committed or none.
bool trySetDatabFromSQL(const QList<std::pair<QString, QVariantList>> &statements,
                        const QString &database, QString *error);

// Runs one insert count times in one transaction, all committed or none; valuesOf(i, ids) gives
// the values of insert i, ids holding the rows inserted before it. ids ends with every row's id.
bool tryInsertRows(const QString &statement, int count,
                   const std::function<QVariantList(int, const QList<qint64> &)> &valuesOf,
                   const QString &database, QList<qint64> *ids, QString *error);

// Same as setDatabFromSQL, and hands back the id of the inserted row.
bool setDatabFromSQL(const QString &statement, const QVariantList &values, const QString &database,
                     qint64 *insertedId);

// The value stored under name in setup, or the caller's default.
QString getDatabSetup(const QString &name, const QString &defaultValue = QString());
int getDatabSetupInt(const QString &name, int defaultValue);

bool updateDbSetup(const QString &name, const QVariant &value);

// Creates the four tables if missing, in their fixed order.
void createTables();
// Creates the two log tables if missing; false and error set on failure, nothing logged.
bool createLogTables(QString *error);

// Reads the whole file once. A file that fails is kept from every write for the rest of the run
// (its reads fail as before), so that no default goes over what may still be saved from it;
// hands back what failed, empty when it reads well or is not there yet.
QString checkDatabase(const QString &database);

// Closes the calling thread's kept connections; its next call opens the file again. Windows
// refuses to remove or replace a file that a connection holds open.
void releaseThreadConnections();

// Full path of a database file in the data folder.
QString databasePath(const QString &database);
