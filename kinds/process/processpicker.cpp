#include "kinds/process/processpicker.h"

#include "kinds/process/processactions.h"
#include "widgets/questionbox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace processpicker {

ListPicker::Options options() {
    ListPicker::Options o;
    o.systemColumns = {{QStringLiteral("序号"), 30, PickerSort::Integer},
                       {QStringLiteral("进程名称"), 150, PickerSort::Pinyin},
                       {QStringLiteral("PID"), 50, PickerSort::Integer},
                       {QStringLiteral("窗口标题"), 200, PickerSort::Pinyin},
                       {QStringLiteral("占内存"), 80, PickerSort::Integer}};
    o.systemRows = 8;
    // Titles run longest.
    o.fillColumn = 3;
    o.taskColumns = {{QStringLiteral("进程名称"), 150, PickerSort::None},
                     {QStringLiteral("PID"), 50, PickerSort::None}};
    o.taskRows = 5;
    o.taskFillColumn = 0;
    o.rowHeight = 20;
    o.numbered = true;
    o.taskCells = {0, 1};
    PickerTexts &t = o.texts;
    t.added = QStringLiteral("已添加@1{}@1个进程！");
    t.alreadyListed = QStringLiteral("选中的进程已在列表中！");
    t.noSelection = QStringLiteral("请先选择要操作的进程！");
    t.deleteTitle = QStringLiteral("删除进程");
    t.deleteQuestion = QStringLiteral("确定删除要结束的进程吗？");
    t.deleted = QStringLiteral("已成功删除@1{}@1个要结束的进程！");
    t.deleteNoSelection = QStringLiteral("请先@1选择@1要删除的进程！");
    t.clearTitle = QStringLiteral("清空所有");
    t.clearQuestion = QStringLiteral("清空任务中所有进程吗？");
    t.cleared = QStringLiteral("已清空要结束的进程！");
    return o;
}

QList<PickerRow> rows(const QList<ProcessRecord> &records) {
    QList<PickerRow> out;
    out.reserve(records.size());
    for (const ProcessRecord &r : records)
        out.append(
            {r.pid, {r.imageName, r.pid, r.windowTitle, QStringLiteral("%1 KB").arg(r.memoryKb)}});
    return out;
}

QString listedText(qsizetype count) {
    if (count == 0)
        return QStringLiteral("无能获取当前系统进程，请检查本软件的@1权限@1是否足够！");
    return QStringLiteral("已成功获取系统中共@1%1@1个进行信息。").arg(count);
}

QTreeWidgetItem *firstByName(const ListPicker &picker, const QString &name) {
    QTreeWidget *table = picker.systemTable();
    for (int i = 0; i < table->topLevelItemCount(); ++i)
        if (table->topLevelItem(i)->text(1) == name)
            return table->topLevelItem(i);
    return nullptr;
}

bool askMatchByName(QWidget *owner, const QStringList &names) {
    return questionbox::askYesNo(
        owner, QStringLiteral("未找到进程"),
        QStringLiteral("未能按指定 PID 找到以下进程：\n%1\n是否按进程名匹配？")
            .arg(names.join(u'\n')));
}

bool askAddUnmatched(QWidget *owner, const QStringList &names) {
    return questionbox::askYesNo(
        owner, QStringLiteral("未找到进程"),
        QStringLiteral("未能按指定进程名找到以下进程：\n%1\n是否继续添加到任务列表？")
            .arg(names.join(u'\n')));
}

Frames addFrames(QWidget *owner, ListPicker &picker, QBoxLayout *layout, const QString &taskLabel) {
    Frames f;
    layout->addWidget(picker.toolbar());
    f.row = new QHBoxLayout;
    auto *systemFrame = new QGroupBox(QStringLiteral("系统进程列表"), owner);
    auto *systemBox = new QVBoxLayout(systemFrame);
    systemBox->addWidget(picker.systemTable());
    // A wider window widens the system list, whose columns need the room.
    f.row->addWidget(systemFrame, 1);

    f.taskFrame = new QGroupBox(QStringLiteral("任务设置"), owner);
    f.taskBox = new QVBoxLayout(f.taskFrame);
    f.taskBox->addWidget(new QLabel(taskLabel, f.taskFrame));
    f.taskBox->addWidget(picker.taskTable());
    auto *modeRow = new QHBoxLayout;
    modeRow->addWidget(new QLabel(QStringLiteral("匹配模式"), f.taskFrame));
    f.byName = new QRadioButton(QStringLiteral("按进程名"), f.taskFrame);
    f.byPid = new QRadioButton(QStringLiteral("按 PID"), f.taskFrame);
    auto *modes = new QButtonGroup(owner);
    modes->addButton(f.byName, 0);
    modes->addButton(f.byPid, 1);
    modeRow->addWidget(f.byName);
    modeRow->addWidget(f.byPid);
    modeRow->addStretch(1);
    f.taskBox->addLayout(modeRow);
    return f;
}

} // namespace processpicker

void ProcessPickerEditor::refreshProcessInfos(bool info) {
    const QList<ProcessRecord> records = getTaskInfos(services(), true, ctrl_filter->isChecked());
    listed(records);
    m_picker->setSystemRows(processpicker::rows(records));
    if (info)
        setStatus(processpicker::listedText(records.size()));
}

int ProcessPickerEditor::matchMode() const {
    return ctrl_byPid && ctrl_byPid->isChecked() ? 1 : 0;
}

void ProcessPickerEditor::setMatchMode(int mode) {
    (mode == 1 ? ctrl_byPid : ctrl_byName)->setChecked(true);
}

QTreeWidgetItem *ProcessPickerEditor::firstByName(const QString &name) const {
    return processpicker::firstByName(*m_picker, name);
}
