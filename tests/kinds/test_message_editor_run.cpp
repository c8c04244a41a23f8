#include "core/taskstore.h"
#include "engine/dispatcher.h"
#include "engine/scheduler.h"
#include "fakes/manualclock.h"
#include "kinds/message/messagebox.h"
#include "messageeditorsupport.h"
#include "messagetestsupport.h"
#include "support/temphome.h"
#include "widgets/markupview.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>

using namespace std::chrono_literals;

namespace {

using questionbox::Answer;

// What the box's message area shows, run by run.
struct Shown {
    bool bold = false;
    QColor colour;
    int size = 0;
    QString href;
    int pictures = 0;
};
Shown shownFormats(const QTextEdit *area) {
    Shown s;
    for (QTextBlock b = area->document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat format = f.charFormat();
            if (format.isImageFormat()) {
                ++s.pictures;
                continue;
            }
            if (f.text() == QStringLiteral("注意"))
                s.bold = format.fontWeight() == QFont::Bold;
            if (f.text() == QStringLiteral("红色"))
                s.colour = format.foreground().color();
            if (f.text() == QStringLiteral("大字"))
                s.size = static_cast<int>(format.fontPointSize());
            if (f.text() == QStringLiteral("官网"))
                s.href = format.anchorHref();
        }
    }
    return s;
}

// Clicks the link of the shown message; the addresses opened.
QStringList clickLink(messageBox *box) {
    auto *area = box->findChild<QTextEdit *>(QStringLiteral("ctrl_message"));
    if (!area)
        return {};
    QStringList opened;
    const UrlOpener old = setUrlOpener([&opened](const QString &href) { opened << href; });
    QTextCursor c(area->document());
    c.setPosition(7);
    area->setTextCursor(c);
    area->ensureCursorVisible();
    const QPoint p = area->cursorRect(c).center();
    QTest::mouseClick(area->viewport(), Qt::LeftButton, {}, p);
    setUrlOpener(old);
    return opened;
}

// Message tasks made in the editor and run by the scheduler on a manual clock through the real
// dispatcher, their boxes shown on the GUI thread.
class MessageEditorRunTest : public MessageRunFixture {
protected:
    ScriptedQuestions questions;
    MessageEditorDriver driver;
    QTemporaryDir files;
    TaskValues basic;

    std::unique_ptr<setupMessage> editor(int kind, qint64 taskId = 0) {
        basic = basicValues(kind, clock.wallNow() + START_IN);
        return driver.open(basic, services, taskId);
    }
    // A sub-task bound to one result, far enough out not to run in the test.
    qint64 addChild(qint64 parent, const QString &result) {
        TaskValues v = basicValues(kinds::MessageOk, 0, QStringLiteral("子") + result);
        v[TV_PARENT] = parent;
        v[TV_AFTER_TIME] = 60;
        v[TV_RESULT] = result;
        v << "子"
          << "子|"
          << "0|250|200"
          << "|1"
          << "";
        qint64 id = 0;
        EXPECT_TRUE(createTask(v, &id));
        return id;
    }
    static QList<int> statuses() {
        QList<int> out;
        for (const LogRow &r : runLogs())
            out.append(r.status);
        return out;
    }
};

struct SortRun {
    const char *name;
    int kind;
    QStringList options;
    QString answer;
    int tries;
    QStringList children; // results the sub-tasks are bound to
    std::function<void(messageBox *)> answerBox;
    QStringList armed;
};

void PrintTo(const SortRun &c, std::ostream *os) {
    *os << c.name;
}

void typeAnswer(messageBox *box, const QString &text) {
    auto *entry = box->findChild<QLineEdit *>(QStringLiteral("ctrl_answer"));
    ASSERT_NE(entry, nullptr);
    entry->clear();
    typeText(entry, text);
    clickNamed(box, "ok");
}
QString acknowledgeError(messageBox *box) {
    QMessageBox *error = box->errorBox();
    if (!error)
        return QStringLiteral("(no error box)");
    const QString text = error->text();
    QTest::mouseClick(error->button(QMessageBox::Ok), Qt::LeftButton);
    return text;
}
void choose(messageBox *box, int index, const char *button) {
    auto *options = box->findChild<QComboBox *>(QStringLiteral("ctrl_options"));
    ASSERT_NE(options, nullptr);
    options->setCurrentIndex(index);
    clickNamed(box, button);
}

class MessageSortRuns : public MessageEditorRunTest,
                        public ::testing::WithParamInterface<SortRun> {};

TEST_P(MessageSortRuns, MadeInTheEditorItsAnswerArmsExactlyTheBoundSubTasks) {
    const SortRun &c = GetParam();
    const QString picture = writePicture(files, "logo.png");
    const QString inlinePicture = writePicture(files, "in.png", 20, 20);
    auto e = editor(c.kind);
    typeFormattedMessage(*e, driver, inlinePicture);
    e->titleEntry()->setText(QStringLiteral("提醒"));
    driver.picture = picture;
    clickNamed(e.get(), "browse");
    driver.texts += c.options;
    for (int i = 0; i < c.options.size(); ++i)
        QTest::mouseClick(e->optionButtons().at(2), Qt::LeftButton);
    e->answerEntry()->setText(c.answer);
    e->triesBox()->setValue(c.tries);
    QTest::mouseClick(e->okButton(), Qt::LeftButton);
    ASSERT_TRUE(e->isSuccess());
    const qint64 parent = e->createdId();
    QMap<QString, qint64> children;
    for (const QString &r : c.children)
        children.insert(r, addChild(parent, r));

    messageBox *box = runToBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("提醒"));
    EXPECT_NE(box->findChild<QLabel *>(QStringLiteral("ctrl_picture")), nullptr);
    const Shown shown = shownFormats(box->findChild<QTextEdit *>(QStringLiteral("ctrl_message")));
    EXPECT_TRUE(shown.bold);
    EXPECT_EQ(shown.colour, driver.colour);
    EXPECT_EQ(shown.size, 20);
    EXPECT_EQ(shown.href, QStringLiteral("https://example.com/a"));
    EXPECT_EQ(shown.pictures, 1);
    EXPECT_EQ(clickLink(box), QStringList{QStringLiteral("https://example.com/a")});
    c.answerBox(box);
    settle();

    QList<qint64> expected;
    for (const QString &r : c.armed)
        expected.append(children.value(r));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(armedIds(), expected);
    EXPECT_EQ(statuses(), QList<int>({0}));
}

const QStringList OK_CANCEL = {"ok", "cancel", ""};
const QStringList YES_NO_CANCEL = {"yes", "not", "cancel", ""};
const QStringList THREE = {"甲", "乙", "丙"};

INSTANTIATE_TEST_SUITE_P(
    Sorts, MessageSortRuns,
    ::testing::Values(SortRun{"ok",
                              kinds::MessageOk,
                              {},
                              "",
                              1,
                              OK_CANCEL,
                              [](messageBox *b) { clickNamed(b, "ok"); },
                              {"ok", ""}},
                      SortRun{"okCancel",
                              kinds::MessageOkCancel,
                              {},
                              "",
                              1,
                              OK_CANCEL,
                              [](messageBox *b) { clickNamed(b, "cancel"); },
                              {"cancel", ""}},
                      SortRun{"yesNoCancel",
                              kinds::MessageYesNoCancel,
                              {},
                              "",
                              1,
                              YES_NO_CANCEL,
                              [](messageBox *b) { clickNamed(b, "not"); },
                              {"not", ""}},
                      SortRun{"yesNo",
                              kinds::MessageYesNo,
                              {},
                              "",
                              1,
                              YES_NO_CANCEL,
                              [](messageBox *b) { clickNamed(b, "yes"); },
                              {"yes", ""}},
                      SortRun{"typed, right after a wrong answer",
                              kinds::MessageInput,
                              {},
                              "42",
                              2,
                              OK_CANCEL,
                              [](messageBox *b) {
                                  typeAnswer(b, QStringLiteral("41"));
                                  EXPECT_EQ(acknowledgeError(b),
                                            QStringLiteral("回答错误，还有1次机会！"));
                                  typeAnswer(b, QStringLiteral("42"));
                              },
                              {"ok", ""}},
                      SortRun{"typed, two wrong answers",
                              kinds::MessageInput,
                              {},
                              "42",
                              2,
                              OK_CANCEL,
                              [](messageBox *b) {
                                  typeAnswer(b, QStringLiteral("1"));
                                  acknowledgeError(b);
                                  typeAnswer(b, QStringLiteral("2"));
                                  EXPECT_EQ(acknowledgeError(b),
                                            QStringLiteral("回答错误，抱歉，你已经没有机会了！"));
                              },
                              {"cancel", ""}},
                      SortRun{"chosen answer",
                              kinds::MessageChoice,
                              THREE,
                              "乙",
                              1,
                              OK_CANCEL,
                              [](messageBox *b) { choose(b, 1, "ok"); },
                              {"ok", ""}},
                      SortRun{"flow of three",
                              kinds::MessageFlow,
                              THREE,
                              "",
                              1,
                              {"甲", "乙", "丙", ""},
                              [](messageBox *b) { choose(b, 2, "ctrl_choose"); },
                              {"丙", ""}}));

struct BadRecord {
    const char *name;
    int kind;
    QString title;  // parameter1
    QString box;    // parameter2
    QString answer; // parameter3
    // What the editor shows.
    QString shownTitle;
    int closeTime;
    int width;
    int height;
    bool asksForPicture;
    // How the run ends: a box answered with 确定, else no box; the error text logged.
    bool opensBox;
    QString error;
};

void PrintTo(const BadRecord &c, std::ostream *os) {
    *os << c.name;
}

class MessageBadRecords : public MessageEditorRunTest,
                          public ::testing::WithParamInterface<BadRecord> {};

TEST_P(MessageBadRecords, OpenWithDefaultsAndRunAsTheirFailureSays) {
    const BadRecord &c = GetParam();
    TaskValues v = basicValues(c.kind, clock.wallNow() + START_IN);
    v << QStringLiteral("消息") << c.title << c.box << c.answer << QString();
    qint64 id = 0;
    ASSERT_TRUE(createTask(v, &id));
    const qint64 okChild = addChild(id, QStringLiteral("ok"));

    if (c.asksForPicture)
        questions.answer(Answer::No);
    {
        auto e = editor(c.kind, id);
        EXPECT_EQ(e->titleEntry()->text(), c.shownTitle);
        EXPECT_EQ(e->closeTimeBox()->value(), c.closeTime);
        EXPECT_EQ(e->widthBox()->value(), c.width);
        EXPECT_EQ(e->heightBox()->value(), c.height);
        EXPECT_EQ(e->messageText()->toPlainText(), QStringLiteral("消息"));
    }
    EXPECT_EQ(questions.asked().size(), c.asksForPicture ? 1 : 0);
    if (c.asksForPicture) {
        EXPECT_EQ(questions.asked().first().text, QStringLiteral("图片未找到，是否重新指定图片？"));
    }

    ASSERT_GT(scheduler->startRunTask().count, 0);
    clock.advance(START_IN);
    if (c.opensBox) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return host.boxes.openBoxes().size() == 1; }, 20000));
        messageBox *box = host.boxes.openBoxes().first();
        EXPECT_EQ(box->windowTitle(), c.shownTitle);
        clickNamed(box, "ok");
    }
    settle();
    EXPECT_EQ(host.asked(), c.opensBox ? 1 : 0);
    ASSERT_EQ(statuses().size(), 1);
    EXPECT_NE(statuses().first(), 0);
    ASSERT_EQ(errorTexts().size(), 1);
    EXPECT_TRUE(errorTexts().first().contains(c.error)) << errorTexts().first().toStdString();
    // A box that showed still chose its branch.
    EXPECT_EQ(armedIds(), c.opensBox ? QList<qint64>{okChild} : QList<qint64>{});
}

INSTANTIATE_TEST_SUITE_P(
    Records, MessageBadRecords,
    ::testing::Values(BadRecord{"too few box numbers", kinds::MessageOk, "标题|", "5|300", "",
                                "标题", 5, 300, 200, false, false, "5|300"},
                      BadRecord{"separators in the title", kinds::MessageOk,
                                "会议|提醒|/nowhere/a.png", "0|250|200", "", "会议", 0, 250, 200,
                                true, true, "图片不存在：/nowhere/a.png"},
                      BadRecord{"missing picture", kinds::MessageOkCancel, "标题|/nowhere/b.png",
                                "0|260|210", "", "标题", 0, 260, 210, true, true,
                                "图片不存在：/nowhere/b.png"},
                      BadRecord{"close time no number", kinds::MessageOk, "标题|", "x|250|200", "",
                                "标题", 0, 250, 200, false, false, "x"},
                      BadRecord{"too few answer fields", kinds::MessageInput, "标题|", "0|250|200",
                                "42", "标题", 0, 250, 200, false, false, "42"},
                      BadRecord{"no fields at all", kinds::MessageOk, "", "", "", "", 0, 250, 200,
                                false, false, "消息框参数"}));

TEST_F(MessageEditorRunTest, AMissingPictureCanBeChosenAgainOnOpening) {
    const QString picture = writePicture(files, "new.png");
    TaskValues v = basicValues(kinds::MessageOk, clock.wallNow() + START_IN);
    v << QStringLiteral("消息") << QStringLiteral("标题|/nowhere/c.png")
      << QStringLiteral("0|250|200") << QStringLiteral("|1") << QString();
    qint64 id = 0;
    ASSERT_TRUE(createTask(v, &id));
    questions.answer(Answer::Yes);
    driver.picture = picture;
    auto e = editor(kinds::MessageOk, id);
    EXPECT_EQ(driver.asked, QStringList({"picture"}));
    EXPECT_EQ(e->picturePath(), picture);
    QTest::mouseClick(e->okButton(), Qt::LeftButton);
    ASSERT_TRUE(e->isSuccess());
    const std::optional<TaskRow> row = readTask(id);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->parameter1, QStringLiteral("标题|") + picture);
}

} // namespace
