#include "app/taskcommands.h"

#include "core/statusmarkers.h"
#include "core/taskstore.h"
#include "core/treeorder.h"
#include "engine/dispatchdecoder.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace {

QString isoDuration(qint64 seconds) {
    const qint64 days = seconds / 86400;
    const qint64 rest = seconds % 86400;
    QString out = QStringLiteral("P");
    if (days > 0)
        out += QString::number(days) + QLatin1Char('D');
    if (rest > 0 || days == 0) {
        out += QLatin1Char('T');
        if (rest >= 3600)
            out += QString::number(rest / 3600) + QLatin1Char('H');
        if (rest % 3600 >= 60)
            out += QString::number(rest % 3600 / 60) + QLatin1Char('M');
        if (rest % 60 > 0 || rest == 0)
            out += QString::number(rest % 60) + QLatin1Char('S');
    }
    return out;
}

QString localIso(double seconds) {
    QDateTime local = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(std::floor(seconds)));
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate);
}

// A name on one line of the list: its tabs and line breaks would split the columns.
QString oneLine(QString text) {
    for (QChar &c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    return text;
}

CommandAnswer failed(const QString &why) {
    return {INT_EXIT_FAILED, QString(), why};
}

} // namespace

taskexchange::KindValuesCheck kindValuesCheck() {
    return [](int kind, const QStringList &values) { return decodeKindValues(kind, values).error; };
}

CommandAnswer listTasks(double now) {
    bool ok = false;
    QString error;
    const QList<TaskRow> tasks = readAllTasks(&ok, &error);
    if (!ok)
        return failed(QStringLiteral("无法读取任务数据库：%1").arg(error));
    TreeOrder order;
    order.arrange(
        static_cast<int>(tasks.size()), [&tasks](int i) { return tasks.at(i).parent; },
        [&tasks, now](int i) { return tasks.at(i).start_time > now; });
    CommandAnswer out;
    order.walk(
        order.roots, [&tasks](int i) { return tasks.at(i).id; },
        [&tasks, &out](int index, int) {
            const TaskRow &t = tasks.at(index);
            out.out += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n")
                           .arg(t.id)
                           .arg(t.parent)
                           .arg(t.type)
                           .arg(t.status)
                           .arg(t.isMain() ? localIso(t.start_time) : isoDuration(t.after_time),
                                oneLine(t.name));
        });
    return out;
}

QString importedReport(int count) {
    return QStringLiteral("已成功导入@2%1@2个任务！").arg(count);
}

QString exportedReport(int count, const QString &file) {
    return QStringLiteral("已成功导出@2%1@2个任务到“%2”！")
        .arg(count)
        .arg(QDir::toNativeSeparators(file));
}

QString cancelledReport(int cancelled) {
    if (cancelled > 0)
        return QStringLiteral("已成功取消@2%1@2个计划任务！").arg(cancelled);
    return QStringLiteral("在已启动的任务中，未发现需要取消的任务！");
}

CommandAnswer performOnDatabases(const CommandRequest &request, double now) {
    switch (request.kind) {
    case CommandRequest::Kind::List:
        return listTasks(now);
    case CommandRequest::Kind::Export: {
        const taskexchange::WriteResult written =
            taskexchange::exportTaskFile(request.file, request.task, now);
        if (!written.ok())
            return failed(QStringLiteral("导出失败：%1").arg(written.error));
        return {0, statusmarkers::strip(exportedReport(written.count, request.file)) + '\n', {}};
    }
    case CommandRequest::Kind::Import: {
        const taskexchange::ImportResult imported =
            taskexchange::importTaskFile(request.file, kindValuesCheck());
        if (!imported.ok())
            return failed(QStringLiteral("导入失败，未导入任何任务：%1").arg(imported.error));
        return {0, statusmarkers::strip(importedReport(imported.count)) + '\n', {}};
    }
    default:
        return failed(QStringLiteral("Vellorin 没有在这个数据文件夹上运行，无法启动或停止任务"));
    }
}
