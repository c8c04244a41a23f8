#include "kinds/message/messagebox.h"

#include "kindtestsupport.h"
#include "messagetestsupport.h"
#include "support/temphome.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

MessageRequest request(int sort, const QString &title = QStringLiteral("标题")) {
    MessageRequest r;
    r.title = title;
    r.message = QStringLiteral("<font color=red>注意</font>今天下午开会");
    r.sort = sort;
    return r;
}

class MessageBoxTest : public HomeTest {
protected:
    ManualDeferrer timers;

    std::unique_ptr<messageBox> show(const MessageRequest &r) {
        auto box = std::make_unique<messageBox>(nullptr, r);
        box->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        return box;
    }
    static QPushButton *button(const messageBox &box, const char *name) {
        return box.findChild<QPushButton *>(QLatin1String(name));
    }
    static void click(const messageBox &box, const char *name) {
        QPushButton *b = button(box, name);
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The error box that a wrong answer opened; acknowledged by the caller.
    static QMessageBox *errorBox(const messageBox &box) { return box.errorBox(); }
    static void typeAnswer(const messageBox &box, const QString &text) {
        auto *entry = box.findChild<QLineEdit *>(QStringLiteral("ctrl_answer"));
        ASSERT_NE(entry, nullptr);
        entry->clear();
        QTest::keyClicks(entry, text);
    }
    static void acknowledge(QMessageBox *error) {
        ASSERT_NE(error, nullptr);
        QTest::mouseClick(error->button(QMessageBox::Ok), Qt::LeftButton);
    }
};

struct ControlsCase {
    int sort;
    QStringList buttons; // object names of the button row, left to right
    QStringList captions;
    bool entry;
    bool options;
    bool choose;
};

void PrintTo(const ControlsCase &c, std::ostream *os) {
    *os << "sort " << c.sort;
}

class MessageBoxControls : public MessageBoxTest,
                           public ::testing::WithParamInterface<ControlsCase> {};

TEST_P(MessageBoxControls, ShowTheControlsOfTheSort) {
    const ControlsCase &c = GetParam();
    auto box = show(request(c.sort));
    QStringList names;
    QStringList captions;
    for (QPushButton *b : box->findChildren<QPushButton *>()) {
        if (b->objectName() == QLatin1String("ctrl_choose"))
            continue;
        names.append(b->objectName());
        captions.append(b->text());
        EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
    }
    EXPECT_EQ(names, c.buttons);
    EXPECT_EQ(captions, c.captions);
    EXPECT_EQ(box->findChild<QLineEdit *>(QStringLiteral("ctrl_answer")) != nullptr, c.entry);
    auto *options = box->findChild<QComboBox *>(QStringLiteral("ctrl_options"));
    EXPECT_EQ(options != nullptr, c.options);
    if (options) {
        EXPECT_FALSE(options->isEditable());
        EXPECT_EQ(options->currentIndex(), -1);
    }
    EXPECT_EQ(button(*box, "ctrl_choose") != nullptr, c.choose);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("标题"));
    EXPECT_TRUE(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(box->windowType(), Qt::Tool);
    EXPECT_FALSE(box->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(box->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(box->findChild<QTextEdit *>(QStringLiteral("ctrl_message"))->toPlainText(),
              QStringLiteral("注意今天下午开会"));
    EXPECT_TRUE(box->findChild<QTextEdit *>(QStringLiteral("ctrl_message"))->isReadOnly());
}

const QString OK = QStringLiteral(" 确定");
const QString YES = QStringLiteral(" 是");
const QString NO = QStringLiteral(" 否");
const QString CANCEL = QStringLiteral(" 取消");

INSTANTIATE_TEST_SUITE_P(
    Sorts, MessageBoxControls,
    ::testing::Values(ControlsCase{0, {"ok"}, {OK}, false, false, false},
                      ControlsCase{1, {"ok", "cancel"}, {OK, CANCEL}, false, false, false},
                      ControlsCase{
                          2, {"yes", "not", "cancel"}, {YES, NO, CANCEL}, false, false, false},
                      ControlsCase{3, {"yes", "not"}, {YES, NO}, false, false, false},
                      ControlsCase{4, {"ok", "cancel"}, {OK, CANCEL}, true, false, false},
                      ControlsCase{5, {"ok", "cancel"}, {OK, CANCEL}, false, true, false},
                      ControlsCase{6, {}, {}, false, true, true}));

struct AnswerCase {
    int sort;
    const char *button; // nullptr: the window's close button
    QString result;
};

void PrintTo(const AnswerCase &c, std::ostream *os) {
    *os << "sort " << c.sort << " " << (c.button ? c.button : "close");
}

class MessageBoxAnswers : public MessageBoxTest,
                          public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(MessageBoxAnswers, ButtonGivesItsValueAndCloses) {
    const AnswerCase &c = GetParam();
    auto box = show(request(c.sort));
    int finished = 0;
    QObject::connect(box.get(), &QDialog::finished, [&] { ++finished; });
    if (c.button)
        click(*box, c.button);
    else
        box->close();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->messageResult(), c.result);
    EXPECT_TRUE(box->errInfo().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MessageBoxAnswers,
    ::testing::Values(AnswerCase{0, "ok", "ok"}, AnswerCase{0, nullptr, "cancel"},
                      AnswerCase{1, "ok", "ok"}, AnswerCase{1, "cancel", "cancel"},
                      AnswerCase{2, "yes", "yes"}, AnswerCase{2, "not", "not"},
                      AnswerCase{2, "cancel", "cancel"}, AnswerCase{3, "yes", "yes"},
                      AnswerCase{3, "not", "not"}, AnswerCase{3, nullptr, "cancel"},
                      AnswerCase{4, "cancel", "cancel"}, AnswerCase{5, nullptr, "cancel"},
                      AnswerCase{6, nullptr, "cancel"}));

TEST_F(MessageBoxTest, TypedAnswerCountsDownItsTries) {
    MessageRequest r = request(4);
    r.answer = QStringLiteral("42");
    r.tries = 2;

    // One wrong answer, then the right one.
    auto box = show(r);
    typeAnswer(*box, QStringLiteral("41"));
    click(*box, "ok");
    QMessageBox *error = errorBox(*box);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->windowTitle(), QStringLiteral("回答错误"));
    EXPECT_EQ(error->text(), QStringLiteral("回答错误，还有1次机会！"));
    ASSERT_EQ(error->buttons().size(), 1);
    EXPECT_EQ(error->buttons().at(0)->text(), QStringLiteral("确定"));
    acknowledge(error);
    EXPECT_TRUE(box->isVisible());
    typeAnswer(*box, QStringLiteral("42"));
    click(*box, "ok");
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->messageResult(), QStringLiteral("ok"));

    // Two wrong answers, the second one character off.
    box = show(r);
    typeAnswer(*box, QStringLiteral("0"));
    click(*box, "ok");
    acknowledge(errorBox(*box));
    typeAnswer(*box, QStringLiteral("42 "));
    click(*box, "ok");
    error = errorBox(*box);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text(), QStringLiteral("回答错误，抱歉，你已经没有机会了！"));
    // The box waits until the error has been read.
    EXPECT_TRUE(box->isVisible());
    acknowledge(error);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->messageResult(), QStringLiteral("cancel"));
}

TEST_F(MessageBoxTest, UnlimitedTriesKeepAskingUntilTheTimeOut) {
    MessageRequest r = request(4);
    r.answer = QStringLiteral("42");
    r.tries = -1;
    r.closeTime = 3;
    auto box = show(r);
    for (int i = 0; i < 4; ++i) {
        typeAnswer(*box, QString::number(i));
        click(*box, "ok");
        QMessageBox *error = errorBox(*box);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->text(), QStringLiteral("回答错误，请继续回答！"));
        acknowledge(error);
        ASSERT_TRUE(box->isVisible()) << i;
    }
    timers.advance(3000);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->messageResult(), QStringLiteral("cancel"));
}

TEST_F(MessageBoxTest, ChosenAnswerComparesTheOption) {
    MessageRequest r = request(5);
    r.options = QStringLiteral("红|绿|蓝");
    r.answer = QStringLiteral("绿");
    r.tries = 1;

    auto box = show(r);
    box->findChild<QComboBox *>(QStringLiteral("ctrl_options"))->setCurrentIndex(1);
    click(*box, "ok");
    EXPECT_EQ(errorBox(*box), nullptr);
    EXPECT_EQ(box->messageResult(), QStringLiteral("ok"));

    // Nothing chosen is a wrong answer; the only try is gone.
    box = show(r);
    click(*box, "ok");
    QMessageBox *error = errorBox(*box);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text(), QStringLiteral("回答错误，抱歉，你已经没有机会了！"));
    acknowledge(error);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->messageResult(), QStringLiteral("cancel"));
}

TEST_F(MessageBoxTest, ChosenBranchGivesTheOptionOrNothing) {
    MessageRequest r = request(6);
    r.options = QStringLiteral("甲|乙|丙");

    auto box = show(r);
    auto *options = box->findChild<QComboBox *>(QStringLiteral("ctrl_options"));
    ASSERT_EQ(options->count(), 3);
    EXPECT_EQ(options->itemText(2), QStringLiteral("丙"));
    options->setCurrentIndex(1);
    click(*box, "ctrl_choose");
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->messageResult(), QStringLiteral("乙"));

    box = show(r);
    click(*box, "ctrl_choose");
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->messageResult(), QString());
}

TEST_F(MessageBoxTest, CloseTimeCountsTheTitleDownAndCancels) {
    MessageRequest r = request(0, QStringLiteral("倒计时"));
    r.closeTime = 5;
    auto box = show(r);
    QStringList titles{box->windowTitle()};
    for (int second = 1; second < 5; ++second) {
        timers.advance(1000);
        titles.append(box->windowTitle());
    }
    EXPECT_EQ(titles, QStringList({"倒计时- (剩 5 秒)", "倒计时- (剩 4 秒)", "倒计时- (剩 3 秒)",
                                   "倒计时- (剩 2 秒)", "倒计时- (剩 1 秒)"}));
    EXPECT_TRUE(box->isVisible());
    timers.advance(999);
    EXPECT_TRUE(box->isVisible());
    timers.advance(1);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->messageResult(), QStringLiteral("cancel"));
}

TEST_F(MessageBoxTest, CountdownKeepsPercentSignsOfTheTitle) {
    MessageRequest r = request(0, QStringLiteral("折扣%1"));
    r.closeTime = 3;
    auto box = show(r);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("折扣%1- (剩 3 秒)"));
}

TEST_F(MessageBoxTest, TimeOutWhileTheLastErrorIsReadStillCancels) {
    MessageRequest r = request(4);
    r.answer = QStringLiteral("42");
    r.tries = 1;
    r.closeTime = 2;
    auto box = show(r);
    typeAnswer(*box, QStringLiteral("1"));
    click(*box, "ok");
    QPointer<QMessageBox> error = errorBox(*box);
    ASSERT_FALSE(error.isNull());
    timers.advance(2000);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(error.isNull() || !error->isVisible());
    EXPECT_EQ(box->messageResult(), QStringLiteral("cancel"));
}

TEST_F(MessageBoxTest, SizeHasAFloorAndOtherwiseIsTaken) {
    struct {
        int width, height;
        QSize expected;
    } cases[] = {{100, 100, {200, 150}}, {0, -5, {200, 150}}, {420, 310, {420, 310}}};
    for (const auto &c : cases) {
        MessageRequest r = request(2);
        r.width = c.width;
        r.height = c.height;
        auto box = show(r);
        EXPECT_EQ(box->size(), c.expected) << c.width << "x" << c.height;
        EXPECT_EQ(box->minimumSize(), box->maximumSize()) << "resizable";
    }
}

TEST_F(MessageBoxTest, PictureIsFittedAndAMissingOneIsReported) {
    QImage wide(40, 20, QImage::Format_RGB32);
    wide.fill(Qt::darkGreen);
    const QString path = home.file(QStringLiteral("横图.png"));
    ASSERT_TRUE(wide.save(path));

    MessageRequest r = request(0);
    r.picture = path;
    auto box = show(r);
    auto *picture = box->findChild<QLabel *>(QStringLiteral("ctrl_picture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixmap().size(), QSize(96, 48));
    EXPECT_TRUE(box->errInfo().isEmpty());

    r.picture = home.file(QStringLiteral("没有这张图.png"));
    box = show(r);
    EXPECT_EQ(box->findChild<QLabel *>(QStringLiteral("ctrl_picture")), nullptr);
    EXPECT_EQ(box->errInfo(), QStringLiteral("图片不存在：") + r.picture);
    click(*box, "ok");
    EXPECT_EQ(box->messageResult(), QStringLiteral("ok"));
}

struct MoveCase {
    const char *name;
    QPoint to;
    // Where the box ends, as a function of the screen and the box size.
    QPoint (*expected)(const QRect &screen, const QSize &box);
};

TEST_F(MessageBoxTest, MovesAreCorrectedFromTheSecondSecondOn) {
    const MoveCase cases[] = {
        {"off the left edge",
         {-60, 50},
         [](const QRect &, const QSize &) { return QPoint(0, 50); }},
        {"off the top edge", {30, -20}, [](const QRect &, const QSize &) { return QPoint(30, 0); }},
        {"past the right edge",
         {5000, 40},
         [](const QRect &s, const QSize &b) { return QPoint(s.width() - b.width(), 40); }},
        {"far below the bottom",
         {20, 5000},
         [](const QRect &s, const QSize &b) { return QPoint(20, s.height() - 30 - b.height()); }},
    };
    for (const MoveCase &c : cases) {
        auto box = show(request(1));
        const QRect screen = box->screen()->geometry();
        ASSERT_EQ(screen.topLeft(), QPoint(0, 0));
        const QPoint start = box->pos();
        // The first second is the window manager's.
        box->move(-60, -60);
        QCoreApplication::processEvents();
        EXPECT_LT(box->frameGeometry().left(), 0) << c.name;
        EXPECT_LT(box->frameGeometry().top(), 0) << c.name;
        box->move(start);
        timers.advance(1000);
        box->move(c.to);
        WAIT_FOR(box->pos() == c.expected(screen, box->frameGeometry().size()));
    }
    // Less than 30 pixels below the bottom is left alone.
    auto box = show(request(1));
    timers.advance(1000);
    const int screenHeight = box->screen()->geometry().height();
    const QPoint slightly(10, screenHeight - box->frameGeometry().height() + 29);
    box->move(slightly);
    QCoreApplication::processEvents();
    EXPECT_EQ(box->pos(), slightly);
}

TEST_F(MessageBoxTest, TypedAnswerEntryTakesTheFocus) {
    MessageRequest r = request(4);
    r.answer = QStringLiteral("x");
    auto box = show(r);
    box->activateWindow();
    WAIT_FOR(QApplication::focusWidget() ==
             box->findChild<QLineEdit *>(QStringLiteral("ctrl_answer")));
    // Enter confirms the typed answer.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->messageResult(), QStringLiteral("ok"));
}

} // namespace

namespace {

// Stored values of a megabyte: the box shows their start and keeps the GUI thread for a moment
// only (the time is printed; a megabyte of short runs took minutes before).
TEST_F(MessageBoxTest, AMegabyteOfStoredTextShowsItsStartWithANote) {
    const struct {
        const char *label;
        QString unit;
    } texts[] = {
        {"one line", QStringLiteral("x")},
        {"short runs", QStringLiteral("<b>a</b>")},
        {"lines", QStringLiteral("今天下午开会，请准时到达。\n")},
    };
    for (const auto &t : texts) {
        SCOPED_TRACE(t.label);
        MessageRequest r = request(5);
        r.message = t.unit.repeated((1 << 20) / t.unit.size());
        r.title = QStringLiteral("题").repeated(1 << 20);
        r.options = QStringLiteral("甲").repeated(1 << 20) + QStringLiteral("|乙");
        r.answer = QStringLiteral("甲").repeated(1 << 20);
        r.closeTime = 1;
        QElapsedTimer held;
        held.start();
        auto box = show(r);
        QCoreApplication::processEvents();
        std::printf("%s: the GUI thread was held %lld ms\n", t.label,
                    static_cast<long long>(held.elapsed()));
        const QString shown =
            box->findChild<QTextEdit *>(QStringLiteral("ctrl_message"))->toPlainText();
        EXPECT_LT(shown.size(), 4100);
        const qsizetype noteAt = shown.indexOf(QStringLiteral("……（消息过长，其余 "));
        ASSERT_GT(noteAt, 0) << shown.right(80).toStdString();
        EXPECT_TRUE(shown.endsWith(QStringLiteral(" 个字符未显示）")));
        EXPECT_LT(box->windowTitle().size(), 220);
        // The whole option is still the answer.
        auto *options = box->findChild<QComboBox *>(QStringLiteral("ctrl_options"));
        ASSERT_EQ(options->count(), 2);
        EXPECT_LT(options->itemText(0).size(), 220);
        options->setCurrentIndex(0);
        click(*box, "ok");
        EXPECT_EQ(box->messageResult(), STR_MESSAGE_OK);
    }
}

TEST(MessageShown, ALongMessageIsCutBeforeATagOrACharacterItWouldSplit) {
    const QString tagAtTheEnd =
        QString(3990, QLatin1Char('a')) + QStringLiteral("<font color=red>b</font>");
    EXPECT_EQ(messageBox::shownMessage(tagAtTheEnd),
              QString(3990, QLatin1Char('a')) +
                  QStringLiteral("\n……（消息过长，其余 24 个字符未显示）"));
    const QString pairs = QStringLiteral("😀").repeated(2001);
    const QString cut = messageBox::shownMessage(pairs);
    EXPECT_TRUE(cut.startsWith(QStringLiteral("😀").repeated(2000) + QStringLiteral("\n")));
    EXPECT_EQ(messageBox::shownMessage(QStringLiteral("短消息")), QStringLiteral("短消息"));
}

} // namespace
