#include "core/catalogue.h"
#include "core/taskstore.h"
#include "kinds/frame/kindeditors.h"
#include "kinds/power/powereditor.h"
#include "kindtestsupport.h"
#include "support/temphome.h"
#include "widgets/imageload.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QScreen>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The smallest kind editor: one value of its own, a summary of it, and its row columns.
class ProbeEditor : public KindEditorFrame {
public:
    explicit ProbeEditor(const KindEditorContext &context, Options options = Options())
        : KindEditorFrame(context) {
        m_withDelay = options.fillListsInShow;
        buildFrame(options);
    }
    QLineEdit *value = nullptr;
    QPushButton *test = nullptr;
    int tested = 0;
    // Whether the window was visible each time the controls were filled.
    QList<bool> filledWhileVisible;

protected:
    QString kindTitle() const override { return QStringLiteral("探针"); }
    QString windowIconFile() const override { return QStringLiteral("48_key.ico"); }
    QString helpRemark() const override {
        return QStringLiteral("    说明<font color=red>红字</font>");
    }
    void buildSettings(QVBoxLayout *layout) override {
        value = new QLineEdit(this);
        layout->addWidget(value);
        if (!m_withDelay)
            return;
        auto *row = new QHBoxLayout;
        test = makeTestButton(QStringLiteral("按键测试"), QStringLiteral("48_key.ico"), 140);
        connect(test, &QPushButton::clicked, this,
                [this] { afterTestDelay([this] { ++tested; }); });
        row->addWidget(test);
        addTestDelay(row);
        layout->addLayout(row);
    }
    void setDefaults() override {
        filledWhileVisible.append(isVisible());
        value->setText(QStringLiteral("默认"));
    }
    void loadStored(const TaskRow &row) override { value->setText(row.command); }
    QStringList kindValues() override {
        return {value->text(), QStringLiteral("p1"), QString(), QString(), QStringLiteral("o")};
    }
    QString autoSummary(int target) override {
        if (value->text().isEmpty())
            return QString();
        return target == 0 ? QStringLiteral("〖%1〗").arg(value->text())
                           : QStringLiteral("〖描述：%1〗").arg(value->text());
    }

private:
    bool m_withDelay = false;
};

class FrameTest : public HomeTest {
protected:
    Services services;
    TaskValues basic = basicValues(11, 1800000000.0, QStringLiteral("备份"));
    ScriptedQuestions questions;

    std::unique_ptr<ProbeEditor> editor(qint64 taskId = 0) {
        return std::make_unique<ProbeEditor>(
            KindEditorContext{nullptr, taskId, basic, 8, services});
    }
    qint64 storedTask(const QString &command) {
        qint64 id = 0;
        EXPECT_TRUE(createTask(makeTaskValues(basic, {command, "", "", "", ""}), &id));
        return id;
    }
};

TEST_F(FrameTest, AutoInfoReplacesOnlyTheBracketedSummary) {
    struct Case {
        QString name;
        QString value;
        QString expected;
    };
    const QList<Case> cases = {
        {"备份", "x", "备份〖x〗"},           {"A〖x〗B〖y〗C", "新", "A〖新〗C"},
        {"A〖x", "新", "A〖x〖新〗"},         {"〗A〖", "新", "〗A〖〖新〗"},
        {"", R"(C:\1\%1)", R"(〖C:\1\%1〗)"},
    };
    for (const Case &c : cases) {
        auto e = editor();
        driveModal(*e, [&] {
            e->nameEntry()->setText(c.name);
            e->value->setText(c.value);
            QTest::mouseClick(e->nameInfoButton(), Qt::LeftButton);
            EXPECT_EQ(e->nameEntry()->text(), c.expected) << c.name.toStdString();
            EXPECT_EQ(e->describeEntry()->text(), "描述");
            questions.answer(questionbox::Answer::Yes);
            e->close();
        });
    }
}

TEST_F(FrameTest, AutoInfoTwiceLeavesOneSummaryAndAnEmptySummaryChangesNothing) {
    auto e = editor();
    driveModal(*e, [&] {
        e->value->setText("一");
        QTest::mouseClick(e->describeInfoButton(), Qt::LeftButton);
        e->value->setText("二");
        QTest::mouseClick(e->describeInfoButton(), Qt::LeftButton);
        EXPECT_EQ(e->describeEntry()->text(), "描述〖描述：二〗");
        e->value->clear();
        QTest::mouseClick(e->describeInfoButton(), Qt::LeftButton);
        EXPECT_EQ(e->describeEntry()->text(), "描述〖描述：二〗");
        EXPECT_EQ(e->nameEntry()->text(), "备份");
        QTest::mouseClick(e->okButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(questions.asked().isEmpty());
    EXPECT_EQ(basic[TV_DESCRIBE].toString(), "描述〖描述：二〗");
}

TEST_F(FrameTest, CancelThenNoStaysOpenAndModalThenYesStoresNothing) {
    auto e = editor();
    questions.answer(questionbox::Answer::No);
    questions.answer(questionbox::Answer::Yes);
    driveModal(*e, [&] {
        e->nameEntry()->setText("改过的名字");
        QTest::mouseClick(e->cancelButton(), Qt::LeftButton);
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), e.get());
        QTest::mouseClick(e->cancelButton(), Qt::LeftButton);
    });
    ASSERT_EQ(questions.asked().size(), 2);
    EXPECT_EQ(questions.asked()[0].buttons, questionbox::Buttons::YesNo);
    EXPECT_EQ(questions.asked()[0].title, "放弃创建任务");
    EXPECT_EQ(questions.asked()[0].text, "确定要放弃创建任务吗？");
    EXPECT_FALSE(e->isOK());
    EXPECT_FALSE(e->isSuccess());
    EXPECT_EQ(taskCount(), 0);
    EXPECT_EQ(basic[TV_NAME].toString(), "备份");
}

TEST_F(FrameTest, CloseBoxAndEscapeAskAboutTheModificationAndKeepTheRow) {
    const qint64 id = storedTask("旧值");
    auto e = editor(id);
    questions.answer(questionbox::Answer::No);
    questions.answer(questionbox::Answer::Yes);
    driveModal(*e, [&] {
        e->value->setText("新值");
        static_cast<QWidget *>(e.get())->close(); // the window's close box
        EXPECT_TRUE(e->isVisible());
        QTest::keyClick(e.get(), Qt::Key_Escape);
    });
    ASSERT_EQ(questions.asked().size(), 2);
    EXPECT_EQ(questions.asked()[1].title, "放弃修改任务");
    EXPECT_EQ(questions.asked()[1].text, "确定要放弃修改任务吗？");
    EXPECT_EQ(readTask(id)->command, "旧值");
}

TEST_F(FrameTest, CreateWritesTheBasicAndKindValuesWithoutAsking) {
    auto e = editor();
    driveModal(*e, [&] {
        EXPECT_EQ(e->value->text(), "默认");
        e->nameEntry()->setText("新名字");
        e->value->setText("值");
        QTest::mouseClick(e->okButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(questions.asked().isEmpty());
    EXPECT_TRUE(e->isOK());
    EXPECT_TRUE(e->isSuccess());
    ASSERT_EQ(taskCount(), 1);
    const std::optional<TaskRow> row = readTask(e->createdId());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->name, "新名字");
    EXPECT_EQ(row->describe, "描述");
    EXPECT_EQ(row->type, 11);
    EXPECT_DOUBLE_EQ(row->start_time, 1800000000.0);
    EXPECT_EQ(row->note, "备注");
    EXPECT_EQ(row->status, 1);
    EXPECT_EQ(row->kindValues(), QStringList({"值", "p1", "", "", "o"}));
    EXPECT_EQ(basic[TV_NAME].toString(), "新名字"); // changed in place for the task editor
}

TEST_F(FrameTest, FailingWriteClosesWithOkButNotSuccess) {
    ASSERT_TRUE(setDatabFromSQL(QStringLiteral("DROP TABLE task"), {}, DB_TASK));
    auto e = editor();
    driveModal(*e, [&] { QTest::mouseClick(e->okButton(), Qt::LeftButton); });
    EXPECT_TRUE(questions.asked().isEmpty());
    EXPECT_TRUE(e->isOK());
    EXPECT_FALSE(e->isSuccess());
}

TEST_F(FrameTest, ModifyModeShowsTheEditButtonAndRewritesTheSameRow) {
    const QImage editIcon = iconImage(QIcon(loadImage("edit.ico")));
    const QImage createIcon = iconImage(QIcon(loadImage("create.ico")));
    ASSERT_FALSE(editIcon.isNull());
    ASSERT_NE(editIcon, createIcon);

    auto creating = editor();
    EXPECT_EQ(creating->okButton()->text(), "创建任务");
    EXPECT_EQ(iconImage(creating->okButton()->icon()), createIcon);

    const qint64 id = storedTask("已存");
    auto e = editor(id);
    EXPECT_EQ(e->okButton()->text(), "修改任务");
    EXPECT_EQ(iconImage(e->okButton()->icon()), editIcon);
    EXPECT_EQ(e->windowTitle(), "开始创建任务——探针");
    driveModal(*e, [&] {
        EXPECT_EQ(e->value->text(), "已存");
        e->value->setText("改了");
        QTest::mouseClick(e->okButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(e->isSuccess());
    EXPECT_EQ(taskCount(), 1);
    EXPECT_EQ(readTask(id)->command, "改了");
}

TEST_F(FrameTest, UnreadableRowLeavesTheDefaultsAndHelpShowsTitleAndRemark) {
    auto e = editor(4242);
    EXPECT_EQ(e->value->text(), "默认");
    const QString help = e->helpBox()->toPlainText();
    EXPECT_TRUE(help.contains("任务类型：探针")) << help.toStdString();
    EXPECT_TRUE(help.contains("说明红字")) << help.toStdString();
    EXPECT_TRUE(e->helpBox()->isReadOnly());
}

// The editors that fill long lists do it once they are shown; their tests wait for the delay.
TEST_F(FrameTest, ListsFilledInShowAndTheTestDelayInSeconds) {
    ManualDeferrer timers;
    ProbeEditor::Options options;
    options.fillListsInShow = true;
    ProbeEditor e({nullptr, 0, basic, 8, services}, options);
    EXPECT_TRUE(e.filledWhileVisible.isEmpty());
    driveModal(e, [&] {
        EXPECT_EQ(e.filledWhileVisible, QList<bool>{true});
        EXPECT_EQ(e.nameEntry()->text(), "备份");
        // Centred on the screen, or kept at the edge of its available area where it is wider
        // or taller; a title bar the system adds may shift it by its half.
        const QRect screen = e.screen()->geometry();
        const QRect area = e.screen()->availableGeometry();
        const QRect frame = e.frameGeometry();
        if (frame.width() <= area.width())
            EXPECT_LE(qAbs(frame.center().x() - screen.center().x()), 20);
        else
            EXPECT_EQ(frame.left(), area.left());
        if (frame.height() <= area.height())
            EXPECT_LE(qAbs(frame.center().y() - screen.center().y()), 20);
        else
            EXPECT_EQ(frame.top(), area.top());
        ASSERT_NE(e.testDelay(), nullptr);
        EXPECT_EQ(e.testDelay()->value(), 3);
        EXPECT_EQ(e.testDelay()->minimum(), 1);
        EXPECT_EQ(e.testDelay()->maximum(), 60);
        e.testDelay()->setValue(5);
        QTest::mouseClick(e.test, Qt::LeftButton);
        timers.advance(4999);
        EXPECT_EQ(e.tested, 0);
        timers.advance(1);
        EXPECT_EQ(e.tested, 1);
        questions.answer(questionbox::Answer::Yes);
        e.close();
    });
    EXPECT_EQ(taskCount(), 0);
}

TEST_F(FrameTest, OnlyAWindowThatAsksForItCanBeEnlarged) {
    for (const bool resizable : {false, true}) {
        ProbeEditor::Options options;
        options.resizable = resizable;
        ProbeEditor e({nullptr, 0, basic, 8, services}, options);
        driveModal(e, [&] {
            EXPECT_EQ(canBeEnlarged(e), resizable);
            e.done(0);
        });
    }
}

TEST_F(FrameTest, TheTaskEditorEntryPointOpensTheEditorOfTheKind) {
    TaskValues power = basicValues(9, 1800000000.0);
    EXPECT_NE(dynamic_cast<standardSetup *>(makeKindEditor({nullptr, 0, power, 8, services}).get()),
              nullptr);
    for (int kind : {INT_TASK_TYPE_COUNT, -1}) {
        TaskValues other = basicValues(kind, 0);
        EXPECT_EQ(makeKindEditor({nullptr, 0, other, 8, services}), nullptr) << kind;
        EXPECT_FALSE(runKindEditor({nullptr, 0, other, 8, services}).opened);
    }

    // Confirm the editor as soon as it is shown.
    QTimer::singleShot(0, [] {
        auto *modal = qobject_cast<KindEditorFrame *>(QApplication::activeModalWidget());
        EXPECT_NE(modal, nullptr);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *shown = qobject_cast<KindEditorFrame *>(w); shown && shown->isVisible())
                QTest::mouseClick(shown->okButton(), Qt::LeftButton);
    });
    const KindEditorOutcome outcome = runKindEditor({nullptr, 0, power, 8, services});
    EXPECT_TRUE(outcome.opened);
    EXPECT_TRUE(outcome.isOK);
    EXPECT_TRUE(outcome.isSuccess);
    EXPECT_EQ(taskCount(), 1);
}

} // namespace
