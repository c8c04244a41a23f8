#include "kinds/family/reader.h"

#include "core/catalogue.h"
#include "core/taskrecord.h"

#include <QRegularExpression>

QString kindLabel(int kind) {
    if (kind >= 0 && kind < STRS_TASK_NAME.size())
        return STRS_TASK_NAME.at(kind);
    return QStringLiteral("任务");
}

QStringList Reader::parts(const QString &text, int n, const QString &what) {
    const QStringList p = splitMulti(text);
    if (p.size() != n) {
        fail(QStringLiteral("%1“%2”应为以“|”分隔的 %3 项，实为 %4 项")
                 .arg(what, text, QString::number(n), QString::number(p.size())));
        return QStringList(n);
    }
    return p;
}

QList<int> Reader::numbers(const QString &text, int n, const QString &what) {
    QList<int> out;
    const QStringList p = parts(text, n, what);
    for (const QString &s : p)
        out.append(failed() ? 0 : number(s, what));
    return out;
}

QString Reader::pid(const QString &text, const QString &what) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!text.isEmpty() && !digits.match(text).hasMatch())
        fail(QStringLiteral("%1“%2”不是有效的进程 PID").arg(what, text));
    return text;
}

void Reader::paired(const QStringList &list, const QStringList &with, const QString &what,
                    const QString &withWhat) {
    if (list.size() < with.size())
        fail(QStringLiteral("%1（%2 项）与%3（%4 项）数量不一致")
                 .arg(what, QString::number(list.size()), withWhat, QString::number(with.size())));
}

void Reader::fail(const QString &text) {
    if (m_error.isEmpty())
        m_error = QStringLiteral("【%1】任务数据有误：").arg(kindLabel(m_kind)) + text;
}

void Reader::failNumber(const QString &text, const QString &what) {
    fail(QStringLiteral("%1“%2”不是有效的整数").arg(what, text));
}
