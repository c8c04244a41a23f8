#include "kinds/files/fileseditor.h"

#include "kinds/frame/editorregistry.h"

#include "core/catalogue.h"
#include "kinds/files/filesactions.h"
#include "widgets/accessnames.h"
#include "widgets/imageload.h"
#include "widgets/questionbox.h"
#include "widgets/treehelpers.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int INT_ROW_HEIGHT = 18;
constexpr int INT_LIST_ROWS = 6;
const QString STR_EMPTY_LIST = QStringLiteral("请先添加文件或目录！");
const QString STR_NEW_NAME = QStringLiteral("请输入新名称：") + QString(25, QLatin1Char(' '));

QString native(const QString &path) {
    return QDir::toNativeSeparators(path);
}

// The folder that holds path, and its last part.
QString parentOf(const QString &path) {
    return native(QFileInfo(QDir::fromNativeSeparators(path)).absolutePath());
}
QString lastPart(const QString &path) {
    return QFileInfo(QDir::fromNativeSeparators(path)).fileName();
}

} // namespace

const EditorTexts &filesTexts() {
    static const EditorTexts family(
        "files",
        {
            {kinds::CopyFiles, QString(),
             QStringLiteral("    可复制<font color=#FF0000 >文件</font>和<font color=#FF0000 "
                            ">文件夹</font>，复制文件夹时会连同里面的文件和子文件夹一同复制。\n\n "
                            "   添加文件时可<font color=#0000ff "
                            ">多选</font>，但会按相同的目标位置添加。")},
            {kinds::RenameFiles, QString(),
             QStringLiteral("    可修改<font color=#FF0000 >文件</font>和<font color=#FF0000 "
                            ">文件夹</font>的名字，添加文件时可<font color=#0000ff "
                            ">多选</font>，但过后需要逐条<font color=#0000ff "
                            ">手动修</font>改新名字，若不修改软件将跳过对该文件的更名。")},
            {kinds::MoveFiles, QString(),
             QStringLiteral("    可移动<font color=#ff0000 >文件</font>和<font color=#ff0000 "
                            ">文件夹</font>，移动文件夹时会连同里面的文件和子文件夹一同移动。\n\n "
                            "   添加文件时可<font color=#0000ff "
                            ">多选</font>，但会按相同的目标位置添加。")},
            {kinds::DeleteFiles, QString(),
             QStringLiteral("    可删除<font color=#ff0000 >文件</font>和<font color=#ff0000 "
                            ">文件夹</font>，删除文件夹时会连同里面的文件和子文件夹一同删除。"
                            "添加文件时可<font color=#0000ff >多选</font>。")},
        });
    return family;
}

FilePickers FilePickers::standard() {
    FilePickers p;
    p.openFiles = [](QWidget *parent, const QString &title, const QString &dir,
                     const QString &filter) {
        return QFileDialog::getOpenFileNames(parent, title, dir, filter);
    };
    p.folder = [](QWidget *parent, const QString &title, const QString &dir) {
        return QFileDialog::getExistingDirectory(parent, title, dir);
    };
    p.saveFile = [](QWidget *parent, const QString &title, const QString &path) {
        return QFileDialog::getSaveFileName(parent, title, path);
    };
    p.text = questionbox::askText;
    return p;
}

setupFileOperation::setupFileOperation(const KindEditorContext &context)
    : KindEditorFrame(context), m_pickers(FilePickers::standard()) {
    buildFrame(Options());
}

bool setupFileOperation::hasTarget() const {
    return kind() != kinds::DeleteFiles;
}

QPushButton *setupFileOperation::toolButton(const QString &label, const QString &icon,
                                            const QString &tip) {
    auto *button = new QPushButton(QIcon(loadImage(icon)), label, this);
    button->setAutoDefault(false);
    createToolTip(button, tip);
    return button;
}

void setupFileOperation::buildSettings(QVBoxLayout *layout) {
    const int k = kind();
    const auto second = [&](const QString &what) {
        return hasTarget()
                   ? QStringLiteral("\n第1次选择@2目标%1@2，第2次选择为@2目标位置@2").arg(what)
                   : QString();
    };
    auto *tools = new QHBoxLayout;
    ctrl_add = toolButton(QStringLiteral("添加"), QStringLiteral("add.png"),
                          QStringLiteral("@1添加文件@1命令") + second(QStringLiteral("文件")));
    ctrl_folder =
        toolButton(QStringLiteral("目录"), QStringLiteral("folder.png"),
                   QStringLiteral("@1添加文件夹@1命令") + second(QStringLiteral("文件夹")));
    ctrl_delete = toolButton(QStringLiteral("删除"), QStringLiteral("delete.png"),
                             QStringLiteral("@1删除@1选中的文件或文件夹"));
    ctrl_clean = toolButton(QStringLiteral("清空"), QStringLiteral("clean.png"),
                            QStringLiteral("@1清空@1选中的文件或文件夹"));
    for (QPushButton *b : {ctrl_add, ctrl_folder, ctrl_delete, ctrl_clean})
        tools->addWidget(b);
    tools->addStretch(1);
    connect(ctrl_add, &QPushButton::clicked, this, &setupFileOperation::addFiles);
    connect(ctrl_folder, &QPushButton::clicked, this, &setupFileOperation::addFolder);
    connect(ctrl_delete, &QPushButton::clicked, this, &setupFileOperation::removeSelected);
    connect(ctrl_clean, &QPushButton::clicked, this, &setupFileOperation::clearAll);
    layout->addLayout(tools);

    auto *frame = new QGroupBox(QStringLiteral("文件列表"), this);
    auto *inner = new QVBoxLayout(frame);
    ctrl_fileList = new QTreeWidget(frame);
    setAccessible(ctrl_fileList, QStringLiteral("要处理的文件"));
    ctrl_fileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    setTreetableStyle(ctrl_fileList, INT_ROW_HEIGHT);
    if (k == kinds::CopyFiles || k == kinds::MoveFiles)
        setTreeColumns(ctrl_fileList, {QStringLiteral("源文件/目录"), QStringLiteral("目标位置")},
                       {220, 200});
    else if (k == kinds::RenameFiles)
        setTreeColumns(ctrl_fileList, {QStringLiteral("源文件名"), QStringLiteral("新文件名")},
                       {220, 150});
    else
        setTreeColumns(ctrl_fileList, {QStringLiteral("文件/目录")}, {350});
    setTreeTag(ctrl_fileList, modifyTag(), Qt::red);
    ctrl_fileList->setFixedHeight(ctrl_fileList->header()->sizeHint().height() +
                                  INT_LIST_ROWS * INT_ROW_HEIGHT + 2 * ctrl_fileList->frameWidth());
    ctrl_fileList->viewport()->installEventFilter(this);
    inner->addWidget(ctrl_fileList);

    static const QString names[] = {QStringLiteral("复制文件"), QStringLiteral("文件更名"),
                                    QStringLiteral("移动文件"), QStringLiteral("删除文件")};
    ctrl_test =
        makeTestButton(names[k - kinds::CopyFiles] + QStringLiteral("测试"), windowIconFile(), 140);
    connect(ctrl_test, &QPushButton::clicked, this, &setupFileOperation::test);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ctrl_test);
    row->addStretch(1);
    inner->addLayout(row);
    layout->addWidget(frame);
}

QTreeWidgetItem *setupFileOperation::addRow(const QString &source, const QString &target,
                                            bool folder) {
    auto *item = new QTreeWidgetItem(ctrl_fileList);
    item->setText(0, source);
    item->setIcon(
        0, QIcon(loadImage(folder ? QStringLiteral("folder.png") : QStringLiteral("file.png"))));
    if (hasTarget())
        item->setText(1, target);
    return item;
}

QStringList setupFileOperation::column(int index) const {
    QStringList out;
    for (int i = 0; i < ctrl_fileList->topLevelItemCount(); ++i)
        out.append(ctrl_fileList->topLevelItem(i)->text(index));
    return out;
}

void setupFileOperation::addFiles() {
    const QStringList files = m_pickers.openFiles(this, QStringLiteral("选择文件（可多选）"),
                                                  QString(), QStringLiteral("所有文件 (*.*)"));
    if (files.isEmpty())
        return;
    const QFileInfo first(files.first());
    QString target;
    switch (kind()) {
    case kinds::CopyFiles:
        target = m_pickers.folder(this, QStringLiteral("选择目标位置"), first.absolutePath());
        if (target.isEmpty())
            return;
        break;
    case kinds::MoveFiles: {
        const QString chosen =
            m_pickers.saveFile(this, QStringLiteral("选择移动位置"), first.absoluteFilePath());
        if (chosen.isEmpty())
            return;
        target = parentOf(chosen);
        break;
    }
    case kinds::RenameFiles:
        if (files.size() == 1) {
            const std::optional<QString> name =
                m_pickers.text(this, QStringLiteral("文件/目录名"), STR_NEW_NAME, first.fileName());
            if (!name || name->isEmpty())
                return;
            target = *name;
        }
        break;
    default:
        break;
    }
    QList<QTreeWidgetItem *> unnamed;
    for (const QString &file : files) {
        QTreeWidgetItem *row = addRow(native(file), target, false);
        if (kind() == kinds::RenameFiles && target.isEmpty())
            unnamed.append(row);
    }
    QString status = QStringLiteral("已成功添加@1%1@1个文件！").arg(files.size());
    if (!unnamed.isEmpty()) {
        for (int i = 0; i < ctrl_fileList->topLevelItemCount(); ++i)
            setItemTags(ctrl_fileList->topLevelItem(i), {});
        for (QTreeWidgetItem *row : unnamed)
            setItemTags(row, {modifyTag()});
        status += QStringLiteral("其中有@1%1@1个项目需要手动修改新名称（@2双击@2可修改）。")
                      .arg(unnamed.size());
    }
    setStatus(status);
}

void setupFileOperation::addFolder() {
    const QString folder = m_pickers.folder(this, QStringLiteral("选择目录"), QString());
    if (folder.isEmpty())
        return;
    const QString parent = QFileInfo(folder).absolutePath();
    QString target;
    switch (kind()) {
    case kinds::CopyFiles:
        target = m_pickers.folder(this, QStringLiteral("选择目标位置"), parent);
        break;
    case kinds::RenameFiles:
        target = m_pickers
                     .text(this, QStringLiteral("目录名"), QStringLiteral("请输入新目录名："),
                           QFileInfo(folder).fileName())
                     .value_or(QString());
        break;
    case kinds::MoveFiles:
        target = m_pickers.folder(this, QStringLiteral("选择移动位置"), parent);
        break;
    default:
        break;
    }
    if (hasTarget() && target.isEmpty())
        return;
    addRow(native(folder), target, true);
    setStatus(QStringLiteral("添加目录“@1%1@1”成功！").arg(native(folder)));
}

void setupFileOperation::removeSelected() {
    if (ctrl_fileList->selectedItems().isEmpty())
        return;
    if (!questionbox::askYesNo(this, QStringLiteral("删除文件"),
                               QStringLiteral("确定要删除选中的文件吗？")))
        return;
    deleteItems(ctrl_fileList);
    setStatus(QStringLiteral("删除文件成功！"));
}

void setupFileOperation::clearAll() {
    if (!questionbox::askYesNo(this, QStringLiteral("清空文件"),
                               QStringLiteral("确定要清空所有文件吗？")))
        return;
    cleanItems(ctrl_fileList);
    setStatus(QStringLiteral("清空文件列表成功！"));
}

void setupFileOperation::editRow(QTreeWidgetItem *row) {
    if (!row || !hasTarget())
        return;
    const QString current = row->text(1);
    QString chosen;
    switch (kind()) {
    case kinds::CopyFiles:
        chosen = m_pickers.folder(this, QStringLiteral("选择目标位置"), current);
        break;
    case kinds::RenameFiles: {
        const QString preset = current.isEmpty() ? lastPart(row->text(0)) : current;
        chosen = m_pickers.text(this, QStringLiteral("文件/目录名"), STR_NEW_NAME, preset)
                     .value_or(QString());
        if (!chosen.isEmpty() && chosen == preset) {
            questionbox::ask(this, questionbox::Icon::Critical, questionbox::Buttons::Ok,
                             QStringLiteral("名称错误"), QStringLiteral("新名称与原名称相同！"));
            return;
        }
        break;
    }
    case kinds::MoveFiles:
        // The target is a folder the source moves into, as when the row was added: the dialog
        // opens in it with the source's name, and the chosen path's folder is the new target.
        chosen = m_pickers.saveFile(
            this, QStringLiteral("选择移动位置"),
            QDir(QDir::fromNativeSeparators(current)).filePath(lastPart(row->text(0))));
        if (!chosen.isEmpty())
            chosen = parentOf(chosen);
        break;
    default:
        break;
    }
    if (chosen.isEmpty())
        return;
    row->setText(1, chosen);
    setStatus(QStringLiteral("目录文件已修改为：@1%1@1！").arg(chosen));
}

void setupFileOperation::openToLook(QTreeWidgetItem *row, int column) {
    if (!row)
        return;
    QString folder;
    switch (kind()) {
    case kinds::CopyFiles:
        if (column == 1)
            folder = parentOf(row->text(1));
        break;
    case kinds::MoveFiles:
        if (column == 1)
            folder = row->text(1);
        break;
    default:
        folder = parentOf(row->text(0));
        break;
    }
    if (!folder.isEmpty())
        openFolderToLook(services(), folder);
}

bool setupFileOperation::eventFilter(QObject *watched, QEvent *event) {
    if (watched == ctrl_fileList->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        QTreeWidgetItem *row = ctrl_fileList->itemAt(at);
        if (mouse->button() == Qt::LeftButton) {
            editRow(row);
            return true;
        }
        if (mouse->button() == Qt::RightButton) {
            openToLook(row, ctrl_fileList->columnAt(at.x()));
            return true;
        }
    }
    return KindEditorFrame::eventFilter(watched, event);
}

void setupFileOperation::test() {
    QStringList sources = column(0);
    QStringList targets = hasTarget() ? column(1) : QStringList();
    if (kind() == kinds::RenameFiles && targets.contains(QString()) &&
        !questionbox::askYesNo(this, QStringLiteral("存在要修改项目"),
                               QStringLiteral("文件列表中存在需要手动修改新名称的项目，是否继续执行"
                                              "？\n继续将跳过这些项目。")))
        return;
    if (sources.isEmpty()) {
        setStatus(STR_EMPTY_LIST, true);
        return;
    }
    for (qsizetype i = targets.size() - 1; i >= 0; --i) {
        if (targets.at(i).isEmpty()) {
            sources.removeAt(i);
            targets.removeAt(i);
        }
    }
    switch (kind()) {
    case kinds::CopyFiles:
        copyFiles(sources, targets);
        break;
    case kinds::RenameFiles:
        renameFiles(sources, targets);
        break;
    case kinds::MoveFiles:
        moveFiles(sources, targets);
        break;
    default:
        deleteFiles(sources);
        break;
    }
    setStatus(kind() == kinds::DeleteFiles
                  ? QStringLiteral(
                        "命令已发出，请检查结果是否正确！@2右键双击@2列表文件可打开目录查看结果。")
                  : QStringLiteral(
                        "命令已发出，请检查结果是否正确！@2右键双击@2目标栏可打开目录查看结果。"));
}

void setupFileOperation::loadStored(const TaskRow &row) {
    if (row.command.isEmpty())
        return;
    const QStringList sources = splitMulti(row.command);
    const QStringList targets = hasTarget() ? splitMulti(row.parameter1) : QStringList();
    for (qsizetype i = 0; i < sources.size(); ++i) {
        const QFileInfo info(QDir::fromNativeSeparators(sources.at(i)));
        addRow(sources.at(i), targets.value(i), info.exists() && info.isDir());
    }
}

bool setupFileOperation::validate() {
    if (ctrl_fileList->topLevelItemCount() > 0)
        return true;
    setStatus(STR_EMPTY_LIST, true);
    return false;
}

QStringList setupFileOperation::kindValues() {
    const QString sep = STR_MULTI_SEP;
    return {column(0).join(sep), hasTarget() ? column(1).join(sep) : QString(), QString(),
            QString(), QString()};
}

QString setupFileOperation::autoSummary(int target) {
    const int count = ctrl_fileList->topLevelItemCount();
    if (count == 0)
        return QString();
    const QString first = ctrl_fileList->topLevelItem(0)->text(0);
    QString text = target == 0 ? lastPart(first) : first;
    if (count > 1)
        text += QStringLiteral(" 等%1个文件").arg(count);
    return QStringLiteral("〖%1〗").arg(text);
}

void addFilesEditors(EditorRegistry &editors) {
    editors.add<setupFileOperation>(filesTexts());
}
