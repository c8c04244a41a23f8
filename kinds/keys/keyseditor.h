#pragma once

#include "core/keys.h"
#include "kinds/frame/kindeditorframe.h"
#include "kinds/frame/editortexts.h"

#include <QIcon>
#include <QList>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The key press kind.
const EditorTexts &keysTexts();

// The picture of a group: ctrl.png, alt.png and shift.png side by side for the modifiers it
// holds, key.png for a group without any.
QIcon keyGroupIcon(bool ctrl, bool alt, bool shift);
// A stored group read as the key list shows it after loading: the parts joined by " + ", each
// run of letters capitalised ("ctrl+alt+delete" reads "Ctrl + Alt + Delete").
QString loadedReadableGroup(const QString &group);

// The kind editor of the key press kind: the ordered key groups, built with the key chooser.
class setupKey : public KindEditorFrame {
    Q_OBJECT
public:
    explicit setupKey(const KindEditorContext &context);

    void addkeys();
    void editKeys();
    void moveTop();
    void moveUp();
    void moveDown();
    void moveBottom();
    // all: the clear button; else the selected rows.
    void deleteKeys(bool all);
    // The stored groups of all rows, top to bottom, one blank between; empty (and said so in
    // the status line) without rows.
    QString getKeysExpression();
    void testKeys();

    QTreeWidget *keyList() const { return ctrl_keys; }
    // add, top, up, down, bottom, delete, clear.
    QList<QPushButton *> toolButtons() const { return m_tools; }
    QPushButton *testButton() const { return ctrl_test; }

protected:
    QString helpText() const override;
    void buildSettings(QVBoxLayout *layout) override;
    void setDefaults() override;
    void loadStored(const TaskRow &row) override;
    bool validate() override;
    QStringList kindValues() override;
    QString autoSummary(int target) override;

private:
    QPushButton *toolButton(const QString &image, const QString &tip, void (setupKey::*op)());
    void setRow(QTreeWidgetItem *item, const QString &shown, const QString &readable,
                const KeyGroup &group, const QString &stored);
    void moved(int count, const QString &how);

    QTreeWidget *ctrl_keys = nullptr;
    QPushButton *ctrl_test = nullptr;
    QList<QPushButton *> m_tools;
};
