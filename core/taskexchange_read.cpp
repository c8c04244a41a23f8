#include "core/catalogue.h"
#include "core/storedvalues.h"
#include "core/taskexchange.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>

namespace taskexchange {

namespace {

// Largest whole number a JSON reader keeps exactly.
constexpr double MAX_EXACT_WHOLE = 9007199254740991.0;

QString shortName(const QString &name) {
    if (name.isEmpty())
        return QStringLiteral("（无名称）");
    return name.size() > 40 ? name.left(40) + QStringLiteral("…") : name;
}

// Turns one task object into a row; the error text names the field.
class TaskReader {
public:
    explicit TaskReader(const QJsonObject &object) : m_object(object) {}

    QString error() const { return m_error; }

    QString text(const char *key, bool kindValue = false) {
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return QString();
        // Kind values may be handed over as whole numbers, stored as their decimal text.
        if (kindValue && v.isDouble() && isWhole(v.toDouble()))
            return QString::number(static_cast<qint64>(v.toDouble()));
        if (!v.isString()) {
            fail(QStringLiteral("“%1”应为文本").arg(QLatin1String(key)));
            return QString();
        }
        const QString s = v.toString();
        if (s.size() > INT_MAX_TEXT) {
            fail(QStringLiteral("“%1”过长（%2个字符，最多%3个）")
                     .arg(QLatin1String(key))
                     .arg(s.size())
                     .arg(INT_MAX_TEXT));
            return QString();
        }
        return s;
    }

    qint64 whole(const char *key, qint64 min, qint64 max, qint64 fallback) {
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return fallback;
        const double d = v.toDouble(std::nan(""));
        if (!v.isDouble() || !isWhole(d) || d < double(min) || d > double(max)) {
            fail(QStringLiteral("“%1”应为%2到%3之间的整数")
                     .arg(QLatin1String(key))
                     .arg(min)
                     .arg(max));
            return fallback;
        }
        return static_cast<qint64>(d);
    }

    double time(const char *key) {
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return 0;
        const double d = v.toDouble(std::nan(""));
        if (!v.isDouble() || !std::isfinite(d) || d < 0 || d > MAX_STORED_TIME) {
            fail(QStringLiteral("“%1”应为0到%2之间的秒数")
                     .arg(QLatin1String(key))
                     .arg(MAX_STORED_TIME, 0, 'f', 0));
            return 0;
        }
        return d;
    }

    void fail(const QString &why) {
        if (m_error.isEmpty())
            m_error = why;
    }

private:
    static bool isWhole(double d) {
        return std::isfinite(d) && std::floor(d) == d && std::fabs(d) <= MAX_EXACT_WHOLE;
    }

    const QJsonObject &m_object;
    QString m_error;
};

// The row of one task object, or the reason it is refused.
TaskRow rowOf(const QJsonObject &object, const KindValuesCheck &check, QString *error) {
    TaskReader r(object);
    TaskRow t;
    t.name = r.text("name");
    if (r.error().isEmpty() && t.name.isEmpty())
        r.fail(QStringLiteral("任务名称为空"));
    const QJsonValue kind = object.value(QLatin1String("type"));
    if (kind.isUndefined() || kind.isNull())
        r.fail(QStringLiteral("缺少任务类型“type”"));
    t.type = static_cast<int>(r.whole("type", 0, INT_TASK_TYPE_COUNT - 1, 0));
    t.describe = r.text("describe");
    t.command = r.text("command", true);
    t.parameter1 = r.text("parameter1", true);
    t.parameter2 = r.text("parameter2", true);
    t.parameter3 = r.text("parameter3", true);
    t.object = r.text("object", true);
    t.start_time = r.time("start_time");
    t.after_time = r.whole("after_time", 0, MAX_STORED_SECONDS, 0);
    t.period = r.whole("period", 0, MAX_STORED_SECONDS, 0);
    t.timec = r.whole("timec", 0, static_cast<qint64>(MAX_EXACT_WHOLE), 1);
    t.result = r.text("result");
    t.beep = r.text("beep");
    t.status = static_cast<int>(r.whole("status", 0, 1, 0));
    t.note = r.text("note");
    const QJsonValue children = object.value(QLatin1String("children"));
    if (!children.isUndefined() && !children.isNull() && !children.isArray())
        r.fail(QStringLiteral("“children”应为任务的列表"));
    int frequency = 0, duration = 0;
    if (r.error().isEmpty() && t.beep.size() > 1 && !decodeBeep(t.beep, &frequency, &duration))
        r.fail(QStringLiteral("提示音“%1”应为“频率|时长”两个整数").arg(t.beep.left(40)));
    if (t.type == kinds::Mail)
        t.parameter1 = sealedCodeRemoved(t.parameter1);
    if (r.error().isEmpty() && check)
        r.fail(check(t.type, t.kindValues()));
    *error = r.error();
    return t;
}

QString parseError(const QJsonParseError &e) {
    if (e.error == QJsonParseError::DeepNesting)
        return QStringLiteral("任务文件嵌套过深：任务树最多%1层").arg(INT_MAX_DEPTH);
    return QStringLiteral("文件不是有效的JSON（第%1个字节处：%2）")
        .arg(e.offset + 1)
        .arg(e.errorString());
}

} // namespace

QString sealedCodeRemoved(const QString &parameter1) {
    return parameter1.section(STR_MULTI_SEP, 0, 0) + STR_MULTI_SEP;
}

ReadResult readTasks(const QByteArray &bytes, const KindValuesCheck &check) {
    ReadResult out;
    if (bytes.size() > INT_MAX_FILE_BYTES) {
        out.error = QStringLiteral("文件过大（%1 MB），任务文件最多%2 MB")
                        .arg(bytes.size() / (1024 * 1024))
                        .arg(INT_MAX_FILE_BYTES / (1024 * 1024));
        return out;
    }
    QJsonParseError parsed;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parsed);
    if (parsed.error != QJsonParseError::NoError) {
        out.error = parseError(parsed);
        return out;
    }
    const QJsonObject root = doc.object();
    if (!doc.isObject() || root.value(QLatin1String("format")).toString() != STR_FORMAT) {
        out.error =
            QStringLiteral("文件不是Vellorin任务文件（缺少“format”: “%1”）").arg(STR_FORMAT);
        return out;
    }
    const QJsonValue version = root.value(QLatin1String("version"));
    if (!version.isDouble() || version.toDouble() != INT_VERSION) {
        out.error = QStringLiteral("任务文件的版本“%1”不受支持，本程序读取版本%2")
                        .arg(version.isDouble() ? QString::number(version.toDouble())
                                                : version.toVariant().toString().left(40))
                        .arg(INT_VERSION);
        return out;
    }
    const QJsonValue tasks = root.value(QLatin1String("tasks"));
    if (!tasks.isArray()) {
        out.error = QStringLiteral("任务文件缺少任务列表“tasks”");
        return out;
    }

    // Depth first without recursion; each level keeps its list, position and path.
    struct Level {
        QJsonArray list;
        qsizetype next;
        int parent;
        QString path;
    };
    QList<Level> stack{{tasks.toArray(), 0, -1, QString()}};
    while (!stack.isEmpty()) {
        Level &level = stack.last();
        if (level.next >= level.list.size()) {
            stack.removeLast();
            continue;
        }
        const QJsonValue value = level.list.at(level.next++);
        const int index = static_cast<int>(out.tasks.size());
        const int parent = level.parent;
        const QJsonObject object = value.toObject();
        const QString name = object.value(QLatin1String("name")).toString();
        const QString path = level.path.isEmpty()
                                 ? shortName(name)
                                 : level.path + QStringLiteral(" > ") + shortName(name);
        const auto refuse = [&](const QString &why) {
            out.tasks.clear();
            out.error = QStringLiteral("任务“%1”（文件中第%2个任务）：%3")
                            .arg(path)
                            .arg(index + 1)
                            .arg(why);
            return out;
        };
        if (!value.isObject())
            return refuse(QStringLiteral("应为一个任务对象"));
        if (stack.size() > INT_MAX_DEPTH)
            return refuse(QStringLiteral("任务树超过%1层").arg(INT_MAX_DEPTH));
        if (index >= INT_MAX_TASKS)
            return refuse(QStringLiteral("文件中的任务超过%1个").arg(INT_MAX_TASKS));
        QString why;
        FileTask task{rowOf(object, check, &why), parent};
        if (!why.isEmpty())
            return refuse(why);
        out.tasks.append(std::move(task));
        const QJsonArray children = object.value(QLatin1String("children")).toArray();
        if (!children.isEmpty())
            stack.append({children, 0, index, path});
    }
    return out;
}

ReadResult readTaskFile(const QString &path, const KindValuesCheck &check) {
    ReadResult out;
    QFile file(path);
    const QString shown = QFileInfo(path).fileName();
    if (!file.open(QIODevice::ReadOnly)) {
        out.error = QStringLiteral("无法打开文件“%1”：%2").arg(shown, file.errorString());
        return out;
    }
    // A device or a pipe has no size: what is read decides.
    const QByteArray bytes = file.read(INT_MAX_FILE_BYTES + 1);
    if (file.size() > INT_MAX_FILE_BYTES || bytes.size() > INT_MAX_FILE_BYTES) {
        out.error = QStringLiteral("文件“%1”过大（%2 MB），任务文件最多%3 MB")
                        .arg(shown)
                        .arg(std::max<qint64>(file.size(), bytes.size()) / (1024 * 1024))
                        .arg(INT_MAX_FILE_BYTES / (1024 * 1024));
        return out;
    }
    return readTasks(bytes, check);
}

} // namespace taskexchange
