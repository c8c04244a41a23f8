#include "core/taskstore.h"
#include "kinds/message/messagebox.h"
#include "messageeditorsupport.h"
#include "support/temphome.h"
#include "widgets/delaypicker.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QSpinBox>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <functional>

namespace {

using questionbox::Answer;

QStringList storedValues(qint64 id) {
    const DbRows r = getDatabFromSQL(
        "SELECT type, command, parameter1, parameter2, parameter3, object FROM task WHERE id=?",
        {id}, DB_TASK);
    if (!r.ok || r.rows.isEmpty())
        return {};
    QStringList out;
    for (const QVariant &v : r.rows.first())
        out.append(v.toString());
    return out;
}

class MessageEditorTest : public HomeTest {
protected:
    ManualDeferrer timers;
    Services services;
    ScriptedQuestions questions;
    MessageEditorDriver driver;
    QTemporaryDir files;
    TaskValues basic = basicValues(kinds::MessageOk, 1800000000.0);

    std::unique_ptr<setupMessage> editor(int kind = kinds::MessageOk, qint64 taskId = 0) {
        basic[TV_KIND] = kind;
        return driver.open(basic, services, taskId);
    }
    // Confirms; the row written, or 0.
    qint64 confirm(setupMessage &e) {
        QTest::mouseClick(e.okButton(), Qt::LeftButton);
        if (!e.isOK())
            return 0;
        EXPECT_TRUE(e.isSuccess());
        return e.taskId() ? e.taskId() : e.createdId();
    }
    static QString status(const setupMessage &e) { return e.statusLine()->toPlainText(); }
};

TEST_F(MessageEditorTest, OpensWithItsTitleSortsAndDefaults) {
    for (int kind = kinds::MessageOk; kind <= kinds::MessageFlow; ++kind) {
        basic[TV_KIND] = kind;
        EXPECT_NE(
            dynamic_cast<setupMessage *>(makeKindEditor({nullptr, 0, basic, 8, services}).get()),
            nullptr)
            << kind;
    }
    auto e = editor(kinds::MessageInput);
    EXPECT_EQ(e->windowTitle(), "创建任务——消息提示框设置窗口");
    EXPECT_EQ(e->helpBox(), nullptr);
    ASSERT_EQ(e->sortBox()->count(), 7);
    EXPECT_EQ(e->sortBox()->itemText(0), "提示信息  【确定】");
    EXPECT_EQ(e->sortBox()->itemText(2), "提示信息 【是、否、取消】");
    EXPECT_EQ(e->sortBox()->itemText(6), "选择流程 【选择】");
    EXPECT_EQ(e->sort(), 4);
    EXPECT_EQ(e->widthBox()->value(), 250);
    EXPECT_EQ(e->heightBox()->value(), 200);
    EXPECT_EQ(e->widthBox()->minimum(), 200);
    EXPECT_EQ(e->heightBox()->minimum(), 150);
    EXPECT_EQ(e->closeTimeBox()->value(), 0);
    EXPECT_EQ(e->triesBox()->value(), 1);
    EXPECT_EQ(e->familyBox()->count(), 54);
    EXPECT_EQ(e->familyBox()->itemText(49), "Times New Roman");
    EXPECT_EQ(e->content()->currentColour(), QColor("#FF0000"));
}

struct SortCase {
    int sort;
    bool answer;
    bool options;
    const char *tipStart;
};

TEST_F(MessageEditorTest, EachSortEnablesItsControlsShowsItsTipAndChangesTheKind) {
    const QList<SortCase> cases = {
        {0, false, false, "只有一个确定按键"},
        {1, false, false, "有确定、取消两个按键"},
        {2, false, false, "有是、否、取消三个按键"},
        {3, false, false, "有是、否两个按键"},
        {4, true, false, "有一个输入框"},
        {5, true, true, "有一个下拉菜单"},
        {6, false, true, "只有一个选择按键"},
    };
    auto e = editor();
    for (const SortCase &c : cases) {
        e->sortBox()->setCurrentIndex(c.sort);
        EXPECT_EQ(e->answerEntry()->isEnabled(), c.answer) << c.sort;
        EXPECT_EQ(e->triesBox()->isEnabled(), c.answer) << c.sort;
        EXPECT_EQ(e->optionList()->isEnabled(), c.options) << c.sort;
        for (QPushButton *b : e->optionButtons())
            EXPECT_EQ(b->isEnabled(), c.options) << c.sort;
        EXPECT_TRUE(status(*e).startsWith(c.tipStart)) << status(*e).toStdString();
        EXPECT_EQ(basic[TV_KIND].toInt(), kinds::MessageOk + c.sort);
    }
}

struct FormatCase {
    const char *name;
    QString typed;
    std::function<void(setupMessage &, MessageEditorDriver &)> steps;
    QString stored;
};

TEST_F(MessageEditorTest, FormatsTypedAreStoredInTheMarkupForm) {
    const QList<FormatCase> cases = {
        {"no format", "纯文本", [](setupMessage &, MessageEditorDriver &) {}, "纯文本"},
        {"whole text bold and red", "你好",
         [](setupMessage &e, MessageEditorDriver &) {
             e.messageText()->selectAll();
             clickNamed(&e, "bold");
             clickNamed(&e, "colour", Qt::RightButton);
         },
         "<font  bold=1 color=#ff0000 >你好</font>"},
        {"colour after bold keeps bold", "ab",
         [](setupMessage &e, MessageEditorDriver &) {
             e.messageText()->selectAll();
             clickNamed(&e, "bold");
             clickNamed(&e, "colour");
         },
         "<font  bold=1 color=#00aa00 >ab</font>"},
        {"family kept whole", "a word",
         [](setupMessage &e, MessageEditorDriver &) {
             selectText(e.messageText(), 2, 4);
             typeText(e.familyBox()->lineEdit(), "Times New Roman");
             QTest::keyClick(e.familyBox()->lineEdit(), Qt::Key_Return);
         },
         "a <font name=\"Times New Roman\" >word</font>"},
        {"a one-letter family is no family", "ab",
         [](setupMessage &e, MessageEditorDriver &) {
             e.messageText()->selectAll();
             typeText(e.familyBox()->lineEdit(), "X");
             QTest::keyClick(e.familyBox()->lineEdit(), Qt::Key_Return);
         },
         "ab"},
        {"size that is no number", "ab",
         [](setupMessage &e, MessageEditorDriver &) {
             e.messageText()->selectAll();
             typeText(e.sizeBox()->lineEdit(), "1x");
             QTest::keyClick(e.sizeBox()->lineEdit(), Qt::Key_Return);
         },
         "ab"},
        {"size beyond what the box shows", "ab",
         [](setupMessage &e, MessageEditorDriver &) {
             e.messageText()->selectAll();
             typeText(e.sizeBox()->lineEdit(), "100");
             QTest::keyClick(e.sizeBox()->lineEdit(), Qt::Key_Return);
         },
         "<font size=48 >ab</font>"},
        {"size chosen from the list", "ab",
         [](setupMessage &e, MessageEditorDriver &) {
             e.messageText()->selectAll();
             e.sizeBox()->setCurrentIndex(e.sizeBox()->findText("36"));
             emit e.sizeBox()->textActivated("36");
         },
         "<font size=36 >ab</font>"},
        {"bold twice is off again", "ab",
         [](setupMessage &e, MessageEditorDriver &) {
             e.messageText()->selectAll();
             clickNamed(&e, "bold");
             clickNamed(&e, "bold");
         },
         "ab"},
        {"mixed selection takes the first character's font", "abcd",
         [](setupMessage &e, MessageEditorDriver &) {
             selectText(e.messageText(), 2, 2);
             clickNamed(&e, "italic");
             selectText(e.messageText(), 1, 3);
             clickNamed(&e, "underline");
         },
         "a<font  underline=1 >bcd</font>"},
        {"blue cross clears the selection only", "abcd",
         [](setupMessage &e, MessageEditorDriver &) {
             e.messageText()->selectAll();
             clickNamed(&e, "bold");
             clickNamed(&e, "colour");
             selectText(e.messageText(), 1, 2);
             clickNamed(&e, "clearSelection");
         },
         "<font  bold=1 color=#00aa00 >a</font>bc<font  bold=1 color=#00aa00 >d</font>"},
        {"red cross clears all but keeps links", "abcd",
         [](setupMessage &e, MessageEditorDriver &d) {
             selectText(e.messageText(), 0, 2);
             d.texts.append("http://x.test/");
             clickNamed(&e, "link");
             e.messageText()->selectAll();
             clickNamed(&e, "italic");
             clickNamed(&e, "clearAll");
         },
         "<a href=\"http://x.test/\">ab</a>cd"},
        {"text typed at the end of a link is plain", "ab",
         [](setupMessage &e, MessageEditorDriver &d) {
             e.messageText()->selectAll();
             d.texts.append("http://x.test/");
             clickNamed(&e, "link");
             e.messageText()->moveCursor(QTextCursor::Start);
             e.messageText()->moveCursor(QTextCursor::End);
             typeText(e.messageText(), "c");
         },
         "<a href=\"http://x.test/\">ab</a>c"},
        {"without a selection nothing changes", "ab",
         [](setupMessage &e, MessageEditorDriver &) {
             e.messageText()->moveCursor(QTextCursor::End);
             clickNamed(&e, "bold");
             clickNamed(&e, "colour", Qt::RightButton);
         },
         "ab"},
        {"typed markup characters stay text", "a<b>&\"c\"",
         [](setupMessage &, MessageEditorDriver &) {}, "a<<b>>&amp;\"c\""},
    };
    for (const FormatCase &c : cases) {
        driver = MessageEditorDriver();
        auto e = editor();
        typeText(e->messageText(), c.typed);
        c.steps(*e, driver);
        EXPECT_EQ(e->messageMarkup(), c.stored) << c.name;
    }
}

TEST_F(MessageEditorTest, AnEmptyFirstLineIsStoredAndReadBack) {
    auto e = editor();
    QTest::keyClick(e->messageText(), Qt::Key_Return);
    typeText(e->messageText(), "第二行");
    e->titleEntry()->setText("空行");
    const qint64 id = confirm(*e);
    ASSERT_GT(id, 0);
    EXPECT_EQ(storedValues(id).value(1), "\n第二行");
    MessageRequest request;
    request.message = storedValues(id).value(1);
    messageBox box(nullptr, request);
    EXPECT_EQ(box.findChild<QTextEdit *>("ctrl_message")->toPlainText(), "\n第二行");
    auto again = editor(kinds::MessageOk, id);
    EXPECT_EQ(again->messageText()->toPlainText(), "\n第二行");
}

// What is typed comes back as typed: in the box the task shows and in the editor reopened.
TEST_F(MessageEditorTest, TypedTextRoundTripsThroughTheBoxAndTheEditor) {
    const QStringList typed = {
        "他说\"好\"", "a<b>c", "<<x>>", "&lt; &amp; &#65;", "1 < 2 > 0", ">开头", "【括号】",
    };
    for (const QString &text : typed) {
        auto e = editor();
        typeText(e->messageText(), text);
        e->messageText()->selectAll();
        clickNamed(e.get(), "bold");
        e->messageText()->moveCursor(QTextCursor::End);
        typeText(e->messageText(), text);
        const qint64 id = confirm(*e);
        ASSERT_GT(id, 0) << text.toStdString();
        MessageRequest request;
        request.message = storedValues(id).value(1);
        messageBox box(nullptr, request);
        auto *shown = box.findChild<QTextEdit *>("ctrl_message");
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->toPlainText(), text + text) << request.message.toStdString();
        auto again = editor(kinds::MessageOk, id);
        EXPECT_EQ(again->messageText()->toPlainText(), text + text);
        EXPECT_EQ(again->messageMarkup(), request.message);
    }
}

struct InvalidCase {
    const char *name;
    int sort;
    std::function<void(setupMessage &)> fill;
    QString status;
};

TEST_F(MessageEditorTest, RefusesWhatTheBoxCouldNotShowOrTheRecordNotHold) {
    const auto message = [](setupMessage &e) { typeText(e.messageText(), "内容"); };
    const QList<InvalidCase> cases = {
        {"empty message", 0, [](setupMessage &) {}, "请输入消息内容！"},
        {"brackets the box shows as tags", 0,
         [](setupMessage &e) { typeText(e.messageText(), "〖注〗"); },
         "消息内容不能含有“〖”、“〗”，它们会显示为“<”、“>”！"},
        {"typed answer missing", 4, message, "请输入正确答案！"},
        {"chosen answer missing", 5, message, "请输入正确答案！"},
        {"no option for a flow", 6, message, "请输入至少一个问题！"},
        {"separator in the title", 0,
         [&](setupMessage &e) {
             message(e);
             e.titleEntry()->setText("会议|提醒");
         },
         "标题不能含有分隔符“|”！"},
        {"separator in the answer", 4,
         [&](setupMessage &e) {
             message(e);
             e.answerEntry()->setText("4|2");
         },
         "正确答案不能含有分隔符“|”！"},
    };
    for (const InvalidCase &c : cases) {
        auto e = editor(kinds::MessageOk + c.sort);
        c.fill(*e);
        questions.answer(Answer::Ok);
        EXPECT_EQ(confirm(*e), 0) << c.name;
        EXPECT_FALSE(e->isOK()) << c.name;
        EXPECT_EQ(questions.asked().last().title, "设置不正确") << c.name;
        EXPECT_EQ(questions.asked().last().text, c.status) << c.name;
        EXPECT_EQ(status(*e), c.status) << c.name;
        // The preview refuses the same, on the status line only.
        const qsizetype asked = questions.asked().size();
        QTest::mouseClick(e->previewButton(), Qt::LeftButton);
        EXPECT_EQ(e->previewBox(), nullptr) << c.name;
        EXPECT_EQ(questions.asked().size(), asked) << c.name;
    }
    EXPECT_EQ(taskCount(), 0);
}

TEST_F(MessageEditorTest, OptionListAddsEditsMovesAndRefusesTheSeparator) {
    auto e = editor(kinds::MessageChoice);
    QPushButton *up = e->optionButtons().at(0);
    QPushButton *down = e->optionButtons().at(1);
    QPushButton *add = e->optionButtons().at(2);
    QPushButton *edit = e->optionButtons().at(3);
    QPushButton *remove = e->optionButtons().at(4);
    QPushButton *clean = e->optionButtons().at(5);
    driver.texts = {"甲", "乙", "", "丙|丁", "丙"};
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(e->options(), QStringList({"甲", "乙", "丙"}));
    EXPECT_EQ(driver.asked, QStringList(5, "添加新答案"));

    e->optionList()->setCurrentRow(2);
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(e->options(), QStringList({"丙", "甲", "乙"}));
    EXPECT_EQ(e->optionList()->currentRow(), 0);
    QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(e->options(), QStringList({"甲", "丙", "乙"}));

    driver.texts = {"戊|己", "戊"};
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_EQ(e->options(), QStringList({"甲", "丙", "乙"}));
    EXPECT_EQ(status(*e), "选项不能含有分隔符“|”！");
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_EQ(e->options(), QStringList({"甲", "戊", "乙"}));

    QListWidgetItem *item = e->optionList()->item(2);
    e->optionList()->setCurrentItem(item);
    emit e->optionList()->itemDoubleClicked(item);
    EXPECT_EQ(e->answerEntry()->text(), "乙");

    questions.answer(Answer::No);
    QTest::mouseClick(remove, Qt::LeftButton);
    questions.answer(Answer::Yes);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(e->options(), QStringList({"甲", "戊"}));
    EXPECT_EQ(questions.asked().at(0).text, "确定要删除“乙”问题吗？");
    questions.answer(Answer::Yes);
    QTest::mouseClick(clean, Qt::LeftButton);
    EXPECT_TRUE(e->options().isEmpty());
    EXPECT_EQ(questions.asked().last().title, "清空所有问题");
}

TEST_F(MessageEditorTest, StoresEveryColumnAndReadsItBackUnchanged) {
    const QString picture = writePicture(files, "logo.png");
    const QString inline_ = writePicture(files, "in.png", 20, 20);
    auto e = editor(kinds::MessageChoice);
    const QString markup = typeFormattedMessage(*e, driver, inline_);
    e->titleEntry()->setText("选择题");
    e->widthBox()->setValue(320);
    e->heightBox()->setValue(240);
    e->closeTimeBox()->setValue(30);
    e->triesBox()->setValue(0);
    driver.texts += {"甲", "乙"};
    QTest::mouseClick(e->optionButtons().at(2), Qt::LeftButton);
    QTest::mouseClick(e->optionButtons().at(2), Qt::LeftButton);
    e->answerEntry()->setText("乙");
    driver.picture = picture;
    clickNamed(e.get(), "browse");
    const qint64 id = confirm(*e);
    ASSERT_GT(id, 0);
    const QStringList stored = storedValues(id);
    EXPECT_EQ(stored,
              QStringList({"34", markup, "选择题|" + picture, "30|320|240", "乙|-1", "甲|乙"}));

    auto again = editor(kinds::MessageChoice, id);
    EXPECT_FALSE(again->sortBox()->isEnabled());
    EXPECT_EQ(again->sort(), 5);
    EXPECT_EQ(again->titleEntry()->text(), "选择题");
    EXPECT_EQ(again->picturePath(), picture);
    EXPECT_FALSE(again->pictureLabel()->pixmap().isNull());
    EXPECT_EQ(again->closeTimeBox()->value(), 30);
    EXPECT_EQ(again->widthBox()->value(), 320);
    EXPECT_EQ(again->heightBox()->value(), 240);
    EXPECT_EQ(again->triesBox()->value(), 0);
    EXPECT_EQ(again->answerEntry()->text(), "乙");
    EXPECT_EQ(again->options(), QStringList({"甲", "乙"}));
    EXPECT_EQ(again->messageMarkup(), markup);
    EXPECT_FALSE(again->messageText()->isReadOnly());
    EXPECT_EQ(again->okButton()->text(), "修改任务");
    EXPECT_EQ(confirm(*again), id);
    EXPECT_EQ(storedValues(id), stored);
}

TEST_F(MessageEditorTest, ButtonSortsStoreDefaultTriesAndNoOptions) {
    auto e = editor(kinds::MessageYesNoCancel);
    typeText(e->messageText(), "是否继续？");
    const qint64 id = confirm(*e);
    ASSERT_GT(id, 0);
    EXPECT_EQ(storedValues(id), QStringList({"31", "是否继续？", "|", "0|250|200", "|1", ""}));
}

TEST_F(MessageEditorTest, ChangingTheSortKeepsWhatBothSortsShare) {
    auto e = editor(kinds::MessageChoice);
    typeText(e->messageText(), "选一个");
    e->titleEntry()->setText("流程");
    e->closeTimeBox()->setValue(12);
    driver.texts = {"甲", "乙"};
    QTest::mouseClick(e->optionButtons().at(2), Qt::LeftButton);
    QTest::mouseClick(e->optionButtons().at(2), Qt::LeftButton);
    e->answerEntry()->setText("甲");
    e->sortBox()->setCurrentIndex(6);
    EXPECT_EQ(e->options(), QStringList({"甲", "乙"}));
    EXPECT_FALSE(e->answerEntry()->isEnabled());
    e->sortBox()->setCurrentIndex(4);
    EXPECT_EQ(e->answerEntry()->text(), "甲");
    EXPECT_FALSE(e->optionList()->isEnabled());
    e->sortBox()->setCurrentIndex(6);
    const qint64 id = confirm(*e);
    ASSERT_GT(id, 0);
    EXPECT_EQ(storedValues(id),
              QStringList({"35", "选一个", "流程|", "12|250|200", "甲|1", "甲|乙"}));
}

TEST_F(MessageEditorTest, ClearingThePictureStoresNone) {
    const QString picture = writePicture(files, "p.png");
    auto e = editor();
    typeText(e->messageText(), "图");
    driver.picture = picture;
    clickNamed(e.get(), "browse");
    EXPECT_EQ(e->picturePath(), picture);
    clickNamed(e.get(), "clearPicture");
    const qint64 id = confirm(*e);
    EXPECT_EQ(storedValues(id).value(2), "|");
}

TEST_F(MessageEditorTest, CloseTimePickerOpensOnDoubleClickAndMayGoBeyondTheBox) {
    auto e = editor();
    e->closeTimeBox()->setValue(90);
    QLineEdit *edit = e->closeTimeBox()->findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    QTest::mouseDClick(edit, Qt::LeftButton);
    delayedTime *picker = e->findChild<delayedTime *>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->minutesBox()->value(), 1);
    EXPECT_EQ(picker->secondsBox()->value(), 30);
    picker->hoursBox()->setValue(1);
    picker->confirm();
    EXPECT_EQ(e->closeTimeBox()->value(), 3690);
}

TEST_F(MessageEditorTest, AutoInfoNamesTheTitleAndCountsTheMessage) {
    auto e = editor(kinds::MessageInput);
    e->describeEntry()->setText("说明");
    QTest::mouseClick(e->nameInfoButton(), Qt::LeftButton);
    EXPECT_EQ(e->nameEntry()->text(), "任务");
    e->titleEntry()->setText("口令");
    typeText(e->messageText(), "请输入口令");
    QTest::mouseClick(e->nameInfoButton(), Qt::LeftButton);
    EXPECT_EQ(e->nameEntry()->text(), "任务〖口令〗");
    QTest::mouseClick(e->describeInfoButton(), Qt::LeftButton);
    typeText(e->messageText(), "！");
    QTest::mouseClick(e->describeInfoButton(), Qt::LeftButton);
    EXPECT_EQ(e->describeEntry()->text(), "说明〖输入回答〗 消息共6个字符");
}

TEST_F(MessageEditorTest, PreviewShowsTheRunTimeBoxWithTheSettings) {
    const QString picture = writePicture(files, "p.png");
    auto e = editor(kinds::MessageInput);
    const QString inline_ = writePicture(files, "in.png", 10, 10);
    typeFormattedMessage(*e, driver, inline_);
    e->titleEntry()->setText("口令");
    e->answerEntry()->setText("42");
    e->widthBox()->setValue(400);
    driver.picture = picture;
    clickNamed(e.get(), "browse");
    QTest::mouseClick(e->previewButton(), Qt::LeftButton);
    messageBox *box = e->previewBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->windowTitle(), "口令");
    EXPECT_EQ(box->width(), 400);
    EXPECT_NE(box->findChild<QLabel *>("ctrl_picture"), nullptr);
    auto *shown = box->findChild<QTextEdit *>("ctrl_message");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->toPlainText().remove(QChar::ObjectReplacementCharacter), "注意红色大字官网");
    // One try: the first wrong answer closes the box.
    auto *entry = box->findChild<QLineEdit *>("ctrl_answer");
    ASSERT_NE(entry, nullptr);
    typeText(entry, "41");
    clickNamed(box, "ok");
    ASSERT_NE(box->errorBox(), nullptr);
    EXPECT_EQ(box->errorBox()->text(), "回答错误，抱歉，你已经没有机会了！");
    QTest::mouseClick(box->errorBox()->button(QMessageBox::Ok), Qt::LeftButton);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->messageResult(), "cancel");
    EXPECT_FALSE(e->isOK());
}

TEST_F(MessageEditorTest, ClosingTheEditorTakesItsPreviewAlong) {
    auto e = editor();
    typeText(e->messageText(), "看看");
    QTest::mouseClick(e->previewButton(), Qt::LeftButton);
    QPointer<messageBox> box = e->previewBox();
    ASSERT_FALSE(box.isNull());
    e.reset();
    EXPECT_TRUE(box.isNull());
}

} // namespace
