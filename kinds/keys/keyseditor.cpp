#include "kinds/keys/keyseditor.h"

#include "kinds/frame/editorregistry.h"

#include "core/catalogue.h"
#include "core/diag.h"
#include "kinds/keys/keychooser.h"
#include "kinds/keys/keyrecorder.h"
#include "kinds/keys/keysactions.h"
#include "widgets/accessnames.h"
#include "widgets/imageload.h"
#include "widgets/questionbox.h"
#include "widgets/treehelpers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString STR_KEYS_TITLE = QStringLiteral("组合按键");
const QString STR_KEYS_REMARK = QStringLiteral(
    "    <font color=blue>任务类型：</font><font color=#DD4444 bold=1 >{}</font>\n\n    "
    "可添加<font color=#FF0000 >多组按键</font>，触发时将按列表中<font color=#FF0000 "
    ">顺序</font>模拟按下相应的键盘按键。如：<font color=blue>Ctrl + A、Ctrl + "
    "C、F12、Entry</font>  "
    "这4组按键组合理论上可以实现复制打开的 Word "
    "文档全部内容，并另存为副本。但实际操作时因另存为的弹窗需要点时间，会导致回车按键过早地模拟，"
    "要实现这类功能，只能再加带延时的按键子任务。\n\n    测试时可设置发送按键命令的<font "
    "color=#0000ff >延时时间</font>，有足够的时间将焦点移到相应的程序上检测，如打开<font  bold=1 "
    ">记录本</font>，可检测到一些按键的模拟情况。\n");
constexpr int INT_ROW_HEIGHT = 20;
constexpr int INT_VISIBLE_ROWS = 5;
constexpr int COL_GROUP = 2;

} // namespace

QIcon keyGroupIcon(bool ctrl, bool alt, bool shift) {
    QImage icon;
    const std::pair<bool, const char *> parts[] = {
        {ctrl, "ctrl.png"}, {alt, "alt.png"}, {shift, "shift.png"}};
    for (const auto &[held, file] : parts) {
        if (!held)
            continue;
        const QImage image = loadImageRaw(QLatin1String(file));
        icon = icon.isNull() ? image : concatenate_images(icon, image);
    }
    if (icon.isNull())
        icon = loadImageRaw(QStringLiteral("key.png"));
    return QIcon(QPixmap::fromImage(icon));
}

QString loadedReadableGroup(const QString &group) {
    static const QRegularExpression letters(QStringLiteral("[A-Za-z]+"));
    QStringList parts = group.split(QLatin1Char('+'));
    for (QString &part : parts) {
        QString out;
        qsizetype at = 0;
        for (auto it = letters.globalMatch(part); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            out += part.mid(at, m.capturedStart() - at);
            const QString run = m.captured();
            out += run.left(1).toUpper() + run.mid(1).toLower();
            at = m.capturedEnd();
        }
        part = out + part.mid(at);
    }
    return parts.join(QStringLiteral(" + "));
}

setupKey::setupKey(const KindEditorContext &context) : KindEditorFrame(context) {
    buildFrame(Options{});
}

const EditorTexts &keysTexts() {
    static const EditorTexts family("keys", {{kinds::PressKeys, STR_KEYS_TITLE, STR_KEYS_REMARK}});
    return family;
}

QString setupKey::helpText() const {
    // The remark carries its own title line.
    return helpRemark().replace(QStringLiteral("{}"), kindTitle());
}

QPushButton *setupKey::toolButton(const QString &image, const QString &tip,
                                  void (setupKey::*op)()) {
    auto *button = new QPushButton(this);
    button->setIcon(QIcon(loadImage(image)));
    button->setAutoDefault(false);
    createToolTip(button, tip);
    connect(button, &QPushButton::clicked, this, [this, op] { (this->*op)(); });
    m_tools.append(button);
    return button;
}

void setupKey::buildSettings(QVBoxLayout *layout) {
    auto *row = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *tools = new QHBoxLayout;
    tools->addWidget(toolButton(QStringLiteral("add.png"), QStringLiteral("@1添加@1新的按键"),
                                &setupKey::addkeys));
    tools->addWidget(toolButton(QStringLiteral("top.png"), QStringLiteral("将选中的按键@1置顶@1"),
                                &setupKey::moveTop));
    tools->addWidget(toolButton(QStringLiteral("up.png"), QStringLiteral("@1向上@1移到选中的按键"),
                                &setupKey::moveUp));
    tools->addWidget(toolButton(QStringLiteral("down.png"),
                                QStringLiteral("@1向下@1移到选中的按键"), &setupKey::moveDown));
    tools->addWidget(toolButton(QStringLiteral("bottom.png"),
                                QStringLiteral("将选中的按键@1置底@1"), &setupKey::moveBottom));
    tools->addSpacing(10);
    QPushButton *remove = new QPushButton(this);
    remove->setIcon(QIcon(loadImage(QStringLiteral("delete.png"))));
    remove->setAutoDefault(false);
    createToolTip(remove, QStringLiteral("@1删除@1选中的按键"));
    connect(remove, &QPushButton::clicked, this, [this] { deleteKeys(false); });
    QPushButton *clean = new QPushButton(this);
    clean->setIcon(QIcon(loadImage(QStringLiteral("clean.png"))));
    clean->setAutoDefault(false);
    createToolTip(clean, QStringLiteral("@1清空@1所有的按键"));
    connect(clean, &QPushButton::clicked, this, [this] { deleteKeys(true); });
    m_tools.append(remove);
    m_tools.append(clean);
    tools->addWidget(remove);
    tools->addWidget(clean);
    tools->addStretch(1);
    left->addLayout(tools);

    ctrl_keys = new QTreeWidget(this);
    setAccessible(ctrl_keys, QStringLiteral("按键列表"));
    setTreetableStyle(ctrl_keys, INT_ROW_HEIGHT);
    setTreeColumns(ctrl_keys, {QStringLiteral("按键"), QStringLiteral("说明"), QString()},
                   {200, 250, 0});
    ctrl_keys->setColumnHidden(COL_GROUP, true);
    ctrl_keys->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ctrl_keys->setFixedHeight(INT_ROW_HEIGHT * (INT_VISIBLE_ROWS + 1) + 6);
    connect(ctrl_keys, &QTreeWidget::itemDoubleClicked, this, [this] { editKeys(); });
    left->addWidget(ctrl_keys);
    row->addLayout(left, 1);

    auto *right = new QVBoxLayout;
    auto *delay = new QHBoxLayout;
    addTestDelay(delay);
    right->addLayout(delay);
    ctrl_test = makeTestButton(QStringLiteral("按键测试"), windowIconFile(), 130,
                               QStringLiteral("@1模拟测试@1按键触发效果"));
    connect(ctrl_test, &QPushButton::clicked, this, &setupKey::testKeys);
    right->addWidget(ctrl_test, 0, Qt::AlignHCenter);
    right->addStretch(1);
    row->addLayout(right);
    layout->addLayout(row);
}

void setupKey::setDefaults() {
    if (ctrl_testDelay)
        ctrl_testDelay->setValue(3);
}

void setupKey::setRow(QTreeWidgetItem *item, const QString &shown, const QString &readable,
                      const KeyGroup &group, const QString &stored) {
    item->setText(0, shown);
    item->setIcon(0, keyGroupIcon(group.ctrl, group.alt, group.shift));
    item->setText(1, readable);
    item->setText(COL_GROUP, stored);
}

void setupKey::addkeys() {
    setKeys chooser(this, QString(), 0, tipTime);
    chooser.show();
    regrabInput();
    if (!chooser.isOK())
        return;
    const KeyGroup g = chooser.group();
    setRow(new QTreeWidgetItem(ctrl_keys), chooser.name(), readableKeyGroup(g), g, g.text());
}

void setupKey::editKeys() {
    const QList<QTreeWidgetItem *> rows = selectedInOrder(ctrl_keys);
    if (rows.isEmpty())
        return;
    QTreeWidgetItem *item = rows.first();
    setKeys chooser(this, item->text(COL_GROUP), 0, tipTime);
    chooser.show();
    regrabInput();
    if (!chooser.isOK())
        return;
    const KeyGroup g = chooser.group();
    setRow(item, keyDisplayText(g.key), readableKeyGroup(g), g, g.text());
}

void setupKey::moved(int count, const QString &how) {
    setStatus(QStringLiteral("已成功@2%1@2@1%2@1组按键！").arg(how).arg(count));
}

void setupKey::moveTop() {
    if (ctrl_keys->selectedItems().isEmpty())
        return;
    moved(::moveTop(ctrl_keys), QStringLiteral("置项"));
}
void setupKey::moveUp() {
    if (ctrl_keys->selectedItems().isEmpty())
        return;
    moved(::moveUp(ctrl_keys), QStringLiteral("上移"));
}
void setupKey::moveDown() {
    if (ctrl_keys->selectedItems().isEmpty())
        return;
    moved(::moveDown(ctrl_keys), QStringLiteral("下移"));
}
void setupKey::moveBottom() {
    if (ctrl_keys->selectedItems().isEmpty())
        return;
    moved(::moveBottom(ctrl_keys), QStringLiteral("置底"));
}

void setupKey::deleteKeys(bool all) {
    const bool yes =
        questionbox::askYesNo(this, QStringLiteral("删除按键"),
                              QStringLiteral("确定要删除%1的按键吗？")
                                  .arg(all ? QStringLiteral("全部") : QStringLiteral("选中")));
    regrabInput();
    if (!yes)
        return;
    QList<QTreeWidgetItem *> rows;
    if (all) {
        for (int i = 0; i < ctrl_keys->topLevelItemCount(); ++i)
            rows.append(ctrl_keys->topLevelItem(i));
    } else {
        rows = selectedInOrder(ctrl_keys);
    }
    if (rows.isEmpty())
        return;
    const int n = deleteItems(ctrl_keys, rows);
    setStatus(QStringLiteral("已成功删除@1%1@1组按键！").arg(n));
}

QString setupKey::getKeysExpression() {
    if (ctrl_keys->topLevelItemCount() == 0) {
        setStatus(QStringLiteral("请先添加按键！"), true);
        return QString();
    }
    QStringList groups;
    for (int i = 0; i < ctrl_keys->topLevelItemCount(); ++i)
        groups.append(ctrl_keys->topLevelItem(i)->text(COL_GROUP));
    return groups.join(QLatin1Char(' '));
}

void setupKey::testKeys() {
    if (ctrl_keys->topLevelItemCount() == 0) {
        setStatus(QStringLiteral("@1请先添加按键！@1"), true);
        return;
    }
    const QString expression = getKeysExpression();
    afterTestDelay([this, expression] {
        const ActionResult r = pressKey(services(), expression);
        if (!r.ok())
            diag::write(QStringLiteral("test pressKey: %1").arg(r.error));
    });
}

bool setupKey::validate() {
    const QString expression = getKeysExpression();
    if (expression.isEmpty())
        return false;
    // Rows loaded from an older row may hold a group the key table does not know.
    const KeyExpression keys = parseKeyExpression(expression);
    if (!keys.ok()) {
        setStatus(QStringLiteral("@1%1@1").arg(keys.error), true);
        return false;
    }
    return true;
}

QStringList setupKey::kindValues() {
    return {getKeysExpression(), QString(), QString(), QString(), QString()};
}

QString setupKey::autoSummary(int target) {
    (void)target; // the name and the description get the same summary
    const int n = ctrl_keys->topLevelItemCount();
    if (n == 0)
        return QString();
    QString text = ctrl_keys->topLevelItem(0)->text(1);
    text.remove(QLatin1Char(' '));
    if (n > 1)
        text += QStringLiteral(" 等%1组按键").arg(n);
    return QStringLiteral("〖%1〗").arg(text);
}

void setupKey::loadStored(const TaskRow &row) {
    for (const QString &group : row.command.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = group.split(QLatin1Char('+'));
        KeyGroup g;
        g.ctrl = parts.contains(QLatin1String("ctrl"));
        g.alt = parts.contains(QLatin1String("alt"));
        g.shift = parts.contains(QLatin1String("shift"));
        g.key = parts.last();
        setRow(new QTreeWidgetItem(ctrl_keys), keyDisplayText(parts.last()),
               loadedReadableGroup(group), g, group);
    }
}

void addKeysEditors(EditorRegistry &editors) {
    editors.add<setupKey>(keysTexts());
}
