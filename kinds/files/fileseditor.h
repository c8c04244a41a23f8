#pragma once

#include "kinds/frame/kindeditorframe.h"
#include "kinds/frame/editortexts.h"

#include <QStringList>

#include <functional>
#include <optional>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The copy, rename, move and delete kinds.
const EditorTexts &filesTexts();

// The dialogs the file list asks with; tests answer them instead of a user.
struct FilePickers {
    // The files chosen, none when cancelled.
    std::function<QStringList(QWidget *parent, const QString &title, const QString &dir,
                              const QString &filter)>
        openFiles;
    // Empty when cancelled.
    std::function<QString(QWidget *parent, const QString &title, const QString &dir)> folder;
    std::function<QString(QWidget *parent, const QString &title, const QString &path)> saveFile;
    // No value when cancelled.
    std::function<std::optional<QString>(QWidget *parent, const QString &title,
                                         const QString &label, const QString &preset)>
        text;

    // The standard file dialogs and the text prompt.
    static FilePickers standard();
};

// Their kind editor: an ordered list of sources, each with its target folder or new name, a
// test on the spot, and the write.
class setupFileOperation : public KindEditorFrame {
    Q_OBJECT
public:
    explicit setupFileOperation(const KindEditorContext &context);

    void setPickers(FilePickers pickers) { m_pickers = std::move(pickers); }

    // The toolbar and the test.
    void addFiles();
    void addFolder();
    void removeSelected();
    void clearAll();
    void test();
    // A double-click on the row: the left button edits it, the right one opens its folder.
    void editRow(QTreeWidgetItem *row);
    void openToLook(QTreeWidgetItem *row, int column);

    QTreeWidget *fileList() const { return ctrl_fileList; }
    QPushButton *addButton() const { return ctrl_add; }
    QPushButton *folderButton() const { return ctrl_folder; }
    QPushButton *deleteButton() const { return ctrl_delete; }
    QPushButton *cleanButton() const { return ctrl_clean; }
    QPushButton *testButton() const { return ctrl_test; }
    // Rows that still need their new name are marked with this tag.
    static QString modifyTag() { return QStringLiteral("modify"); }

protected:
    void buildSettings(QVBoxLayout *layout) override;
    void loadStored(const TaskRow &row) override;
    bool validate() override;
    QStringList kindValues() override;
    QString autoSummary(int target) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool hasTarget() const;
    QTreeWidgetItem *addRow(const QString &source, const QString &target, bool folder);
    QStringList column(int index) const;
    QPushButton *toolButton(const QString &label, const QString &icon, const QString &tip);

    FilePickers m_pickers;
    QTreeWidget *ctrl_fileList = nullptr;
    QPushButton *ctrl_add = nullptr;
    QPushButton *ctrl_folder = nullptr;
    QPushButton *ctrl_delete = nullptr;
    QPushButton *ctrl_clean = nullptr;
    QPushButton *ctrl_test = nullptr;
};
