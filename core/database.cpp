#include "core/database.h"

#include "core/diag.h"
#include "core/programfolder.h"

#include <QByteArray>
#include <QFileInfo>
#include <QThreadStorage>

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace {

constexpr int BUSY_TIMEOUT_MS = 10000;
// Connections one thread keeps open; the oldest goes when a folder change brings new files.
constexpr std::size_t KEPT_CONNECTIONS = 6;
// Prepared statements one connection keeps; beyond that they are all finalized and made anew.
constexpr std::size_t KEPT_STATEMENTS = 64;

// A file without any write bit is treated as read-only even for root, who could write it.
bool isMarkedReadOnly(const struct stat &st) {
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// One thread's open connection to one file, with the statements it has prepared. It stays
// open between calls; it is only ever used by the thread that opened it.
class KeptDb {
public:
    KeptDb(const QString &path, bool secureDelete) : m_path(path) {
        const QByteArray file = path.toLocal8Bit();
        struct stat st {};
        const bool exists = ::stat(file.constData(), &st) == 0;
        m_readOnly = exists && isMarkedReadOnly(st);
        const int flags =
            (m_readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
            SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr) != SQLITE_OK) {
            m_error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                           : QStringLiteral("cannot open database");
            return;
        }
        sqlite3_busy_timeout(m_db, BUSY_TIMEOUT_MS);
        if (secureDelete)
            sqlite3_exec(m_db, "PRAGMA secure_delete=ON", nullptr, nullptr, nullptr);
        // The file exists now; it is the one this connection reads until it is replaced.
        if (::stat(file.constData(), &st) == 0) {
            m_device = st.st_dev;
            m_inode = st.st_ino;
        }
    }
    ~KeptDb() {
        for (auto &[sql, stmt] : m_statements)
            sqlite3_finalize(stmt);
        if (m_db)
            sqlite3_close_v2(m_db);
    }
    KeptDb(const KeptDb &) = delete;
    KeptDb &operator=(const KeptDb &) = delete;

    bool isOpen() const { return m_db && m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    const QString &path() const { return m_path; }
    sqlite3 *db() const { return m_db; }

    // Still the file at the path, with the same write marking: one removed, replaced or made
    // read-only since is opened anew.
    bool isCurrent() const {
        struct stat st {};
        if (::stat(m_path.toLocal8Bit().constData(), &st) != 0)
            return false;
        return st.st_dev == m_device && st.st_ino == m_inode && isMarkedReadOnly(st) == m_readOnly;
    }

    // A statement ready for binding, or null with the error in message.
    sqlite3_stmt *statement(const QByteArray &sql, QString *message) {
        const auto it = m_statements.find(sql);
        if (it != m_statements.end())
            return it->second;
        if (m_statements.size() >= KEPT_STATEMENTS) {
            for (auto &[text, stmt] : m_statements)
                sqlite3_finalize(stmt);
            m_statements.clear();
        }
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.constData(), static_cast<int>(sql.size()), &stmt,
                               nullptr) != SQLITE_OK) {
            *message = QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_finalize(stmt);
            return nullptr;
        }
        m_statements.emplace(sql, stmt);
        return stmt;
    }

private:
    QString m_path;
    sqlite3 *m_db = nullptr;
    QString m_error;
    bool m_readOnly = false;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    std::map<QByteArray, sqlite3_stmt *> m_statements;
};

// The connections of the calling thread, the most recently used first.
class ThreadDbs {
public:
    KeptDb &get(const QString &database) {
        const QString path = databasePath(database);
        for (auto it = m_kept.begin(); it != m_kept.end(); ++it) {
            if ((*it)->path() != path)
                continue;
            if (!(*it)->isCurrent()) {
                m_kept.erase(it);
                break;
            }
            std::rotate(m_kept.begin(), it, it + 1);
            return *m_kept.front();
        }
        // The settings hold the protected mail codes; an old clear one must not linger in
        // freed pages once it is replaced.
        m_kept.insert(m_kept.begin(), std::make_unique<KeptDb>(path, database == DB_SYSTEM));
        if (m_kept.size() > KEPT_CONNECTIONS)
            m_kept.pop_back();
        return *m_kept.front();
    }
    // After a failure the next call starts afresh: a damaged or full file may be mended by then.
    void drop(const KeptDb *db) {
        m_kept.erase(std::remove_if(m_kept.begin(), m_kept.end(),
                                    [db](const auto &kept) { return kept.get() == db; }),
                     m_kept.end());
    }

private:
    std::vector<std::unique_ptr<KeptDb>> m_kept;
};

// Qt frees a thread's connections when the thread ends, for threads Qt did not start as well. A
// thread_local object with a destructor is not used: with mingw's runtime it may be destroyed
// after its storage is gone.
QThreadStorage<ThreadDbs *> &threadStorage() {
    static QThreadStorage<ThreadDbs *> storage;
    return storage;
}

ThreadDbs &threadDbs() {
    QThreadStorage<ThreadDbs *> &storage = threadStorage();
    if (!storage.hasLocalData())
        storage.setLocalData(new ThreadDbs);
    return *storage.localData();
}

// One call's use of the thread's connection to a file and of one prepared statement at a time.
// Bound values are cleared and the statement reset when the call ends, so no lock outlives it.
class Connection {
public:
    explicit Connection(const QString &database) : m_db(&threadDbs().get(database)) {
        if (!m_db->isOpen())
            fail(m_db->error());
    }
    ~Connection() {
        release();
        if (m_failed)
            threadDbs().drop(m_db);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool isOpen() const { return m_db->isOpen() && m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    const QString &path() const { return m_db->path(); }

    bool exec(const char *sql) {
        release();
        char *err = nullptr;
        if (sqlite3_exec(m_db->db(), sql, nullptr, nullptr, &err) != SQLITE_OK) {
            fail(err ? QString::fromUtf8(err) : QStringLiteral("sqlite error"));
            sqlite3_free(err);
            return false;
        }
        return true;
    }

    bool prepare(const QString &statement, const QVariantList &values) {
        release();
        QString message;
        m_stmt = m_db->statement(statement.toUtf8(), &message);
        if (!m_stmt) {
            fail(message);
            return false;
        }
        if (sqlite3_bind_parameter_count(m_stmt) != values.size()) {
            fail(QStringLiteral("statement expects %1 values, %2 given")
                     .arg(sqlite3_bind_parameter_count(m_stmt))
                     .arg(values.size()));
            return false;
        }
        for (int i = 0; i < values.size(); ++i) {
            if (!bind(i + 1, values.at(i)))
                return false;
        }
        return true;
    }

    // Steps once; SQLITE_ROW, SQLITE_DONE or an error code.
    int step() {
        const int rc = sqlite3_step(m_stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            fail(QString::fromUtf8(sqlite3_errmsg(m_db->db())));
        return rc;
    }

    DbRow row() const {
        DbRow out;
        const int n = sqlite3_column_count(m_stmt);
        out.reserve(n);
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(m_stmt, c)) {
            case SQLITE_INTEGER:
                out.append(QVariant::fromValue<qint64>(sqlite3_column_int64(m_stmt, c)));
                break;
            case SQLITE_FLOAT:
                out.append(sqlite3_column_double(m_stmt, c));
                break;
            case SQLITE_NULL:
                out.append(QVariant());
                break;
            case SQLITE_BLOB: {
                const void *data = sqlite3_column_blob(m_stmt, c);
                out.append(
                    QByteArray(static_cast<const char *>(data), sqlite3_column_bytes(m_stmt, c)));
                break;
            }
            default: {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, c));
                out.append(QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, c)));
                break;
            }
            }
        }
        return out;
    }

    qint64 lastInsertId() const { return sqlite3_last_insert_rowid(m_db->db()); }

private:
    void fail(const QString &message) {
        m_error = message;
        m_failed = true;
    }

    void release() {
        if (!m_stmt)
            return;
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        m_stmt = nullptr;
    }

    bool bind(int index, const QVariant &value) {
        int rc = SQLITE_OK;
        if (!value.isValid() || value.isNull()) {
            rc = sqlite3_bind_null(m_stmt, index);
        } else {
            switch (value.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
            case QMetaType::ULong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Bool:
                rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = value.toByteArray();
                rc = sqlite3_bind_blob(m_stmt, index, b.constData(), static_cast<int>(b.size()),
                                       SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray t = value.toString().toUtf8();
                rc = sqlite3_bind_text(m_stmt, index, t.constData(), static_cast<int>(t.size()),
                                       SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK) {
            fail(QString::fromUtf8(sqlite3_errmsg(m_db->db())));
            return false;
        }
        return true;
    }

    KeptDb *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_error;
    bool m_failed = false;
};

// Writers of this process take turns per file. SQLite's busy handler polls with growing sleeps,
// and hundreds of runs writing at once would starve some of them past the busy time-out; the
// time-out is left for writers of other processes.
std::unique_lock<std::mutex> writeTurn(const QString &database) {
    static std::mutex guard;
    static std::map<QString, std::mutex> turns;
    std::mutex *turn = nullptr;
    {
        std::lock_guard lock(guard);
        turn = &turns[databasePath(database)];
    }
    return std::unique_lock(*turn);
}

// Files found damaged at the start, by path: written to by nobody until the program ends.
std::mutex g_damagedMutex;
std::set<QString> g_damaged;

bool keptFromWrites(const QString &database, QString *error) {
    const QString path = databasePath(database);
    std::lock_guard lock(g_damagedMutex);
    if (g_damaged.count(path) == 0)
        return false;
    const QString why = QStringLiteral("%1: damaged; kept as it is, nothing written").arg(path);
    if (error)
        *error = why;
    else
        diag::write(why);
    return true;
}

void logFailure(const QString &where, const Connection &c, const QString &statement) {
    // The statement's text may be logged; its bound values never are.
    diag::write(QStringLiteral("%1 %2: %3 [%4]").arg(where, c.path(), c.error(), statement));
}

} // namespace

QString databasePath(const QString &database) {
    return programfolder::dataFile(database);
}

DbRows getDatabFromSQL(const QString &statement, const QVariantList &values,
                       const QString &database) {
    DbRows out;
    Connection c(database);
    if (!c.isOpen() || !c.prepare(statement, values)) {
        out.error = c.error();
        logFailure(QStringLiteral("getDatabFromSQL"), c, statement);
        return out;
    }
    for (;;) {
        const int rc = c.step();
        if (rc == SQLITE_ROW) {
            out.rows.append(c.row());
        } else if (rc == SQLITE_DONE) {
            out.ok = true;
            return out;
        } else {
            out.rows.clear();
            out.error = c.error();
            logFailure(QStringLiteral("getDatabFromSQL"), c, statement);
            return out;
        }
    }
}

bool setDatabFromSQL(const QString &statement, const QVariantList &values, const QString &database,
                     qint64 *insertedId) {
    if (keptFromWrites(database, nullptr))
        return false;
    const auto turn = writeTurn(database);
    Connection c(database);
    if (!c.isOpen() || !c.prepare(statement, values) || c.step() != SQLITE_DONE) {
        logFailure(QStringLiteral("setDatabFromSQL"), c, statement);
        return false;
    }
    if (insertedId)
        *insertedId = c.lastInsertId();
    return true;
}

bool trySetDatabFromSQL(const QString &statement, const QVariantList &values,
                        const QString &database, QString *error) {
    if (keptFromWrites(database, error))
        return false;
    const auto turn = writeTurn(database);
    Connection c(database);
    if (!c.isOpen() || !c.prepare(statement, values) || c.step() != SQLITE_DONE) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(c.path(), c.error());
        return false;
    }
    return true;
}

QString checkDatabase(const QString &database) {
    const QString path = databasePath(database);
    if (!QFileInfo::exists(path))
        return QString();
    // Every page of a file this small is read; a file that is no database fails at once.
    const DbRows check = getDatabFromSQL(QStringLiteral("PRAGMA quick_check"), {}, database);
    QString failure;
    if (!check.ok)
        failure = check.error;
    else if (check.rows.isEmpty() || check.rows.first().value(0).toString() != QLatin1String("ok"))
        failure = check.rows.isEmpty() ? QStringLiteral("integrity check gave no answer")
                                       : check.rows.first().value(0).toString();
    std::lock_guard lock(g_damagedMutex);
    if (failure.isEmpty())
        g_damaged.erase(path);
    else
        g_damaged.insert(path);
    return failure;
}

void releaseThreadConnections() {
    // Setting the data again frees the old connections.
    if (threadStorage().hasLocalData())
        threadStorage().setLocalData(new ThreadDbs);
}

namespace {

// Runs body in one transaction on the file's connection: what it did is committed, or none of it
// when it (or the commit) fails; the transaction is rolled back, the connection dropped.
bool inTransaction(const QString &database, QString *error,
                   const std::function<bool(Connection &)> &body) {
    if (keptFromWrites(database, error))
        return false;
    const auto turn = writeTurn(database);
    Connection c(database);
    const auto fail = [&](bool begun) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(c.path(), c.error());
        if (begun)
            c.exec("ROLLBACK");
        return false;
    };
    if (!c.isOpen() || !c.exec("BEGIN IMMEDIATE"))
        return fail(false);
    if (!body(c) || !c.exec("COMMIT"))
        return fail(true);
    return true;
}

} // namespace

bool trySetDatabFromSQL(const QList<std::pair<QString, QVariantList>> &statements,
                        const QString &database, QString *error) {
    if (statements.size() == 1)
        return trySetDatabFromSQL(statements.first().first, statements.first().second, database,
                                  error);
    return inTransaction(database, error, [&statements](Connection &c) {
        for (const auto &[statement, values] : statements) {
            if (!c.prepare(statement, values) || c.step() != SQLITE_DONE)
                return false;
        }
        return true;
    });
}

bool tryInsertRows(const QString &statement, int count,
                   const std::function<QVariantList(int, const QList<qint64> &)> &valuesOf,
                   const QString &database, QList<qint64> *ids, QString *error) {
    QList<qint64> inserted;
    inserted.reserve(count);
    const bool done = inTransaction(database, error, [&](Connection &c) {
        for (int i = 0; i < count; ++i) {
            if (!c.prepare(statement, valuesOf(i, inserted)) || c.step() != SQLITE_DONE)
                return false;
            inserted.append(c.lastInsertId());
        }
        return true;
    });
    if (done && ids)
        *ids = std::move(inserted);
    return done;
}

bool setDatabFromSQL(const QString &statement, const QVariantList &values,
                     const QString &database) {
    return setDatabFromSQL(statement, values, database, nullptr);
}

QString getDatabSetup(const QString &name, const QString &defaultValue) {
    Connection c(DB_SYSTEM);
    const QString sql = QStringLiteral("SELECT value FROM setup WHERE name=?");
    if (!c.isOpen() || !c.prepare(sql, {name})) {
        diag::write(QStringLiteral("getDatabSetup:") + c.error());
        return defaultValue;
    }
    const int rc = c.step();
    if (rc == SQLITE_ROW) {
        const QVariant v = c.row().value(0);
        return v.isNull() ? QString() : v.toString();
    }
    if (rc != SQLITE_DONE)
        diag::write(QStringLiteral("getDatabSetup:") + c.error());
    return defaultValue;
}

int getDatabSetupInt(const QString &name, int defaultValue) {
    bool ok = false;
    const int v = getDatabSetup(name, QString::number(defaultValue)).trimmed().toInt(&ok);
    return ok ? v : defaultValue;
}

bool updateDbSetup(const QString &name, const QVariant &value) {
    if (keptFromWrites(DB_SYSTEM, nullptr))
        return false;
    const auto turn = writeTurn(DB_SYSTEM);
    Connection c(DB_SYSTEM);
    const QString text = value.toString();
    auto fail = [&c]() {
        diag::write(QStringLiteral("updateDbSetup:") + c.error());
        c.exec("ROLLBACK");
        return false;
    };
    if (!c.isOpen()) {
        diag::write(QStringLiteral("updateDbSetup:") + c.error());
        return false;
    }
    // One transaction, so two writers never both insert a row for the same key.
    if (!c.exec("BEGIN IMMEDIATE"))
        return fail();
    if (!c.prepare(QStringLiteral("SELECT value FROM setup WHERE name=?"), {name}))
        return fail();
    const int rc = c.step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        return fail();
    const bool exists = rc == SQLITE_ROW;
    const QString sql = exists ? QStringLiteral("UPDATE setup SET value=? WHERE name=?")
                               : QStringLiteral("INSERT INTO setup (name, value) VALUES (?, ?)");
    const QVariantList values = exists ? QVariantList{text, name} : QVariantList{name, text};
    if (!c.prepare(sql, values) || c.step() != SQLITE_DONE)
        return fail();
    if (!c.exec("COMMIT"))
        return fail();
    return true;
}

namespace {

const QString SQL_CREATE_LOGS =
    QStringLiteral("CREATE TABLE IF NOT EXISTS logs (id Integer PRIMARY KEY AUTOINCREMENT, "
                   "task_id Integer, task_type Integer, name Text, time Real, status Integer)");
const QString SQL_CREATE_ERR_LOGS = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS err_logs (id Integer PRIMARY KEY AUTOINCREMENT, task_id Integer, "
    "task_type Integer, name Text, describe Text, time Real)");

} // namespace

bool createLogTables(QString *error) {
    return trySetDatabFromSQL(SQL_CREATE_LOGS, {}, DB_LOGS, error) &&
           trySetDatabFromSQL(SQL_CREATE_ERR_LOGS, {}, DB_LOGS, error);
}

void createTables() {
    setDatabFromSQL(QStringLiteral("CREATE TABLE IF NOT EXISTS setup (id Integer PRIMARY KEY "
                                   "AUTOINCREMENT, name Text, value Text)"),
                    {}, DB_SYSTEM);
    setDatabFromSQL(
        QStringLiteral("CREATE TABLE IF NOT EXISTS task (id Integer PRIMARY KEY AUTOINCREMENT, "
                       "name Text, parent Integer DEFAULT 0, describe Text, type Integer, "
                       "command Text, parameter1 Text, parameter2 Text, parameter3 Text, "
                       "object Text, start_time Real, after_time Integer, period Integer DEFAULT "
                       "0, timec Integer, result Text DEFAULT '', beep Text DEFAULT '', status "
                       "Integer DEFAULT 0, note Text)"),
        {}, DB_TASK);
    // Children are looked up by parent on every tree read and after every run.
    setDatabFromSQL(QStringLiteral("CREATE INDEX IF NOT EXISTS task_parent ON task (parent)"), {},
                    DB_TASK);
    setDatabFromSQL(SQL_CREATE_LOGS, {}, DB_LOGS);
    setDatabFromSQL(SQL_CREATE_ERR_LOGS, {}, DB_LOGS);
}
