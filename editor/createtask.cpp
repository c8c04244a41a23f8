#include "editor/createtask.h"

#include "core/catalogue.h"
#include "core/clock.h"
#include "core/diag.h"
#include "core/helpers.h"
#include "core/taskstore.h"
#include "editor/resultchoices.h"
#include "editor/setbuttonresult.h"
#include "editor/tasktypebar.h"
#include "kinds/frame/kindeditors.h"
#include "kinds/values/valuesactions.h"
#include "platform/services.h"
#include "widgets/accessnames.h"
#include "widgets/placement.h"
#include "widgets/datetimetext.h"
#include "widgets/delaypicker.h"
#include "widgets/durationfields.h"
#include "widgets/fonts.h"
#include "widgets/imageload.h"
#include "widgets/rollinglabel.h"
#include "widgets/statusline.h"
#include "widgets/tooltip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace taskeditor {

namespace {

constexpr int INT_TYPE_BAR_WIDTH = 180;
constexpr int INT_TYPE_BAR_ROWS = 8;
constexpr int INT_START_OFFSET = 3600;
constexpr int INT_UNIT_SECONDS = 3;
constexpr int INT_UNIT_HOURS = 1;
constexpr int INT_RESULT_ROLL_CHARS = 8;
const QString STR_NAME_FORM = QStringLiteral("%1【%2】");

QPushButton *commandButton(const QString &text, const QString &image, QWidget *owner) {
    auto *button = new QPushButton(text, owner);
    if (!image.isEmpty())
        button->setIcon(QIcon(loadImage(image)));
    // Enter must not press whichever button happens to be the default.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QSpinBox *spinBox(int min, int max, int value, QWidget *owner, int step = 1) {
    auto *box = new QSpinBox(owner);
    box->setRange(min, max);
    box->setSingleStep(step);
    box->setValue(value);
    return box;
}

// A stored number larger than the box allows is shown as it is, not clipped.
void setSpinValue(QSpinBox *box, qint64 value) {
    const int v = static_cast<int>(std::clamp<qint64>(value, box->minimum(), 2147483647));
    if (v > box->maximum())
        box->setMaximum(v);
    box->setValue(v);
}

QLabel *label(const QString &text, QWidget *owner) {
    return new QLabel(text, owner);
}

} // namespace

createTask::createTask(QWidget *owner, const Services &services, qint64 parentId, qint64 taskId,
                       int tipTime, KindEditorFactory factory)
    : QDialog(owner), m_services(services), m_parentId(parentId), m_taskId(taskId),
      m_tipTime(tipTime),
      m_factory(factory ? std::move(factory) : KindEditorFactory(makeKindEditor)) {
    if (m_parentId != 0) {
        QString error;
        m_parent = readTask(m_parentId, &error);
        if (!m_parent)
            diag::write(QStringLiteral("task editor: parent %1 not read%2")
                            .arg(m_parentId)
                            .arg(error.isEmpty() ? QString() : QStringLiteral(": ") + error));
    }
    if (isModify()) {
        QString error;
        m_stored = readTask(m_taskId, &error);
        if (!m_stored)
            diag::write(QStringLiteral("task editor: task %1 not read%2")
                            .arg(m_taskId)
                            .arg(error.isEmpty() ? QString() : QStringLiteral(": ") + error));
    }
    buildWindow();
    if (isModify())
        fillStored();
    else
        fillDefaults();
}

createTask::~createTask() = default;

void createTask::tip(QWidget *control, const QString &text) {
    bindToolTip(control, text, m_tipTime);
}

void createTask::buildWindow() {
    setWindowTitle(isModify() ? QStringLiteral("修改任务——任务基本设定")
                              : QStringLiteral("开始创建任务——任务基本设定"));
    setWindowIcon(
        QIcon(loadImage(isModify() ? QStringLiteral("edit.ico") : QStringLiteral("create.ico"))));
    setModal(true);
    auto *top = new QVBoxLayout(this);
    // Not resizable: the window keeps the size of its content.
    top->setSizeConstraint(QLayout::SetFixedSize);
    if (isSubTask())
        top->addLayout(buildParentRows());
    top->addLayout(buildKindRow());
    auto *describeRow = new QHBoxLayout;
    ctrl_describe = new QLineEdit(this);
    ctrl_describe->setMinimumWidth(charsWidth(ctrl_describe, 30));
    describeRow->addWidget(label(QStringLiteral("任务描述"), this));
    describeRow->addWidget(ctrl_describe, 1);
    tip(ctrl_describe, QStringLiteral("指定@1任务描述@1信息"));
    top->addLayout(describeRow);
    top->addLayout(buildTimeRow());
    top->addLayout(buildRepeatRow());
    top->addLayout(buildBeepAndNote());
    top->addLayout(buildButtons());
    ctrl_statusLine = new QTextEdit(this);
    configureStatusLine(ctrl_statusLine, 1);
    top->addWidget(ctrl_statusLine);
    setAccessible(ctrl_statusLine, QStringLiteral("状态栏"));
    nameControlsByLabels(this);
}

QLayout *createTask::buildParentRows() {
    auto *rows = new QVBoxLayout;
    auto *parentRow = new QHBoxLayout;
    const QString parentName =
        m_parent ? STR_NAME_FORM.arg(m_parent->name, kindShortName(m_parent->type)) : QString();
    m_parentLabel = new rollTextLabel(this, parentName, 500, 40);
    m_parentLabel->setStyleSheet(QStringLiteral("color: blue;"));
    parentRow->addWidget(label(QStringLiteral("父任务："), this));
    parentRow->addWidget(m_parentLabel);
    parentRow->addStretch(1);
    rows->addLayout(parentRow);
    m_parentLabel->pack_();
    if (!m_parent || !isMessageKind(m_parent->type))
        return rows;

    auto *messageRow = new QHBoxLayout;
    m_messageLabel = new rollTextLabel(this, deleteHtmlTag(m_parent->command), 500, 25);
    m_messageLabel->setStyleSheet(QStringLiteral("color: green;"));
    ctrl_resultHook = commandButton(QStringLiteral("应答挂接"), QString(), this);
    m_resultLabel =
        new rollTextLabel(this, getButtonResultText(QString()), 500, INT_RESULT_ROLL_CHARS);
    m_resultLabel->setStyleSheet(QStringLiteral("color: blue;"));
    messageRow->addWidget(label(QStringLiteral("上级信息："), this));
    messageRow->addWidget(m_messageLabel);
    messageRow->addWidget(ctrl_resultHook);
    messageRow->addWidget(m_resultLabel);
    messageRow->addStretch(1);
    rows->addLayout(messageRow);
    m_messageLabel->pack_();
    m_resultLabel->pack_();
    tip(ctrl_resultHook, QStringLiteral("绑定前置@2消息任务@2的@1按键@1或@1回答@1\n"
                                        "绑定后父任务按下@2相应按键@2后才会@1执行本任务@1\n"
                                        "不绑定则@2必定执行@2本任务"));
    connect(ctrl_resultHook, &QPushButton::clicked, this, [this] { onResultHook(); });
    return rows;
}

QLayout *createTask::buildKindRow() {
    auto *row = new QHBoxLayout;
    const int kind = m_stored ? m_stored->type : -1;
    ctrl_type = new TaskTypeBar(
        this, [this] { onTypeSelected(); }, kind, INT_TYPE_BAR_WIDTH, INT_TYPE_BAR_ROWS);
    // The kind of a stored task is fixed; the picker shows its long name.
    if (isValidKind(kind))
        ctrl_type->onSeletedType(kind);
    ctrl_type->setStatus(!isModify());
    ctrl_name = new QLineEdit(this);
    ctrl_name->setMinimumWidth(charsWidth(ctrl_name, 15));
    row->addWidget(label(QStringLiteral("任务类型"), this));
    row->addWidget(ctrl_type);
    row->addWidget(label(QStringLiteral(" 任务名称"), this));
    row->addWidget(ctrl_name, 1);
    tip(ctrl_type, QStringLiteral("选择任务@1类型@1\n确定任务类型后就@2不可更改@2\n"
                                  "部分同类任务可微调任务类型"));
    tip(ctrl_name, QStringLiteral("指定@1任务名称@1\n建议使用简短信息表述"));
    return row;
}

QLayout *createTask::buildTimeRow() {
    auto *row = new QHBoxLayout;
    ctrl_start = new DatetimeText(this, 18, QString(), INT_START_OFFSET, servicesClock(m_services));
    ctrl_delay = spinBox(0, 999, 0, this);
    ctrl_delayUnit = new QComboBox(this);
    fillUnitCombo(ctrl_delayUnit, INT_UNIT_SECONDS);
    row->addWidget(label(QStringLiteral("开始时间"), this));
    row->addWidget(ctrl_start);
    row->addWidget(label(QStringLiteral(" 延时时间"), this));
    row->addWidget(ctrl_delay);
    row->addWidget(label(QStringLiteral(" 单位"), this));
    row->addWidget(ctrl_delayUnit);
    row->addStretch(1);
    ctrl_start->pack();
    const bool sub = isSubTask();
    ctrl_start->setState(!sub);
    ctrl_delay->setEnabled(sub);
    ctrl_delayUnit->setEnabled(sub);
    if (sub)
        ctrl_delay->findChild<QLineEdit *>()->installEventFilter(this);
    tip(ctrl_start, QStringLiteral("设置@2主任务@2计划的@1开始时间@1\n@1双击@1可使用更多工具|\n"
                                   "@2过期@2后任务将不会被执行"));
    tip(ctrl_delay, QStringLiteral("设置@2子任务@2执行的@1延时时间@1\n@2双击@2会弹出更方便的工具\n"
                                   "为 @10@1 时表示立即执行"));
    tip(ctrl_delayUnit, QStringLiteral("子任务@1延时时间@1的单位"));
    // Both unit boxes stand beside the word 单位: named by what they measure.
    setAccessible(ctrl_delayUnit, QStringLiteral("延时单位"));
    return row;
}

QLayout *createTask::buildRepeatRow() {
    auto *row = new QHBoxLayout;
    ctrl_repeat = new QCheckBox(QStringLiteral("周期重复"), this);
    ctrl_period = spinBox(1, 999, 1, this);
    ctrl_periodUnit = new QComboBox(this);
    fillUnitCombo(ctrl_periodUnit, INT_UNIT_HOURS);
    ctrl_timec = spinBox(1, 999, 1, this);
    row->addWidget(ctrl_repeat);
    row->addWidget(label(QStringLiteral(" 重复时间"), this));
    row->addWidget(ctrl_period);
    row->addWidget(label(QStringLiteral(" 单位"), this));
    row->addWidget(ctrl_periodUnit);
    row->addWidget(label(QStringLiteral(" 重复次数"), this));
    row->addWidget(ctrl_timec);
    row->addStretch(1);
    ctrl_period->findChild<QLineEdit *>()->installEventFilter(this);
    connect(ctrl_repeat, &QCheckBox::toggled, this, [this] { updateRepeatState(); });
    tip(ctrl_repeat, QStringLiteral("任务需要@1重复执行@1时可启用"));
    tip(ctrl_period, QStringLiteral("设备重复执行的@1时间间隔@1\n@2双击@2会弹出更方便的工具"));
    tip(ctrl_periodUnit, QStringLiteral("周期时间的@1单位@1"));
    setAccessible(ctrl_periodUnit, QStringLiteral("周期单位"));
    tip(ctrl_timec, QStringLiteral("任务重复执行的@1次数@1"));
    updateRepeatState();
    return row;
}

QLayout *createTask::buildBeepAndNote() {
    auto *row = new QHBoxLayout;
    auto *beepFrame = new QGroupBox(QStringLiteral("蜂鸣声设置"), this);
    auto *beepGrid = new QGridLayout(beepFrame);
    ctrl_beep = new QCheckBox(QStringLiteral("启用"), beepFrame);
    ctrl_beepTest = commandButton(QStringLiteral("测试"), QString(), beepFrame);
    ctrl_frequency = spinBox(50, 10000, 800, beepFrame, 100);
    ctrl_duration = spinBox(50, 10000, 500, beepFrame, 100);
    setAccessible(ctrl_beep, QStringLiteral("启用蜂鸣声"));
    setAccessible(ctrl_beepTest, QStringLiteral("测试蜂鸣声"));
    beepGrid->addWidget(ctrl_beep, 0, 0);
    beepGrid->addWidget(ctrl_beepTest, 0, 1);
    beepGrid->addWidget(label(QStringLiteral("频率"), beepFrame), 1, 0);
    beepGrid->addWidget(ctrl_frequency, 1, 1);
    beepGrid->addWidget(label(QStringLiteral("时长"), beepFrame), 2, 0);
    beepGrid->addWidget(ctrl_duration, 2, 1);
    connect(ctrl_beep, &QCheckBox::toggled, this, [this] { updateBeepState(); });
    connect(ctrl_beepTest, &QPushButton::clicked, this, [this] { testBeep(); });
    tip(ctrl_beep, QStringLiteral("任务在执行同时是否发出@1蜂鸣声@1"));
    tip(ctrl_beepTest, QStringLiteral("测试@1蜂鸣声@1效果"));
    tip(ctrl_frequency, QStringLiteral("设置@2蜂鸣声@2的@1频率@1\n@2频率@2越高声音越@2尖锐"));
    tip(ctrl_duration, QStringLiteral("播放@2蜂鸣声@2的@1时长@1\n@2注意@2：时间过长容易让人烦躁"));
    updateBeepState();

    auto *noteFrame = new QGroupBox(QStringLiteral("备注信息"), this);
    auto *noteLayout = new QVBoxLayout(noteFrame);
    ctrl_note = new QPlainTextEdit(noteFrame);
    setAccessible(ctrl_note, QStringLiteral("备注"));
    ctrl_note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ctrl_note->setTabChangesFocus(true);
    ctrl_note->setMinimumWidth(charsWidth(ctrl_note, 10));
    ctrl_note->setFixedHeight(5 * ctrl_note->fontMetrics().lineSpacing() +
                              2 * static_cast<int>(ctrl_note->document()->documentMargin()) +
                              2 * ctrl_note->frameWidth());
    noteLayout->addWidget(ctrl_note);
    row->addWidget(beepFrame);
    row->addWidget(noteFrame, 1);
    return row;
}

QLayout *createTask::buildButtons() {
    auto *row = new QHBoxLayout;
    ctrl_status = commandButton(QString(), QString(), this);
    showStatusButton();
    row->addStretch(1);
    row->addWidget(ctrl_status);
    if (isModify()) {
        ctrl_modify = commandButton(QStringLiteral("确定修改"), QStringLiteral("edit.ico"), this);
        row->addWidget(ctrl_modify);
        tip(ctrl_modify, QStringLiteral("@1更新任务@1设置并关闭窗口"));
        connect(ctrl_modify, &QPushButton::clicked, this, [this] { onModifyTask(); });
    }
    ctrl_next = commandButton(isModify() ? QStringLiteral("更多信息") : QStringLiteral("下一步"),
                              QStringLiteral("more.png"), this);
    ctrl_cancel = commandButton(QStringLiteral(" 取 消"), QStringLiteral("cancel.png"), this);
    row->addWidget(ctrl_next);
    row->addWidget(ctrl_cancel);
    row->addStretch(1);
    tip(ctrl_status, QStringLiteral("切换@1任务状态@1\n@2启用@2表示任务会被正常执行\n"
                                    "@2禁用@2表示任务不会被执行"));
    tip(ctrl_next, QStringLiteral("进入任务@1更多设置@1窗口\n注意进入后不能再返回本窗口"));
    tip(ctrl_cancel, QStringLiteral("@1放弃任务@1创建"));
    connect(ctrl_status, &QPushButton::clicked, this, [this] { switchStatus(); });
    connect(ctrl_next, &QPushButton::clicked, this, [this] { onNext(); });
    connect(ctrl_cancel, &QPushButton::clicked, this, [this] { onCancel(); });
    return row;
}

void createTask::fillDefaults() {
    if (isSubTask())
        setSpinValue(ctrl_delay, 3);
}

void createTask::fillStored() {
    const std::optional<TaskRow> &row = m_stored;
    if (!row) {
        ctrl_modify->setEnabled(false);
        ctrl_next->setEnabled(false);
        refuse(STR_ERR_NO_TASK);
        return;
    }
    ctrl_name->setText(row->name);
    ctrl_describe->setText(row->describe);
    if (isSubTask())
        setTimeFromSeconds(row->after_time, ctrl_delay, ctrl_delayUnit);
    else
        ctrl_start->setText(getDatetime_string(row->start_time));
    if (row->period > 0) {
        ctrl_repeat->setChecked(true);
        setTimeFromSeconds(row->period, ctrl_period, ctrl_periodUnit);
        setSpinValue(ctrl_timec, row->timec);
    }
    if (hasResultHook())
        setBoundResult(row->result);
    if (!row->beep.isEmpty()) {
        const QStringList parts = splitMulti(row->beep);
        bool freqOk = false;
        bool durOk = false;
        const int freq = parts.value(0).toInt(&freqOk);
        const int dur = parts.value(1).toInt(&durOk);
        if (freqOk)
            setSpinValue(ctrl_frequency, freq);
        if (durOk)
            setSpinValue(ctrl_duration, dur);
        ctrl_beep->setChecked(true);
    }
    ctrl_note->setPlainText(row->note);
    m_status = row->status == 0 ? 0 : 1;
    showStatusButton();
}

void createTask::updateRepeatState() {
    const bool on = ctrl_repeat->isChecked();
    ctrl_period->setEnabled(on);
    ctrl_periodUnit->setEnabled(on);
    ctrl_timec->setEnabled(on);
}

void createTask::updateBeepState() {
    const bool on = ctrl_beep->isChecked();
    ctrl_beepTest->setEnabled(on);
    ctrl_frequency->setEnabled(on);
    ctrl_duration->setEnabled(on);
}

void createTask::showStatusButton() {
    const bool enabled = m_status == 1;
    ctrl_status->setText(enabled ? QStringLiteral(" 启用中") : QStringLiteral(" 禁用中"));
    ctrl_status->setIcon(
        QIcon(loadImage(enabled ? QStringLiteral("enable.png") : QStringLiteral("disable.png"))));
}

void createTask::switchStatus() {
    m_status = m_status == 1 ? 0 : 1;
    showStatusButton();
}

void createTask::setBoundResult(const QString &result) {
    m_result = result;
    if (!m_resultLabel)
        return;
    const QString text = getButtonResultText(result);
    m_resultLabel->setText(text);
    if (text.size() > INT_RESULT_ROLL_CHARS)
        m_resultLabel->startRoll();
}

void createTask::onResultHook() {
    setButtonResult selector(this, m_parentId, m_result, m_tipTime);
    selector.show();
    if (selector.isOK())
        setBoundResult(selector.result());
}

void createTask::onTypeSelected() {
    const int kind = ctrl_type->task_type();
    if (!isValidKind(kind))
        return;
    // Only a name or description that is still some kind's default follows the kind.
    const QString name = ctrl_name->text();
    if (name.isEmpty() || STRS_TASK_NAME.contains(name))
        ctrl_name->setText(kindShortName(kind));
    const QString describe = ctrl_describe->text();
    if (describe.isEmpty() || STRS_TASK_TYPE.contains(describe))
        ctrl_describe->setText(kindLongName(kind));
}

void createTask::testBeep() {
    const ActionResult beep = playBeep(m_services, ctrl_frequency->value(), ctrl_duration->value());
    if (!beep.ok())
        diag::write(QStringLiteral("beep test: ") + beep.error);
}

TaskValues createTask::getDatas() const {
    TaskValues v;
    v.reserve(TV_BASIC_COUNT);
    const bool repeat = ctrl_repeat->isChecked();
    const bool sub = isSubTask();
    v << ctrl_name->text() << m_parentId << ctrl_type->task_type() << ctrl_describe->text()
      << DatetimeText::getDatetimeStamps(sub ? QString() : ctrl_start->getText())
      << (repeat ? secondsFromFields(ctrl_period->value(), ctrl_periodUnit) : qint64(0))
      << (repeat ? qint64(ctrl_timec->value()) : qint64(1))
      << (sub ? secondsFromFields(ctrl_delay->value(), ctrl_delayUnit) : qint64(0)) << m_result
      << (ctrl_beep->isChecked() ? joinMulti({QString::number(ctrl_frequency->value()),
                                              QString::number(ctrl_duration->value())})
                                 : QString())
      << ctrl_note->toPlainText() << m_status;
    return v;
}

QString createTask::isError() const {
    if (ctrl_name->text().isEmpty())
        return STR_ERR_NO_NAME;
    if (!isSubTask()) {
        const QString start = ctrl_start->getText();
        if (start.isEmpty())
            return STR_ERR_NO_START;
        // Stored as -1 it would only ever count as expired.
        if (DatetimeText::getDatetimeStamps(start) < 0)
            return STR_ERR_BAD_START;
    }
    if (ctrl_type->task_type() == -1)
        return STR_ERR_NO_KIND;
    return QString();
}

void createTask::refuse(const QString &message) {
    setStatusContent(ctrl_statusLine, QStringLiteral("@1%1！@1").arg(message), QImage(), QString(),
                     1, QString(), INT_BLINK_TIMES);
}

QString createTask::taskName() const {
    return m_lastName.isNull() ? ctrl_name->text() : m_lastName;
}

void createTask::onNext() {
    if (const QString error = isError(); !error.isEmpty()) {
        refuse(error);
        return;
    }
    m_basic = getDatas();
    const KindEditorContext context{parentWidget(), m_taskId, m_basic, m_tipTime, m_services};
    std::unique_ptr<KindEditorFrame> editor = m_factory(context);
    if (!editor) {
        diag::write(
            QStringLiteral("task editor: no kind editor for kind %1").arg(ctrl_type->task_type()));
        refuse(STR_ERR_NO_EDITOR);
        return;
    }
    // There is no way back: the kind editor decides, this dialog only passes its flags on.
    hide();
    editor->show();
    if (editor->isSuccess())
        m_isSuccess = true;
    if (editor->isOK())
        m_isOK = true;
    m_lastName = m_basic.value(TV_NAME).toString();
    editor.reset();
    done(m_isOK ? QDialog::Accepted : QDialog::Rejected);
}

void createTask::onModifyTask() {
    if (!isModify())
        return;
    if (const QString error = isError(); !error.isEmpty()) {
        refuse(error);
        return;
    }
    m_basic = getDatas();
    m_isSuccess = updateTask(m_taskId, m_basic, 1);
    if (!m_isSuccess)
        diag::write(QStringLiteral("task editor: storing task %1 failed").arg(m_taskId));
    m_isOK = true;
    m_lastName = m_basic.value(TV_NAME).toString();
    done(QDialog::Accepted);
}

void createTask::onCancel() {
    done(QDialog::Rejected);
}

void createTask::openDelayPicker(QSpinBox *amount, QComboBox *unit) {
    const QRect box = amount->rect();
    const QPoint below = amount->mapToGlobal(QPoint(box.center().x(), box.bottom() + 1));
    const qint64 seconds = secondsFromFields(amount->value(), unit);
    QPointer<QSpinBox> target(amount);
    QPointer<QComboBox> targetUnit(unit);
    new delayedTime(
        this,
        [target, targetUnit](qint64 picked) {
            if (target && targetUnit)
                setTimeFromSeconds(picked, target.data(), targetUnit.data());
        },
        below.x(), below.y(), seconds);
}

bool createTask::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (ctrl_delay->isEnabled() && watched == ctrl_delay->findChild<QLineEdit *>()) {
            openDelayPicker(ctrl_delay, ctrl_delayUnit);
            return true;
        }
        if (ctrl_repeat->isChecked() && watched == ctrl_period->findChild<QLineEdit *>()) {
            openDelayPicker(ctrl_period, ctrl_periodUnit);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void createTask::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void createTask::show() {
    adjustSize();
    if (const QScreen *s = screen())
        placement::centreIn(this, s->geometry());
    exec();
}

} // namespace taskeditor
