#pragma once

#include "core/actionresult.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/taskrecord.h"
#include "kinds/frame/pathrow.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QBoxLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTextEdit;
class QVBoxLayout;
class QWidget;

inline const QString STR_PARAMETER_TASK_WINDOW_TITLE = QStringLiteral("开始创建任务——");
// The help title line; "{}" takes the kind title.
inline const QString STR_TASK_TITLE_TEXT =
    QStringLiteral("    <font color=blue>任务类型：</font><font color=#DD4444 bold=1 >{}</font> "
                   "\n<br>\n");
inline const QString STR_SETTINGS_SECTION = QStringLiteral("任务设置及测试");
inline const QString STR_HELP_SECTION = QStringLiteral("任务说明");
inline const QString STR_NAME_SECTION = QStringLiteral("任务名称、描述");
inline const QString STR_TEST_BUTTON_TIP = QStringLiteral("@1模拟命令@1执行效果");

// What the task editor hands to a kind editor. basicDatas are the twelve basic values; they
// belong to the task editor and the kind editor changes them in place.
struct KindEditorContext {
    QWidget *parent = nullptr;
    qint64 taskId = 0; // 0 creates a task, else the id of the row being modified
    TaskValues &basicDatas;
    int tipTime = setup::DEFAULT_TIP_TIME;
    const Services &services;
    // What the browse buttons ask; empty for the system's dialogs.
    PathChooser pathChooser = {};
};

// The text with its bracketed summary replaced: from the first "〖" to the last "〗" after it;
// without such a segment the summary is appended. Taken literally.
QString insertSummary(const QString &text, const QString &summary);

// The window every kind editor is built on: the settings section with the kind's controls and
// test buttons, the help text, the name and description with their auto-info buttons, the
// create/modify and cancel buttons and the status line; writing the row and asking before the
// window is abandoned.
//
// A kind editor states what is particular to it through the hooks below and ends its
// constructor with buildFrame().
class KindEditorFrame : public QDialog {
    Q_OBJECT
public:
    struct Options {
        QString settingsTitle = STR_SETTINGS_SECTION;
        bool helpSection = true;
        bool nameSection = true;
        // Name and description on one row, the name 25 characters wide, " 任务描述".
        bool nameRowShared = false;
        // Tooltips of the create/modify and cancel buttons.
        bool buttonTips = true;
        // initUI_setup runs in show(), after the window is placed and visible.
        bool fillListsInShow = false;
        // The window can be made larger than its content, for tables with many columns.
        bool resizable = false;
        // The height of the status line in lines.
        int statusLines = 1;
        QString nameInfoTip = QStringLiteral("分析设定并填写@2任务名称@2的@1附加信息@1");
        QString describeInfoTip = QStringLiteral("分析设定并填写@2任务描述@2的@1附加信息@1");
    };

    explicit KindEditorFrame(const KindEditorContext &context);
    ~KindEditorFrame() override;

    // Visible and modal; returns when the window has closed.
    void show();
    // The create/modify button.
    void OK();
    // The cancel button and the close box.
    void close();
    // True when the window may close: confirmed already, or the user agrees to abandon it.
    bool askExit();
    void initUI_setup();
    // Fills the name (target 0) or the description (1) with the summary of the settings.
    void onAI_TaskInfo(int target);
    void createToolTip(QWidget *widget, const QString &text);
    // Writes the status line; flash makes the message blink.
    void setStatus(const QString &text, bool flash = false);

    // The create/modify button was used, whatever the write returned.
    bool isOK() const { return m_isOK; }
    // The row was written.
    bool isSuccess() const { return m_isSuccess; }
    // The id of the row created, 0 before.
    qint64 createdId() const { return m_createdId; }

    qint64 taskId() const { return task_id; }
    // The display time of the window's tooltips, in seconds.
    int tipSeconds() const { return tipTime; }
    int kind() const;

    QLineEdit *nameEntry() const { return ctrl_name; }
    QLineEdit *describeEntry() const { return ctrl_describe; }
    QPushButton *nameInfoButton() const { return ctrl_nameInfo; }
    QPushButton *describeInfoButton() const { return ctrl_describeInfo; }
    QPushButton *okButton() const { return ctrl_ok; }
    QPushButton *cancelButton() const { return ctrl_cancel; }
    QTextEdit *helpBox() const { return ctrl_help; }
    QTextEdit *statusLine() const { return ctrl_status; }
    QSpinBox *testDelay() const { return ctrl_testDelay; }

protected:
    // The kind title: help title line and, as a rule, the window title. The title, the window
    // icon (a file of the images folder) and the help remark are those of the kind's row in its
    // family's editor registration; an editor overrides only what depends on its settings.
    virtual QString kindTitle() const;
    virtual QString windowTitleText() const;
    virtual QString windowIconFile() const;
    virtual QString helpRemark() const;
    // The title line followed by the remark; editors whose remark carries the title override.
    virtual QString helpText() const;
    // The kind's controls and test buttons.
    virtual void buildSettings(QVBoxLayout *layout) = 0;
    // The controls of a new task.
    virtual void setDefaults() {}
    // The controls from a stored row, after setDefaults; values that cannot be read back leave
    // their controls alone.
    virtual void loadStored(const TaskRow &row) { (void)row; }
    // Checks the controls before writing; shows its own message and returns false to stay.
    virtual bool validate() { return true; }
    // command, parameter1, parameter2, parameter3, object.
    virtual QStringList kindValues() = 0;
    // "〖…〗" for the name (0) or the description (1); empty to change nothing.
    virtual QString autoSummary(int target) {
        (void)target;
        return QString();
    }

    // Builds the window; the last call of a kind editor's constructor.
    void buildFrame(const Options &options);

    // A large test button: the 48-pixel icon left of two blanks and the label, 52 pixels high.
    QPushButton *makeTestButton(const QString &label, const QString &iconFile, int width = 0,
                                const QString &tip = STR_TEST_BUTTON_TIP);
    // " 测试延时：" with delay.png, 1 to 60 seconds (3), "秒"; added to the row.
    QSpinBox *addTestDelay(QBoxLayout *row);
    // Runs fn after the test delay through the GUI timer (at once without a delay box).
    void afterTestDelay(std::function<void()> fn);
    // Runs a test action that can take long (a program run for its set time) on a thread of its
    // own, so that the window keeps answering; a failure is shown in the status line in red.
    void runTestInBackground(std::function<ActionResult()> action);
    // Runs a test action that waits on the system (a service restart, an adapter switch) beside
    // the window; done gets its result on the GUI thread, unless the editor has closed by then.
    // What the action raises, or a thread refused, is a failed result with its reason.
    void runTestBeside(std::function<ActionResult()> action,
                       std::function<void(const ActionResult &)> done);
    // A failed test's reason in the status line, in red.
    void showTestFailure(const QString &error);
    // The window takes the input again after a message box.
    void regrabInput();
    // A path row asking through the editor's chooser; the tips go to its field and button.
    PathRow *makePathRow(const QString &label, PathRow::Field field, PathQuestion question,
                         const QString &fieldTip, const QString &browseTip,
                         QWidget *parent = nullptr);
    const PathChooser &pathChooser() const { return m_pathChooser; }

    const Services &services() const { return m_services; }

    const qint64 task_id;
    TaskValues &basicDatas;
    const int tipTime;

    QLineEdit *ctrl_name = nullptr;
    QLineEdit *ctrl_describe = nullptr;
    QPushButton *ctrl_nameInfo = nullptr;
    QPushButton *ctrl_describeInfo = nullptr;
    QPushButton *ctrl_ok = nullptr;
    QPushButton *ctrl_cancel = nullptr;
    QTextEdit *ctrl_help = nullptr;
    QTextEdit *ctrl_status = nullptr;
    QSpinBox *ctrl_testDelay = nullptr;

    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    QWidget *sectionTitle(const QString &text);
    QWidget *buildHelp();
    QWidget *buildNames();
    QWidget *buildButtons();
    void fillHelp();
    void placeCentred();

    const Services &m_services;
    const PathChooser m_pathChooser;
    Options m_options;
    bool m_isOK = false;
    bool m_isSuccess = false;
    bool m_closing = false;
    qint64 m_createdId = 0;
};
