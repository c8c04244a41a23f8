#include "editor/createtask.h"

#include "core/database.h"
#include "core/helpers.h"
#include "editor/editortestsupport.h"
#include "fakes/manualclock.h"
#include "editor/setbuttonresult.h"
#include "widgets/datetimetext.h"
#include "widgets/delaypicker.h"
#include "widgets/edittimer.h"
#include "widgets/rollinglabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>

// The class shares its name with the store's function.
using TaskEditor = taskeditor::createTask;

namespace {

const double NOW = localEpoch(2031, 3, 4, 10, 20, 30);

struct EditorTest : HomeTest {
    ManualDeferrer deferrer;
    ManualClock clock{NOW};
    FakeSound desktop;
    Services services;
    int factoryCalls = 0;

    EditorTest() {
        services.clock = &clock;
        services.sound = &desktop;
        ProbeKindEditor::received.clear();
    }

    // Kind editors are the probe; it is answered as the test says once it is up.
    taskeditor::KindEditorFactory probe() {
        return [this](const KindEditorContext &context) {
            ++factoryCalls;
            return std::make_unique<ProbeKindEditor>(context);
        };
    }
    std::unique_ptr<TaskEditor> editor(qint64 parent = 0, qint64 task = 0) {
        auto e = std::make_unique<TaskEditor>(nullptr, services, parent, task, 8, probe());
        e->setVisible(true);
        return e;
    }
    static QString status(const TaskEditor &e) { return e.statusLine()->toPlainText(); }
    static qint64 taskCount() {
        return getDatabFromSQL(QStringLiteral("SELECT COUNT(*) FROM task"), {}, DB_TASK)
            .rows.value(0)
            .value(0)
            .toLongLong();
    }
};

void confirmKindEditor() {
    whenModal<KindEditorFrame>([](KindEditorFrame *k) { k->okButton()->click(); });
}

} // namespace

TEST_F(EditorTest, AnUntouchedStartIsRefusedAndAClickFillsNowPlusOneHour) {
    auto e = editor();
    EXPECT_EQ(e->windowTitle(), QStringLiteral("开始创建任务——任务基本设定"));
    EXPECT_EQ(e->nextButton()->text(), QStringLiteral("下一步"));
    EXPECT_EQ(e->modifyButton(), nullptr);
    pickKind(e->typeBar(), 2, deferrer);
    EXPECT_EQ(e->nameEntry()->text(), QStringLiteral("静音"));
    e->nextButton()->click();
    EXPECT_EQ(status(*e), QStringLiteral("开始时间不能为空！"));
    EXPECT_EQ(factoryCalls, 0);
    EXPECT_TRUE(e->isVisible());

    QTest::mouseClick(e->startEntry(), Qt::LeftButton);
    EXPECT_EQ(e->startEntry()->text(), getDatetime_string(NOW + 3600));
    confirmKindEditor();
    e->nextButton()->click();
    ASSERT_EQ(factoryCalls, 1);
    const TaskValues expected = newMuteTaskRow(NOW + 3600).mid(0, TV_BASIC_COUNT);
    EXPECT_EQ(ProbeKindEditor::received, expected);
    EXPECT_TRUE(e->isOK());
    EXPECT_TRUE(e->isSuccess());
    EXPECT_FALSE(e->isVisible());
    const std::optional<TaskRow> row = readTask(1);
    ASSERT_TRUE(row);
    EXPECT_EQ(
        row->toValues(),
        makeTaskValues(expected, {QStringLiteral("cmd"), QStringLiteral("p1"), QStringLiteral("p2"),
                                  QStringLiteral("p3"), QStringLiteral("obj")}));
}

TEST_F(EditorTest, ValidationRefusesInOrderAndBlinks) {
    struct Case {
        QString name;
        QString start;
        int kind;
        QString message;
    };
    const QString start = getDatetime_string(NOW);
    const QList<Case> cases = {
        {QString(), QString(), -1, QStringLiteral("任务名称不能为空")},
        {QStringLiteral("a"), QString(), -1, QStringLiteral("开始时间不能为空")},
        {QStringLiteral("a"), QStringLiteral("2031-13-04 10:20:30"), 3,
         QStringLiteral("开始时间不是有效的日期和时间")},
        {QStringLiteral("a"), QStringLiteral("2031-03-04 10:20"), 3,
         QStringLiteral("开始时间不是有效的日期和时间")},
        {QStringLiteral("a"), start, -1, QStringLiteral("未选择任务类型")},
        {QStringLiteral("a"), start, 3, QString()},
    };
    for (const Case &c : cases) {
        auto e = editor();
        e->nameEntry()->setText(c.name);
        e->startEntry()->setText(c.start);
        if (c.kind >= 0)
            e->typeBar()->onSeletedType(c.kind);
        EXPECT_EQ(e->isError(), c.message) << c.start.toStdString();
    }
    auto e = editor();
    e->nextButton()->click();
    EXPECT_EQ(status(*e), QStringLiteral("任务名称不能为空！"));
    deferrer.advance(1500);
    EXPECT_EQ(status(*e), QString());
    deferrer.advance(500);
    EXPECT_EQ(status(*e), QStringLiteral("任务名称不能为空！"));
}

TEST_F(EditorTest, ANewSubTaskStoresStartZeroAndItsDelay) {
    const qint64 parent = storeTask(QStringLiteral("父"), 0, 7, NOW);
    auto e = editor(parent);
    EXPECT_EQ(e->parentLabel()->text(), QStringLiteral("父【锁定系统】"));
    EXPECT_FALSE(e->hasResultHook());
    EXPECT_FALSE(e->startEntry()->isEnabled());
    EXPECT_TRUE(e->delayAmount()->isEnabled());
    EXPECT_EQ(e->delayAmount()->value(), 3);
    EXPECT_EQ(e->delayUnit()->currentText(), QStringLiteral("秒钟"));
    pickKind(e->typeBar(), 3, deferrer);
    const TaskValues values = e->getDatas();
    EXPECT_EQ(values.at(TV_PARENT).toLongLong(), parent);
    EXPECT_EQ(values.at(TV_START_TIME).toDouble(), 0.0);
    EXPECT_EQ(values.at(TV_AFTER_TIME).toLongLong(), 3);
    EXPECT_EQ(e->isError(), QString());

    e->delayAmount()->setValue(2);
    e->delayUnit()->setCurrentIndex(1);
    EXPECT_EQ(e->getDatas().at(TV_AFTER_TIME).toLongLong(), 7200);
}

TEST_F(EditorTest, RepetitionOffStoresPeriodZeroAndOneRun) {
    auto e = editor();
    EXPECT_FALSE(e->repeatAmount()->isEnabled());
    EXPECT_EQ(e->repeatUnit()->currentText(), QStringLiteral("小时"));
    e->repeatCheck()->setChecked(true);
    EXPECT_TRUE(e->repeatAmount()->isEnabled());
    e->repeatAmount()->setValue(2);
    e->repeatUnit()->setCurrentIndex(2);
    e->repeatCount()->setValue(5);
    TaskValues values = e->getDatas();
    EXPECT_EQ(values.at(TV_PERIOD).toLongLong(), 120);
    EXPECT_EQ(values.at(TV_TIMEC).toLongLong(), 5);
    e->repeatCheck()->setChecked(false);
    EXPECT_FALSE(e->repeatCount()->isEnabled());
    values = e->getDatas();
    EXPECT_EQ(values.at(TV_PERIOD).toLongLong(), 0);
    EXPECT_EQ(values.at(TV_TIMEC).toLongLong(), 1);
}

TEST_F(EditorTest, AnotherKindReplacesADefaultNameButKeepsATypedOne) {
    auto e = editor();
    pickKind(e->typeBar(), 2, deferrer);
    EXPECT_EQ(e->nameEntry()->text(), QStringLiteral("静音"));
    EXPECT_EQ(e->describeEntry()->text(), QStringLiteral("电脑禁音"));
    pickKind(e->typeBar(), 13, deferrer);
    EXPECT_EQ(e->nameEntry()->text(), QStringLiteral("打开文件"));
    EXPECT_EQ(e->describeEntry()->text(), QStringLiteral("打开文件"));
    e->nameEntry()->setText(QStringLiteral("晨间播报"));
    pickKind(e->typeBar(), 12, deferrer);
    EXPECT_EQ(e->nameEntry()->text(), QStringLiteral("晨间播报"));
    EXPECT_EQ(e->describeEntry()->text(), QStringLiteral("播放蜂鸣声"));
    EXPECT_EQ(e->getDatas().at(TV_KIND).toInt(), 12);
}

TEST_F(EditorTest, BeepTestSoundsTheSpinValuesAndIsStoredJoined) {
    auto e = editor();
    EXPECT_FALSE(e->beepTestButton()->isEnabled());
    EXPECT_EQ(e->getDatas().at(TV_BEEP).toString(), QString());
    e->beepCheck()->setChecked(true);
    EXPECT_EQ(e->frequency()->value(), 800);
    EXPECT_EQ(e->duration()->value(), 500);
    e->frequency()->setValue(1200);
    e->duration()->setValue(300);
    e->beepTestButton()->click();
    EXPECT_EQ(desktop.calls(), QStringList{"beep 1200 300"});
    EXPECT_EQ(e->getDatas().at(TV_BEEP).toString(), QStringLiteral("1200|300"));
}

TEST_F(EditorTest, StatusSwitchAndNoteGoIntoTheValues) {
    auto e = editor();
    EXPECT_EQ(e->statusButton()->text(), QStringLiteral(" 启用中"));
    e->statusButton()->click();
    EXPECT_EQ(e->statusButton()->text(), QStringLiteral(" 禁用中"));
    e->noteBox()->setPlainText(QStringLiteral("第一行\n第二行"));
    const TaskValues values = e->getDatas();
    EXPECT_EQ(values.at(TV_STATUS).toInt(), 0);
    EXPECT_EQ(values.at(TV_NOTE).toString(), QStringLiteral("第一行\n第二行"));
    e->statusButton()->click();
    EXPECT_EQ(e->getDatas().at(TV_STATUS).toInt(), 1);
}

TEST_F(EditorTest, CancellingTheKindEditorStoresNothingAndLeavesBothFlagsFalse) {
    OneAnswer yes(questionbox::Answer::Yes);
    auto e = editor();
    pickKind(e->typeBar(), 43, deferrer);
    e->startEntry()->setText(getDatetime_string(NOW));
    whenModal<KindEditorFrame>([](KindEditorFrame *k) { k->cancelButton()->click(); });
    e->nextButton()->click();
    EXPECT_EQ(factoryCalls, 1);
    EXPECT_EQ(yes.asked(), 1);
    EXPECT_FALSE(e->isOK());
    EXPECT_FALSE(e->isSuccess());
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(taskCount(), 0);
}

TEST_F(EditorTest, AKindWithoutEditorKeepsTheDialogOpen) {
    TaskEditor e(nullptr, services, 0, 0, 8,
                 [](const KindEditorContext &) { return std::unique_ptr<KindEditorFrame>(); });
    e.setVisible(true);
    e.nameEntry()->setText(QStringLiteral("a"));
    e.startEntry()->setText(getDatetime_string(NOW));
    e.typeBar()->onSeletedType(50);
    e.nextButton()->click();
    EXPECT_EQ(status(e), QStringLiteral("该任务类型暂无设置窗口！"));
    EXPECT_TRUE(e.isVisible());
    EXPECT_FALSE(e.isOK());
}

TEST_F(EditorTest, ShownModalTheFlagsComeBackFromTheKindEditor) {
    TaskEditor e(nullptr, services, 0, 0, 8, probe());
    whenModal<TaskEditor>([](TaskEditor *t) {
        t->nameEntry()->setText(QStringLiteral("午休"));
        t->typeBar()->onSeletedType(7);
        QTest::mouseClick(t->startEntry(), Qt::LeftButton);
        confirmKindEditor();
        t->nextButton()->click();
    });
    e.show();
    EXPECT_TRUE(e.isOK());
    EXPECT_TRUE(e.isSuccess());
    EXPECT_EQ(e.taskName(), QStringLiteral("午休"));
    EXPECT_EQ(taskCount(), 1);
}

TEST_F(EditorTest, ModifyWithoutChangesStoresTheSameBasicValuesAndKeepsTheKindValues) {
    const qint64 parent = storeTask(QStringLiteral("父"), 0, 31, NOW, QStringLiteral("要继续吗？"));
    const TaskValues basic = {QStringLiteral("子"),
                              parent,
                              12,
                              QStringLiteral("说明"),
                              0.0,
                              qint64(5400),
                              qint64(4),
                              qint64(86401),
                              QStringLiteral("not"),
                              QStringLiteral("900|250"),
                              QStringLiteral("备注\n两行"),
                              0};
    const TaskValues stored =
        makeTaskValues(basic, {QStringLiteral("k1"), QStringLiteral("k2"), QStringLiteral("k3"),
                               QStringLiteral("k4"), QStringLiteral("k5")});
    qint64 id = 0;
    ASSERT_TRUE(createTask(stored, &id));

    auto e = editor(parent, id);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("修改任务——任务基本设定"));
    EXPECT_EQ(e->nextButton()->text(), QStringLiteral("更多信息"));
    EXPECT_EQ(e->statusButton()->text(), QStringLiteral(" 禁用中"));
    EXPECT_FALSE(e->typeBar()->isEnable());
    EXPECT_EQ(e->typeBar()->shownText(), QStringLiteral("  播放蜂鸣声"));
    EXPECT_EQ(e->delayAmount()->value(), 86401);
    EXPECT_EQ(e->delayUnit()->currentText(), QStringLiteral("秒钟"));
    EXPECT_EQ(e->repeatAmount()->value(), 90);
    EXPECT_EQ(e->repeatUnit()->currentText(), QStringLiteral("分钟"));
    EXPECT_TRUE(e->beepCheck()->isChecked());
    ASSERT_TRUE(e->hasResultHook());
    EXPECT_EQ(e->resultLabel()->text(), QStringLiteral("否"));
    EXPECT_EQ(e->messageLabel()->text(), QStringLiteral("要继续吗？"));

    e->modifyButton()->click();
    EXPECT_TRUE(e->isOK());
    EXPECT_TRUE(e->isSuccess());
    EXPECT_EQ(factoryCalls, 0);
    const std::optional<TaskRow> row = readTask(id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->toValues(), stored);
}

TEST_F(EditorTest, ModifyRefusesAnEmptiedNameAndStoresNothing) {
    const qint64 id = storeTask(QStringLiteral("原名"), 0, 5, NOW);
    auto e = editor(0, id);
    EXPECT_EQ(e->startEntry()->text(), getDatetime_string(NOW));
    e->nameEntry()->clear();
    e->modifyButton()->click();
    EXPECT_EQ(status(*e), QStringLiteral("任务名称不能为空！"));
    EXPECT_FALSE(e->isOK());
    e->nameEntry()->setText(QStringLiteral("新名"));
    e->startEntry()->setText(QStringLiteral("2031-02-30 00:00:00"));
    e->modifyButton()->click();
    EXPECT_EQ(status(*e), QStringLiteral("开始时间不是有效的日期和时间！"));
    EXPECT_EQ(readTask(id)->name, QStringLiteral("原名"));
    EXPECT_EQ(readTask(id)->start_time, NOW);
}

TEST_F(EditorTest, AVanishedTaskCannotBeStored) {
    auto e = editor(0, 999);
    EXPECT_EQ(status(*e), QStringLiteral("要修改的任务已不存在！"));
    EXPECT_FALSE(e->modifyButton()->isEnabled());
    EXPECT_FALSE(e->nextButton()->isEnabled());
    EXPECT_EQ(taskCount(), 0);
}

TEST_F(EditorTest, ASubTaskOfAnotherKindKeepsNoBoundResult) {
    const qint64 parent = storeTask(QStringLiteral("父"), 0, 13, NOW);
    const qint64 id = storeTask(QStringLiteral("子"), parent, 3, 0);
    ASSERT_TRUE(
        setDatabFromSQL(QStringLiteral("UPDATE task SET result='yes' WHERE id=?"), {id}, DB_TASK));
    auto e = editor(parent, id);
    EXPECT_FALSE(e->hasResultHook());
    EXPECT_EQ(e->resultHookButton(), nullptr);
    e->modifyButton()->click();
    const std::optional<TaskRow> row = readTask(id);
    EXPECT_EQ(row->result, QString());
    EXPECT_EQ(row->after_time, 5);
    EXPECT_EQ(row->name, QStringLiteral("子"));
}

TEST_F(EditorTest, TheResultHookTakesTheSelectorsChoiceAndRollsALongOption) {
    const qint64 parent = storeTask(QStringLiteral("流程"), 0, 35, NOW, QStringLiteral("选一个"),
                                    QStringLiteral("短|一个很长的支线任务名称"));
    auto e = editor(parent);
    ASSERT_TRUE(e->hasResultHook());
    EXPECT_EQ(e->resultLabel()->text(), QStringLiteral("未挂接"));

    whenModal<taskeditor::setButtonResult>(
        [](taskeditor::setButtonResult *s) { s->cancelButton()->click(); });
    e->resultHookButton()->click();
    EXPECT_EQ(e->boundResult(), QString());

    whenModal<taskeditor::setButtonResult>([](taskeditor::setButtonResult *s) {
        s->choiceButtons().at(1)->click();
        s->okButton()->click();
    });
    e->resultHookButton()->click();
    EXPECT_EQ(e->boundResult(), QStringLiteral("一个很长的支线任务名称"));
    EXPECT_EQ(e->resultLabel()->text(), QStringLiteral("一个很长的支线任务名称"));
    EXPECT_TRUE(e->resultLabel()->isRolling());
    EXPECT_EQ(e->getDatas().at(TV_RESULT).toString(), QStringLiteral("一个很长的支线任务名称"));

    whenModal<taskeditor::setButtonResult>([](taskeditor::setButtonResult *s) {
        s->choiceButtons().at(0)->click();
        s->okButton()->click();
    });
    e->resultHookButton()->click();
    EXPECT_EQ(e->resultLabel()->text(), QStringLiteral("短"));
}

TEST_F(EditorTest, TheDelayPickerPutsItsSecondsBackByTheUnitRule) {
    const qint64 parent = storeTask(QStringLiteral("父"), 0, 7, NOW);
    auto e = editor(parent);
    QLineEdit *field = e->delayAmount()->findChild<QLineEdit *>();
    QTest::mouseDClick(field, Qt::LeftButton);
    auto *picker = dynamic_cast<delayedTime *>(QApplication::activeModalWidget());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->secondsBox()->value(), 3);
    picker->hoursBox()->setValue(2);
    picker->secondsBox()->setValue(0);
    picker->confirm();
    EXPECT_EQ(e->delayAmount()->value(), 2);
    EXPECT_EQ(e->delayUnit()->currentText(), QStringLiteral("小时"));

    // The repetition amount opens it only while repetition is on.
    QLineEdit *period = e->repeatAmount()->findChild<QLineEdit *>();
    QTest::mouseDClick(period, Qt::LeftButton);
    EXPECT_EQ(dynamic_cast<delayedTime *>(QApplication::activeModalWidget()), nullptr);
}

TEST_F(EditorTest, TheStartTimePopupHasTheEditWindowsTitle) {
    auto e = editor();
    QString title;
    whenModal<EditTimer>([&title](EditTimer *popup) {
        title = popup->findChild<QLabel *>(QStringLiteral("title"))->text();
        QTest::keyClick(popup, Qt::Key_Escape);
    });
    QTest::mouseDClick(e->startEntry(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(title, QStringLiteral("日期时间编辑窗口"));
}
