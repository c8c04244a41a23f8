#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QTextEdit;

// One line of the task tree overview: a task of the tree, depth first.
struct TaskTreeLine {
    qint64 id = 0;
    int level = 0;
    int kind = 0;
    bool underMessage = false; // the parent is a message kind: the line carries a result label
    QString result;            // the label shown then
    QString name;
    QString time; // start date and time of the main task, the delay of a sub-task
    QString describe;
};

struct TaskTreeLines {
    bool ok = false;
    QString error;
    QList<TaskTreeLine> lines; // empty when the main task does not exist
};

// The label of a sub-task's stored result under a message parent.
QString treeResultLabel(const QString &result);

// A main task and its whole sub-tree, read with one query of task.db. Children follow their
// parent ordered by after_time, each at once followed by its own sub-tree; a row that names a
// task of the tree again as its parent is not listed twice.
TaskTreeLines readTaskTreeLines(qint64 mainTaskId);

// The overview of a main task's tree, built hidden.
class showTaskTree : public QDialog {
public:
    showTaskTree(QWidget *mainWindow, qint64 mainTaskId);

    QTextEdit *drawing() const { return ctrl_text; }
    const TaskTreeLines &lines() const { return m_lines; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void draw();

    TaskTreeLines m_lines;
    QTextEdit *ctrl_text = nullptr;
};

// Opens the overview over the main window and returns when it has been closed.
void openTaskTree(QWidget *owner, qint64 mainTaskId);
