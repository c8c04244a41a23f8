// The main window's overview, kind overview, welcome and about buttons with the real windows.
#include "apptest.h"
#include "core/programfolder.h"
#include "dialogs/aboutwindow.h"
#include "dialogs/tasktree.h"
#include "dialogs/tasktype.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Every modal window that opens while it lives is recorded by its title and handled (the
// windows wait in their opener, so one that opens is seen before the opener returns): by
// default just closed.
class ModalProbe {
public:
    explicit ModalProbe(std::function<void(QWidget *)> handle = [](QWidget *w) { w->close(); })
        : m_handle(std::move(handle)) {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                titles << w->windowTitle();
                m_handle(w);
            }
        });
        m_timer.start();
    }
    QStringList titles;

private:
    std::function<void(QWidget *)> m_handle;
    QTimer m_timer;
};

class OverviewsTest : public MainWindowTest {
protected:
    OverviewsTest() {
        openers.taskTree = openTaskTree;
        openers.kindOverview = openTaskType;
        openers.welcome = readme;
        openers.about = about;
    }
    static void writeReadme() {
        QFile f(programfolder::programFile(QStringLiteral("readme.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("欢迎");
    }
};

TEST_F(OverviewsTest, TheButtonsOpenTheirWindows) {
    writeReadme();
    setSetting(setup::Welcome, 0);
    const qint64 main = add({.name = "主"});
    const qint64 sub = add({.name = "子", .parent = main, .afterTime = 10});
    open();
    focus(sub);
    const struct {
        const char *button;
        QString title;
    } cases[] = {{"tree", "任务流程一览图"},
                 {"help", "任务类型帮助信息"},
                 {"welcome", "“《Vellorin...》”说明"},
                 {"about", "关于..."}};
    for (const auto &c : cases) {
        ModalProbe probe;
        window->toolButton(c.button)->click();
        EXPECT_EQ(probe.titles, QStringList{c.title}) << c.button;
    }
}

TEST_F(OverviewsTest, WithoutTheReadmeNoWelcomeWindowAtStartOrFromTheButton) {
    open();
    ModalProbe probe;
    window->start();
    window->toolButton("welcome")->click();
    EXPECT_TRUE(probe.titles.isEmpty()) << probe.titles.join(',').toStdString();
}

TEST_F(OverviewsTest, TickedAndClosedTheWelcomeWindowStaysAwayAtTheNextStart) {
    writeReadme();
    {
        open();
        ModalProbe probe([](QWidget *w) {
            w->findChild<QCheckBox *>()->click();
            w->close();
        });
        window->start();
        EXPECT_EQ(probe.titles, QStringList{"“《Vellorin...》”说明"});
    }
    EXPECT_EQ(getDatabSetup(setup::Welcome), "0");
    window.reset();
    open();
    ModalProbe probe;
    window->start();
    EXPECT_TRUE(probe.titles.isEmpty());
}

} // namespace
