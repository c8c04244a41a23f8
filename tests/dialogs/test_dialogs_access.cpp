// Every window besides the main window and the editors, read through Qt's accessibility
// interfaces: each operable control has a name of its own.

#include "core/database.h"
#include "core/messagerequest.h"
#include "core/taskstore.h"
#include "dialogs/aboutwindow.h"
#include "dialogs/logmanager.h"
#include "dialogs/setupdialog.h"
#include "dialogs/tasktree.h"
#include "dialogs/tasktype.h"
#include "fakes/manualdeferrer.h"
#include "kinds/keys/keychooser.h"
#include "kinds/message/messagebox.h"
#include "support/accesscheck.h"
#include "support/temphome.h"
#include "widgets/calendar.h"
#include "widgets/delaypicker.h"
#include "widgets/edittimer.h"

#include <QRadioButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct WindowCase {
    const char *name;
    std::function<std::unique_ptr<QWidget>()> open;
};

void PrintTo(const WindowCase &c, std::ostream *os) {
    *os << c.name;
}

qint64 addTask(const QString &name, qint64 parent, int kind, const QString &result = QString()) {
    const TaskValues v = {name,
                          parent,
                          kind,
                          QStringLiteral("说明"),
                          parent == 0 ? 1767225600.0 : 0.0,
                          0,
                          1,
                          60,
                          result,
                          QString(),
                          QString(),
                          1,
                          "c",
                          "",
                          "",
                          "",
                          ""};
    qint64 id = 0;
    EXPECT_TRUE(createTask(v, &id));
    return id;
}

MessageRequest message(int sort, const QString &options = QString()) {
    MessageRequest r;
    r.title = QStringLiteral("标题");
    r.message = QStringLiteral("今天下午开会");
    r.sort = sort;
    r.options = options;
    return r;
}

std::unique_ptr<QWidget> messageWindow(int sort, const QString &options = QString()) {
    return std::make_unique<messageBox>(nullptr, message(sort, options));
}

const WindowCase kWindows[] = {
    {"settings", [] { return std::make_unique<SetupDialog>(nullptr, SetupLinks{}); }},
    {"log manager", [] { return std::make_unique<logManager>(nullptr); }},
    {"task tree overview",
     [] {
         const qint64 main = addTask(QStringLiteral("提醒"), 0, 29);
         addTask(QStringLiteral("确定后"), main, 13, QStringLiteral("ok"));
         return std::make_unique<showTaskTree>(nullptr, main);
     }},
    {"kind overview, icons",
     [] {
         auto w = std::make_unique<showTaskType>(nullptr);
         w->viewButton(0)->click();
         return w;
     }},
    {"kind overview, notes",
     [] {
         auto w = std::make_unique<showTaskType>(nullptr);
         w->viewButton(1)->click();
         return w;
     }},
    {"about", [] { return std::make_unique<aboutWindow>(nullptr); }},
    {"welcome", [] { return std::make_unique<readmeWindow>(nullptr); }},
    {"key chooser", [] { return std::make_unique<setKeys>(nullptr, "ctrl+alt+delete"); }},
    {"key chooser for the hotkey",
     [] { return std::make_unique<setKeys>(nullptr, "ctrl+alt+d", 1); }},
    {"date and time popup", [] { return std::make_unique<EditTimer>(nullptr, 300, 200); }},
    {"calendar", [] { return std::make_unique<Calendar>(); }},
    {"delay picker",
     [] {
         return std::make_unique<delayedTime>(
             nullptr, [](qint64) {}, 300, 200, 90);
     }},
    {"message, ok", [] { return messageWindow(0); }},
    {"message, ok and cancel", [] { return messageWindow(1); }},
    {"message, yes, no and cancel", [] { return messageWindow(2); }},
    {"message, yes and no", [] { return messageWindow(3); }},
    {"message, typed answer", [] { return messageWindow(4); }},
    {"message, chosen answer", [] { return messageWindow(5, QStringLiteral("红|绿|蓝")); }},
    {"message, chosen branch", [] { return messageWindow(6, QStringLiteral("甲|乙|丙")); }},
};

class WindowAccess : public ::testing::TestWithParam<WindowCase> {
protected:
    TempHome home;
    ManualDeferrer timers;
};

TEST_P(WindowAccess, EveryControlHasItsOwnName) {
    std::unique_ptr<QWidget> window = GetParam().open();
    ASSERT_NE(window, nullptr);
    window->setVisible(true);
    const QStringList faults = accessibilityFaults(window.get());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    window->setVisible(false);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowAccess, ::testing::ValuesIn(kWindows));

} // namespace
