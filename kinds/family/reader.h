#pragma once

#include <QString>
#include <QStringList>

#include <limits>

// The label of a kind in the 【】 brackets of its error texts.
QString kindLabel(int kind);

// Reads the five stored values of one task (command, parameter1, parameter2, parameter3,
// object) for a family's decoder; the first malformed value stops decoding with its text.
class Reader {
public:
    Reader(int kind, const QStringList &values) : m_kind(kind), m_values(values) {}

    int kind() const { return m_kind; }
    QString command() const { return value(0); }
    QString p1() const { return value(1); }
    QString p2() const { return value(2); }
    QString p3() const { return value(3); }
    QString object() const { return value(4); }
    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }

    // A whole number; what names the value for the user.
    template <class Int = int> Int number(const QString &text, const QString &what) {
        bool ok = false;
        const qint64 n = text.trimmed().toLongLong(&ok);
        if (!ok || n < std::numeric_limits<Int>::min() || n > std::numeric_limits<Int>::max()) {
            failNumber(text, what);
            return 0;
        }
        return static_cast<Int>(n);
    }
    // Exactly n parts.
    QStringList parts(const QString &text, int n, const QString &what);
    // Exactly n parts, each a whole number.
    QList<int> numbers(const QString &text, int n, const QString &what);
    // A process id: decimal digits, or empty for an entry without one.
    QString pid(const QString &text, const QString &what);
    // A list that must have at least as many entries as the one it is paired with.
    void paired(const QStringList &list, const QStringList &with, const QString &what,
                const QString &withWhat);
    // Keeps the first failure only.
    void fail(const QString &text);

private:
    QString value(int i) const { return i < m_values.size() ? m_values.at(i) : QString(); }
    void failNumber(const QString &text, const QString &what);

    int m_kind;
    const QStringList &m_values;
    QString m_error;
};
