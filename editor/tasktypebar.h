#pragma once

#include <QFrame>
#include <QList>
#include <QPixmap>
#include <QPointer>

#include <functional>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace taskeditor {

class TaskTypeBar;

inline const QString STR_TASK_TYPE_PROMPT = QStringLiteral("请选择任务类型");

// The drop-down list of the kind picker: every kind with its icon, in display order. It closes
// when the pointer leaves it, on Escape, or after a choice.
class taskType : public QFrame {
public:
    // Opens at once under the bar, width pixels wide and height rows high.
    taskType(TaskTypeBar *bar, int width, int height, int lastKind);

    QTreeWidget *list() const { return m_list; }
    // The row of a kind, or null.
    QTreeWidgetItem *rowOf(int kind) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    TaskTypeBar *m_bar;
    QTreeWidget *m_list;
};

// The field in which a task's kind is chosen: a sunken one-line field with the kind's icon and
// name; a left click opens the list of kinds.
class TaskTypeBar : public QFrame {
    Q_OBJECT
public:
    // kind other than -1 shows that kind by its short name and starts disabled.
    TaskTypeBar(QWidget *owner, std::function<void()> callback, int kind = -1, int width = 150,
                int height = 10, int margin = 2);

    // The chosen kind, -1 while none is.
    int task_type() const { return m_taskType; }
    bool isEnable() const { return m_enabled; }

    // Shows the kind by its long name without calling the callback.
    void onSeletedType(int kind);
    // A disabled picker ignores clicks.
    void setStatus(bool enabled = true);

    // Opens the list (as a left click does); nothing while disabled.
    void openList();
    // The open list, or null.
    taskType *popup() const { return m_popup && m_popup->isVisible() ? m_popup.data() : nullptr; }

    QString shownText() const;
    QLabel *textLabel() const { return m_text; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    // Space, Enter, Alt+Down and F4 open the list, as they open a drop-down.
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    friend class taskType;
    void chosen(int kind);
    void display(int kind, const QString &name);
    void setTextColor(const QString &color);
    void setBackground(bool white);

    std::function<void()> m_callback;
    int m_taskType = -1;
    bool m_enabled = true;
    int m_width;
    int m_rows;
    int m_lastChosen = -1;
    QList<QPixmap> m_icons;
    QLabel *m_icon;
    QLabel *m_text;
    QPointer<taskType> m_popup;
};

} // namespace taskeditor
