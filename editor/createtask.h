#pragma once

#include "core/services.h"
#include "core/settings.h"
#include "core/taskrecord.h"
#include "kinds/frame/kindeditorframe.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class DatetimeText;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTextEdit;
class rollTextLabel;

namespace taskeditor {

class TaskTypeBar;

// Builds the kind editor of the kind in the context's basic values, or null when there is none.
using KindEditorFactory =
    std::function<std::unique_ptr<KindEditorFrame>(const KindEditorContext &context)>;

inline const QString STR_ERR_NO_NAME = QStringLiteral("任务名称不能为空");
inline const QString STR_ERR_NO_START = QStringLiteral("开始时间不能为空");
inline const QString STR_ERR_BAD_START = QStringLiteral("开始时间不是有效的日期和时间");
inline const QString STR_ERR_NO_KIND = QStringLiteral("未选择任务类型");
inline const QString STR_ERR_NO_EDITOR = QStringLiteral("该任务类型暂无设置窗口");
inline const QString STR_ERR_NO_TASK = QStringLiteral("要修改的任务已不存在");

// The task editor: the kind and the scheduling fields every task has. In create mode (task id
// 0) it hands the twelve basic values to the kind editor of the chosen kind, which writes the
// row; in modify mode it can also store the basic values alone.
class createTask : public QDialog {
    Q_OBJECT
public:
    // parentId 0 is a main task; taskId 0 creates one. factory defaults to the kind editors.
    createTask(QWidget *owner, const Services &services, qint64 parentId = 0, qint64 taskId = 0,
               int tipTime = setup::DEFAULT_TIP_TIME, KindEditorFactory factory = {});
    ~createTask() override;

    // Centred and modal; returns when the dialog and any kind editor it opened have closed.
    void show();

    // The twelve basic values as the fields stand.
    TaskValues getDatas() const;
    // The first reason the values may not go on, or ''.
    QString isError() const;

    // Finished through a confirming path.
    bool isOK() const { return m_isOK; }
    // The write that ended the dialog succeeded.
    bool isSuccess() const { return m_isSuccess; }
    // The name as last typed.
    QString taskName() const;
    QString boundResult() const { return m_result; }
    bool isModify() const { return m_taskId != 0; }
    bool isSubTask() const { return m_parentId != 0; }
    // Whether the parent is a message task, so the sub-task can be bound to its answer.
    bool hasResultHook() const { return m_resultLabel != nullptr; }

    // 下一步 / 更多信息.
    void onNext();
    // 确定修改.
    void onModifyTask();
    void onCancel();
    void testBeep();
    void switchStatus();
    // 应答挂接.
    void onResultHook();
    // The kind picker's callback.
    void onTypeSelected();
    // Takes a bound result and shows its display text.
    void setBoundResult(const QString &result);

    TaskTypeBar *typeBar() const { return ctrl_type; }
    QLineEdit *nameEntry() const { return ctrl_name; }
    QLineEdit *describeEntry() const { return ctrl_describe; }
    DatetimeText *startEntry() const { return ctrl_start; }
    QSpinBox *delayAmount() const { return ctrl_delay; }
    QComboBox *delayUnit() const { return ctrl_delayUnit; }
    QCheckBox *repeatCheck() const { return ctrl_repeat; }
    QSpinBox *repeatAmount() const { return ctrl_period; }
    QComboBox *repeatUnit() const { return ctrl_periodUnit; }
    QSpinBox *repeatCount() const { return ctrl_timec; }
    QCheckBox *beepCheck() const { return ctrl_beep; }
    QPushButton *beepTestButton() const { return ctrl_beepTest; }
    QSpinBox *frequency() const { return ctrl_frequency; }
    QSpinBox *duration() const { return ctrl_duration; }
    QPlainTextEdit *noteBox() const { return ctrl_note; }
    QPushButton *statusButton() const { return ctrl_status; }
    QPushButton *modifyButton() const { return ctrl_modify; }
    QPushButton *nextButton() const { return ctrl_next; }
    QPushButton *cancelButton() const { return ctrl_cancel; }
    QPushButton *resultHookButton() const { return ctrl_resultHook; }
    QTextEdit *statusLine() const { return ctrl_statusLine; }
    rollTextLabel *parentLabel() const { return m_parentLabel; }
    rollTextLabel *messageLabel() const { return m_messageLabel; }
    rollTextLabel *resultLabel() const { return m_resultLabel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildWindow();
    QLayout *buildParentRows();
    QLayout *buildKindRow();
    QLayout *buildTimeRow();
    QLayout *buildRepeatRow();
    QLayout *buildBeepAndNote();
    QLayout *buildButtons();
    void fillDefaults();
    void fillStored();
    void updateRepeatState();
    void updateBeepState();
    void showStatusButton();
    void refuse(const QString &message);
    void tip(QWidget *control, const QString &text);
    void openDelayPicker(QSpinBox *amount, QComboBox *unit);

    const Services &m_services;
    const qint64 m_parentId;
    const qint64 m_taskId;
    const int m_tipTime;
    KindEditorFactory m_factory;
    std::optional<TaskRow> m_parent;
    // The row being modified, as it was when the dialog opened.
    std::optional<TaskRow> m_stored;
    // The values handed to the kind editor, which changes them in place.
    TaskValues m_basic;

    bool m_isOK = false;
    bool m_isSuccess = false;
    QString m_result;
    int m_status = 1;
    QString m_lastName;

    rollTextLabel *m_parentLabel = nullptr;
    rollTextLabel *m_messageLabel = nullptr;
    rollTextLabel *m_resultLabel = nullptr;
    QPushButton *ctrl_resultHook = nullptr;
    TaskTypeBar *ctrl_type = nullptr;
    QLineEdit *ctrl_name = nullptr;
    QLineEdit *ctrl_describe = nullptr;
    DatetimeText *ctrl_start = nullptr;
    QSpinBox *ctrl_delay = nullptr;
    QComboBox *ctrl_delayUnit = nullptr;
    QCheckBox *ctrl_repeat = nullptr;
    QSpinBox *ctrl_period = nullptr;
    QComboBox *ctrl_periodUnit = nullptr;
    QSpinBox *ctrl_timec = nullptr;
    QCheckBox *ctrl_beep = nullptr;
    QPushButton *ctrl_beepTest = nullptr;
    QSpinBox *ctrl_frequency = nullptr;
    QSpinBox *ctrl_duration = nullptr;
    QPlainTextEdit *ctrl_note = nullptr;
    QPushButton *ctrl_status = nullptr;
    QPushButton *ctrl_modify = nullptr;
    QPushButton *ctrl_next = nullptr;
    QPushButton *ctrl_cancel = nullptr;
    QTextEdit *ctrl_statusLine = nullptr;
};

} // namespace taskeditor
