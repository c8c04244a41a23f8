#include "dialogs/tasktree.h"

#include "widgets/accessnames.h"
#include "core/catalogue.h"
#include "core/database.h"
#include "core/helpers.h"
#include "widgets/placement.h"
#include "widgets/fonts.h"
#include "widgets/imageload.h"
#include "widgets/resizegrip.h"
#include "widgets/statusline.h"
#include "widgets/taskicons.h"
#include "widgets/windowicon.h"

#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const QString TAG_TITLE = QStringLiteral("Title");
const QString TAG_DESCRIBE = QStringLiteral("Describe");
const QString TAG_TIME = QStringLiteral("Time");
const QString TAG_RESULT = QStringLiteral("Result");

struct TreeRow {
    qint64 id = 0;
    qint64 parent = 0;
    QString name;
    QString describe;
    int kind = 0;
    double start_time = 0;
    qint64 after_time = 0;
    QString result;
};

QString delayText(qint64 afterTime) {
    return afterTime == 0 ? QStringLiteral("立即执行") : getTimeFromSeconds(afterTime);
}

QTextCharFormat colour(const QColor &c) {
    QTextCharFormat f;
    f.setForeground(c);
    return f;
}

} // namespace

QString treeResultLabel(const QString &result) {
    if (result.isEmpty())
        return QStringLiteral("未挂接");
    if (result == QLatin1String("ok"))
        return QStringLiteral("确定");
    if (result == QLatin1String("not"))
        return QStringLiteral("否");
    if (result == QLatin1String("yes"))
        return QStringLiteral("是");
    if (result == QLatin1String("cancel"))
        return QStringLiteral("取消");
    return result;
}

TaskTreeLines readTaskTreeLines(qint64 mainTaskId) {
    TaskTreeLines out;
    // UNION (not UNION ALL) ends the walk on a damaged table whose parents form a cycle.
    const DbRows rows = getDatabFromSQL(
        QStringLiteral("WITH RECURSIVE tree(id) AS (SELECT id FROM task WHERE id=? UNION "
                       "SELECT task.id FROM task JOIN tree ON task.parent=tree.id) "
                       "SELECT id, parent, name, describe, type, start_time, after_time, result "
                       "FROM task WHERE id IN tree ORDER BY after_time, id"),
        {mainTaskId}, DB_TASK);
    if (!rows.ok) {
        out.error = rows.error;
        return out;
    }
    out.ok = true;
    QHash<qint64, TreeRow> byId;
    QHash<qint64, QList<qint64>> childrenOf;
    for (const DbRow &r : rows.rows) {
        TreeRow t;
        t.id = r.value(0).toLongLong();
        t.parent = r.value(1).toLongLong();
        t.name = r.value(2).toString();
        t.describe = r.value(3).toString();
        t.kind = r.value(4).toInt();
        t.start_time = r.value(5).toDouble();
        t.after_time = r.value(6).toLongLong();
        t.result = r.value(7).toString();
        byId.insert(t.id, t);
        if (t.id != mainTaskId)
            childrenOf[t.parent].append(t.id);
    }
    if (!byId.contains(mainTaskId))
        return out;

    struct Pending {
        qint64 id;
        int level;
    };
    QList<Pending> stack{{mainTaskId, 0}};
    QSet<qint64> drawn;
    while (!stack.isEmpty()) {
        const Pending p = stack.takeLast();
        if (drawn.contains(p.id))
            continue;
        drawn.insert(p.id);
        const TreeRow &t = byId[p.id];
        TaskTreeLine line;
        line.id = t.id;
        line.level = p.level;
        line.kind = t.kind;
        line.name = t.name;
        line.describe = t.describe;
        if (p.level == 0) {
            line.time = getDatetime_string(t.start_time);
        } else {
            line.time = delayText(t.after_time);
            line.underMessage = isMessageKind(byId[t.parent].kind);
            if (line.underMessage)
                line.result = treeResultLabel(t.result);
        }
        out.lines.append(line);
        const QList<qint64> children = childrenOf.value(t.id);
        for (auto it = children.crbegin(); it != children.crend(); ++it)
            stack.append({*it, p.level + 1});
    }
    return out;
}

showTaskTree::showTaskTree(QWidget *mainWindow, qint64 mainTaskId) : QDialog(mainWindow) {
    setWindowTitle(QStringLiteral("任务流程一览图"));
    const QPixmap icon = loadImage(QStringLiteral("icon.ico"));
    setWindowIcon(icon.isNull() ? programWindowIcon() : QIcon(icon));
    setModal(true);
    m_lines = readTaskTreeLines(mainTaskId);
    const TaskTreeLine main = m_lines.lines.value(0);

    auto *layout = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    auto *kindIcon = new QLabel(this);
    kindIcon->setObjectName(QStringLiteral("kindIcon"));
    if (!m_lines.lines.isEmpty())
        kindIcon->setPixmap(loadImage(kindIconFile(main.kind)));
    header->addWidget(kindIcon);
    auto *name = new QLabel(QStringLiteral("  ") + main.name, this);
    name->setObjectName(QStringLiteral("name"));
    name->setFont(makeFont(QStringLiteral("宋体"), 12, true));
    name->setStyleSheet(QStringLiteral("color: blue"));
    header->addWidget(name);
    auto *describe = new QLabel(main.describe, this);
    describe->setObjectName(QStringLiteral("describe"));
    describe->setFont(makeFont(QStringLiteral("宋体"), 10));
    describe->setStyleSheet(QStringLiteral("color: green"));
    describe->setMinimumWidth(charsWidth(describe, 15));
    header->addWidget(describe, 1);
    auto *start = new QLabel(QStringLiteral("开始时间：〖%1〗").arg(main.time), this);
    start->setObjectName(QStringLiteral("startTime"));
    start->setFont(makeFont(QStringLiteral("宋体"), 10));
    start->setStyleSheet(QStringLiteral("color: red"));
    header->addWidget(start);
    layout->addLayout(header);

    ctrl_text = new QTextEdit(this);
    setAccessible(ctrl_text, QStringLiteral("任务一览图"));
    ctrl_text->setLineWrapMode(QTextEdit::NoWrap);
    ctrl_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ctrl_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pal = ctrl_text->palette();
    pal.setColor(QPalette::Base, palette().color(QPalette::Window));
    ctrl_text->setPalette(pal);
    const QFontMetrics fm(ctrl_text->font());
    ctrl_text->setMinimumSize(charsWidth(ctrl_text, 120), fm.lineSpacing() * 25);
    setTextTag(ctrl_text, TAG_TITLE, colour(Qt::blue));
    setTextTag(ctrl_text, TAG_DESCRIBE, colour(Qt::darkGreen));
    setTextTag(ctrl_text, TAG_TIME, colour(Qt::red));
    setTextTag(ctrl_text, TAG_RESULT, colour(QColor(QStringLiteral("#D76800"))));
    layout->addWidget(ctrl_text, 1);

    auto *grip = new ResizeGrip(this);
    grip->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    layout->addWidget(grip, 0, Qt::AlignRight);

    draw();

    adjustSize();
    setMinimumSize(size());
    placement::centreOn(this, mainWindow);
}

void showTaskTree::draw() {
    ctrl_text->clear();
    QTextDocument *doc = ctrl_text->document();
    // One picture resource per kind, however many lines show it.
    const QList<QPixmap> icons = loadTaskIcons(28, 28);
    QHash<int, QTextImageFormat> pictures;
    const auto picture = [&](int kind) -> const QTextImageFormat * {
        auto it = pictures.find(kind);
        if (it == pictures.end()) {
            const QPixmap icon = icons.value(kind);
            if (icon.isNull())
                return nullptr;
            const QUrl url(QStringLiteral("vellorin-tree-kind://%1").arg(kind));
            doc->addResource(QTextDocument::ImageResource, url, icon.toImage());
            QTextImageFormat f;
            f.setName(url.toString());
            f.setWidth(icon.width());
            f.setHeight(icon.height());
            it = pictures.insert(kind, f);
        }
        return &it.value();
    };
    const QTextCharFormat title = textTag(ctrl_text, TAG_TITLE);
    const QTextCharFormat describe = textTag(ctrl_text, TAG_DESCRIBE);
    const QTextCharFormat time = textTag(ctrl_text, TAG_TIME);
    const QTextCharFormat result = textTag(ctrl_text, TAG_RESULT);
    const QTextCharFormat plain;

    QTextCursor cursor(doc);
    // Laid out once at the end instead of after every insertion.
    cursor.beginEditBlock();
    for (const TaskTreeLine &line : std::as_const(m_lines.lines)) {
        cursor.insertText(QString(2 + 6 * line.level, QLatin1Char(' ')), plain);
        if (const QTextImageFormat *f = picture(line.kind))
            cursor.insertImage(*f);
        if (line.underMessage) {
            cursor.insertText(QStringLiteral("  "), plain);
            cursor.insertText(QStringLiteral("【%1】").arg(line.result), result);
        }
        cursor.insertText(QStringLiteral("  "), plain);
        cursor.insertText(line.name, title);
        cursor.insertText(QStringLiteral("  "), plain);
        cursor.insertText(QStringLiteral("〖%1〗").arg(line.time), time);
        cursor.insertText(QStringLiteral("  "), plain);
        cursor.insertText(line.describe + QLatin1Char('\n'), describe);
    }
    cursor.insertText(QStringLiteral("\n\n  任务信息说明：\n\n"), plain);
    cursor.insertText(
        QStringLiteral("    【橙色】样式信息在父任务为消息框类时出现，【xx】内的文字表示该"
                       "消息框选择的动作结果。"
                       "\n如【确定】表示父任务按下确定键后才会执行，【未挂接】表示父任"
                       "关闭消息框后均会执行。"
                       "\n为其他内容时，表示父任务为流程控制类，只有选择相应结果后才会"
                       "执行子任务。\n\n"),
        result);
    cursor.insertText(QStringLiteral("    "), plain);
    cursor.insertText(QStringLiteral("蓝色样式信息表示任务名称  "), title);
    cursor.insertText(QStringLiteral("绿色样式信息表示任务描述  "), describe);
    cursor.insertText(QStringLiteral("〖红色〗样式信息表示执行时间\n"), time);
    cursor.endEditBlock();
    ctrl_text->setReadOnly(true);
    ctrl_text->moveCursor(QTextCursor::Start);
}

void showTaskTree::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void openTaskTree(QWidget *owner, qint64 mainTaskId) {
    showTaskTree window(owner, mainTaskId);
    window.exec();
}
