#include "app/lateruns.h"

#include "core/taskstore.h"

#include <QStringList>

namespace {

// Names listed before the rest are only counted.
constexpr int INT_NAMES_SHOWN = 5;

} // namespace

QString lateText(qint64 lateNs) {
    qint64 seconds = lateNs / 1000000000;
    const struct {
        qint64 size;
        const char16_t *name;
    } units[] = {{86400, u"天"}, {3600, u"小时"}, {60, u"分"}, {1, u"秒"}};
    QString out;
    int shown = 0;
    for (const auto &unit : units) {
        const qint64 count = seconds / unit.size;
        seconds %= unit.size;
        if (count == 0 && shown == 0)
            continue;
        if (count != 0)
            out += QString::number(count) + QString::fromUtf16(unit.name);
        if (++shown == 2)
            break;
    }
    return out.isEmpty() ? QStringLiteral("不到1秒") : out;
}

QString lateRunsText(const QList<LateRun> &runs, const QHash<qint64, QString> &names) {
    QStringList parts;
    for (const LateRun &run : runs) {
        if (parts.size() == INT_NAMES_SHOWN)
            break;
        const QString name = names.value(run.taskId);
        parts.append(QStringLiteral("%1（延迟%2）")
                         .arg(name.isEmpty() ? QStringLiteral("任务%1").arg(run.taskId) : name,
                              lateText(run.lateNs)));
    }
    QString text = QStringLiteral("计算机休眠期间有%1个任务延迟执行：%2")
                       .arg(runs.size())
                       .arg(parts.join(QStringLiteral("、")));
    if (runs.size() > INT_NAMES_SHOWN)
        text += QStringLiteral("等");
    return text;
}

QHash<qint64, QString> lateRunNames(const QList<LateRun> &runs) {
    QHash<qint64, QString> names;
    for (const LateRun &run : runs) {
        if (names.contains(run.taskId))
            continue;
        QString error;
        if (const std::optional<TaskRow> row = readTask(run.taskId, &error))
            names.insert(run.taskId, row->name);
    }
    return names;
}
