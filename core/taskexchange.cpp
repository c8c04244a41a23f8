#include "core/taskexchange.h"

#include "core/catalogue.h"
#include "core/database.h"
#include "core/taskstore.h"
#include "core/treeorder.h"

#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

namespace taskexchange {

namespace {

void appendText(QByteArray &out, const QString &text) {
    out += '"';
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[(c >> 4) & 0xf];
                out += hex[c & 0xf];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// Writes the tasks as nested objects, the fields in column order and the sub-tasks last.
class FileWriter {
public:
    FileWriter()
        : m_out("{\n  \"format\": \"vellorin-tasks\",\n  \"version\": 1,\n  \"tasks\": [") {}

    // Tasks come depth first; level 0 is a main task.
    void task(const TaskRow &t, int level) {
        closeTo(level);
        const int pad = 4 + level * 4;
        if (level == 0) {
            m_out += m_count > 0 ? ",\n" : "\n";
        } else if (!m_childrenOpen.last()) {
            m_out += ",\n";
            indent(pad - 2);
            m_out += "\"children\": [\n";
            m_childrenOpen.last() = true;
        } else {
            m_out += ",\n";
        }
        indent(pad);
        m_out += '{';
        const auto key = [&](const char *name) {
            m_out += m_fieldSep;
            indent(pad + 2);
            m_out += '"';
            m_out += name;
            m_out += "\": ";
        };
        const auto text = [&](const char *name, const QString &value) {
            key(name);
            appendText(m_out, value);
        };
        const auto number = [&](const char *name, qint64 value) {
            key(name);
            m_out += QByteArray::number(value);
        };
        m_fieldSep = "\n";
        text("name", t.name);
        m_fieldSep = ",\n";
        text("describe", t.describe);
        number("type", t.type);
        text("command", t.command);
        text("parameter1", t.type == kinds::Mail ? sealedCodeRemoved(t.parameter1) : t.parameter1);
        text("parameter2", t.parameter2);
        text("parameter3", t.parameter3);
        text("object", t.object);
        key("start_time");
        m_out += QByteArray::number(t.start_time, 'f', QLocale::FloatingPointShortest);
        number("after_time", t.after_time);
        number("period", t.period);
        number("timec", t.timec);
        text("result", t.result);
        text("beep", t.beep);
        number("status", t.status);
        text("note", t.note);
        m_childrenOpen.append(false);
        ++m_count;
    }

    QByteArray finish() {
        closeTo(0);
        m_out += m_count > 0 ? "\n  ]\n}\n" : "]\n}\n";
        return std::move(m_out);
    }

    int count() const { return m_count; }
    void reserve(qsizetype bytes) { m_out.reserve(bytes); }

private:
    void indent(int n) { m_out.append(n, ' '); }

    // Closes the tasks open at level or deeper.
    void closeTo(int level) {
        while (m_childrenOpen.size() > level) {
            const int pad = 4 + static_cast<int>(m_childrenOpen.size() - 1) * 4;
            if (m_childrenOpen.takeLast()) {
                m_out += '\n';
                indent(pad + 2);
                m_out += ']';
            }
            m_out += '\n';
            indent(pad);
            m_out += '}';
        }
    }

    QByteArray m_out;
    const char *m_fieldSep = "\n";
    // One per open task, outermost first: whether its children list has begun.
    QList<bool> m_childrenOpen;
    int m_count = 0;
};

} // namespace

WriteResult writeTasks(qint64 mainTaskId, double now) {
    WriteResult out;
    bool ok = false;
    QString error;
    const QList<TaskRow> tasks = readAllTasks(&ok, &error);
    if (!ok) {
        out.error = QStringLiteral("无法读取任务数据库：%1").arg(error);
        return out;
    }
    TreeOrder order;
    order.arrange(
        static_cast<int>(tasks.size()), [&tasks](int i) { return tasks.at(i).parent; },
        [&tasks, now](int i) { return tasks.at(i).start_time > now; });
    QList<int> from = order.roots;
    if (mainTaskId != 0) {
        from.clear();
        for (const int i : std::as_const(order.roots))
            if (tasks.at(i).id == mainTaskId)
                from.append(i);
        if (from.isEmpty()) {
            const bool exists =
                std::any_of(tasks.cbegin(), tasks.cend(),
                            [mainTaskId](const TaskRow &t) { return t.id == mainTaskId; });
            out.error = exists ? QStringLiteral("任务%1不是主任务").arg(mainTaskId)
                               : QStringLiteral("任务%1不存在").arg(mainTaskId);
            return out;
        }
    }
    FileWriter writer;
    // About half a kilobyte a task: one allocation instead of a growing buffer.
    writer.reserve(tasks.size() * 640);
    QString tooDeep;
    order.walk(
        from, [&tasks](int i) { return tasks.at(i).id; },
        [&](int index, int level) {
            if (!tooDeep.isEmpty())
                return;
            if (level >= INT_MAX_DEPTH) {
                tooDeep = tasks.at(index).name;
                return;
            }
            writer.task(tasks.at(index), level);
        });
    if (!tooDeep.isEmpty()) {
        out.error = QStringLiteral("任务树超过%1层（“%2”），无法导出")
                        .arg(INT_MAX_DEPTH)
                        .arg(tooDeep.left(40));
        return out;
    }
    out.count = writer.count();
    out.bytes = writer.finish();
    return out;
}

WriteResult exportTaskFile(const QString &path, qint64 mainTaskId, double now) {
    WriteResult out = writeTasks(mainTaskId, now);
    if (!out.ok())
        return out;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out.bytes) != out.bytes.size() ||
        !file.commit()) {
        out.error = QStringLiteral("无法写入文件“%1”：%2")
                        .arg(QFileInfo(path).fileName(), file.errorString());
        out.count = 0;
    }
    out.bytes.clear();
    return out;
}

ImportResult storeTasks(const QList<FileTask> &tasks) {
    ImportResult out;
    QString error;
    const bool stored = tryInsertRows(
        QStringLiteral("INSERT INTO task (name, parent, describe, type, command, parameter1, "
                       "parameter2, parameter3, object, start_time, after_time, period, timec, "
                       "result, beep, status, note) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?)"),
        static_cast<int>(tasks.size()),
        [&tasks](int i, const QList<qint64> &ids) -> QVariantList {
            const FileTask &f = tasks.at(i);
            const TaskRow &t = f.row;
            return {t.name,       f.parent < 0 ? 0 : ids.at(f.parent),
                    t.describe,   t.type,
                    t.command,    t.parameter1,
                    t.parameter2, t.parameter3,
                    t.object,     t.start_time,
                    t.after_time, t.period,
                    t.timec,      t.result,
                    t.beep,       t.status,
                    t.note};
        },
        DB_TASK, &out.ids, &error);
    if (!stored) {
        out.error = QStringLiteral("写入任务数据库失败：%1").arg(error);
        out.ids.clear();
        return out;
    }
    out.count = static_cast<int>(out.ids.size());
    out.rows.reserve(tasks.size());
    for (int i = 0; i < tasks.size(); ++i) {
        const FileTask &f = tasks.at(i);
        TaskRow row = f.row;
        row.id = out.ids.at(i);
        row.parent = f.parent < 0 ? 0 : out.ids.at(f.parent);
        if (f.parent < 0)
            out.mainIds.append(row.id);
        out.rows.append(std::move(row));
    }
    return out;
}

ImportResult importTaskFile(const QString &path, const KindValuesCheck &check) {
    const ReadResult read = readTaskFile(path, check);
    if (!read.ok()) {
        ImportResult out;
        out.error = read.error;
        return out;
    }
    return storeTasks(read.tasks);
}

} // namespace taskexchange
