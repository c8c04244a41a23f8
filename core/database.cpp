#include "core/database.h"

#include "core/diag.h"
#include "core/programfolder.h"

#include <QByteArray>
#include <QFileInfo>

#include <sqlite3.h>
#include <sys/stat.h>

#include <map>
#include <mutex>

namespace {

constexpr int BUSY_TIMEOUT_MS = 10000;

// RAII wrapper for one connection and one prepared statement.
class Connection {
public:
    explicit Connection(const QString &database) : m_path(databasePath(database)) {
        // The settings hold the protected mail codes; an old clear one must not linger in
        // freed pages once it is replaced.
        const bool secureDelete = database == DB_SYSTEM;
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
        if (isMarkedReadOnly(m_path))
            flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX;
        const QByteArray path = m_path.toUtf8();
        if (sqlite3_open_v2(path.constData(), &m_db, flags, nullptr) != SQLITE_OK) {
            m_error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                           : QStringLiteral("cannot open database");
            return;
        }
        sqlite3_busy_timeout(m_db, BUSY_TIMEOUT_MS);
        if (secureDelete)
            sqlite3_exec(m_db, "PRAGMA secure_delete=ON", nullptr, nullptr, nullptr);
    }
    ~Connection() {
        if (m_stmt)
            sqlite3_finalize(m_stmt);
        if (m_db)
            sqlite3_close_v2(m_db);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool isOpen() const { return m_db && m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    const QString &path() const { return m_path; }

    bool exec(const char *sql) {
        char *err = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            m_error = err ? QString::fromUtf8(err) : QStringLiteral("sqlite error");
            sqlite3_free(err);
            return false;
        }
        return true;
    }

    bool prepare(const QString &statement, const QVariantList &values) {
        if (m_stmt) {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
        }
        const QByteArray sql = statement.toUtf8();
        if (sqlite3_prepare_v2(m_db, sql.constData(), static_cast<int>(sql.size()), &m_stmt,
                               nullptr) != SQLITE_OK) {
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
            return false;
        }
        if (sqlite3_bind_parameter_count(m_stmt) != values.size()) {
            m_error = QStringLiteral("statement expects %1 values, %2 given")
                          .arg(sqlite3_bind_parameter_count(m_stmt))
                          .arg(values.size());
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
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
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

    qint64 lastInsertId() const { return sqlite3_last_insert_rowid(m_db); }

private:
    // A file without any write bit is treated as read-only even for root, who could write it.
    static bool isMarkedReadOnly(const QString &path) {
        struct stat st {};
        const QByteArray p = path.toLocal8Bit();
        if (::stat(p.constData(), &st) != 0)
            return false;
        return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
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
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
            return false;
        }
        return true;
    }

    QString m_path;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_error;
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
    const auto turn = writeTurn(database);
    Connection c(database);
    if (!c.isOpen() || !c.prepare(statement, values) || c.step() != SQLITE_DONE) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(c.path(), c.error());
        return false;
    }
    return true;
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
