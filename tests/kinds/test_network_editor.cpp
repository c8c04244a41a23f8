#include "core/catalogue.h"
#include "core/taskstore.h"
#include "fakes/fakenetwork.h"
#include "kinds/network/networkeditor.h"
#include "kindtestsupport.h"
#include "support/temphome.h"
#include "support/waitfor.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using questionbox::Answer;

QString plain(QString text) {
    return text.remove(QStringLiteral("@1")).remove(QStringLiteral("@2"));
}

class NetworkEditor : public HomeTest {
protected:
    NetworkEditor() {
        net.add({{"以太网", true, true},
                 QStringLiteral("192.168.1.5"),
                 AdapterOther{"00-1A-2B-3C-4D-5E", false, "Realtek"}});
        net.add({{"WLAN", true, false},
                 QStringLiteral(""),
                 AdapterOther{"9C-B6-D0-12-34-56", true, "Intel Wireless"}});
        // Missing from ipconfig.
        net.add({{"本地连接 2", false, false}, QStringLiteral(""), std::nullopt});
        services.network = &net;
    }

    void open(int kind, qint64 id, const std::function<void(setupNetword &)> &steps,
              const QString &name = QStringLiteral("禁用网卡〖以太网〗")) {
        basic = basicValues(kind, 2e9, name, name);
        setupNetword editor({nullptr, id, basic, 8, services});
        driveModal(editor, [&] { steps(editor); });
    }
    static QStringList taskNames(setupNetword &e) {
        QStringList out;
        for (const PickerRow &r : e.picker().taskRows())
            out.append(r.cells.value(0));
        return out;
    }
    static void focusSystem(setupNetword &e, int row) {
        QTreeWidget *t = e.picker().systemTable();
        t->clearSelection();
        t->topLevelItem(row)->setSelected(true);
        t->setCurrentItem(t->topLevelItem(row));
    }
    static void cancel(setupNetword &e, ScriptedQuestions &q) {
        q.answer(Answer::Yes);
        e.cancelButton()->click();
    }

    FakeNetwork net;
    Services services;
    TaskValues basic;
    ScriptedQuestions questions;
    ManualDeferrer timers;
};

} // namespace

// The lists fill once the window is on screen; addresses that widen it keep it there.
TEST_F(NetworkEditor, LongAddressesWidenTheWindowOnTheScreen) {
    for (const char *name : {"enx00e04c680123", "enx00e04c680124"})
        net.add({{name, true, true},
                 QStringLiteral("2001:db8:85a3:1234:5678:8a2e:370:7334"),
                 AdapterOther{"00:e0:4c:68:01:23", false, "USB Ethernet"}});
    open(kinds::NetworkOff, 0, [&](setupNetword &e) {
        QApplication::processEvents();
        QTreeWidget *t = e.picker().systemTable();
        EXPECT_GE(t->header()->sectionSize(1), t->fontMetrics().horizontalAdvance("2001:db8:85a3"));
        const QRect area = e.screen()->availableGeometry();
        const QRect frame = e.frameGeometry();
        EXPECT_GE(frame.left(), area.left());
        if (frame.width() <= area.width())
            EXPECT_LE(frame.right(), area.right());
        else
            EXPECT_EQ(frame.left(), area.left());
        cancel(e, questions);
    });
}

TEST_F(NetworkEditor, TableShowsDetailsIconsAndRowTags) {
    open(kinds::NetworkOff, 0, [&](setupNetword &e) {
        EXPECT_EQ(plain(e.statusLine()->toPlainText()),
                  "系统中共有3个网络连接，请选择要禁用或启用的网络连接。");
        QTreeWidget *t = e.picker().systemTable();
        ASSERT_EQ(t->topLevelItemCount(), 3);
        struct Row {
            QStringList cells;
            QString icon, tag;
        } rows[] = {
            {{"以太网", "192.168.1.5", "00-1A-2B-3C-4D-5E", "连接", "启用", "Realtek"},
             "link.png",
             ""},
            {{"WLAN", "", "9C-B6-D0-12-34-56", "断开", "启用", "Intel Wireless"},
             "wifi.png",
             "NotCont"},
            {{"本地连接 2", "", "", "断开", "禁用", ""}, "unknow.png", "Disabled"},
        };
        for (int i = 0; i < 3; ++i) {
            QTreeWidgetItem *item = t->topLevelItem(i);
            EXPECT_EQ(e.picker().systemRow(item).cells, rows[i].cells) << i;
            EXPECT_EQ(item->data(0, Qt::UserRole + 2).toString(), rows[i].icon) << i;
            EXPECT_EQ(item->data(0, Qt::UserRole + 1).toString(), rows[i].tag) << i;
        }
        EXPECT_EQ(t->topLevelItem(1)->background(0).color(), QColor("#5555FF"));
        EXPECT_EQ(t->topLevelItem(2)->background(0).color(), QColor("#FF8888"));
        EXPECT_TRUE(t->isColumnHidden(5));
        cancel(e, questions);
    });
}

TEST_F(NetworkEditor, FilteredAddsAddOnlyTheirRowsAndNeverTwice) {
    struct Case {
        const char *icon;
        QStringList added;
    } cases[] = {
        {"add_all.png", {"以太网", "WLAN", "本地连接 2"}},
        {"add_connect.png", {"以太网"}},
        {"add_break.png", {"WLAN", "本地连接 2"}},
        {"add_ena.png", {"以太网", "WLAN"}},
        {"add_disa.png", {"本地连接 2"}},
    };
    for (const Case &c : cases) {
        open(kinds::NetworkOff, 0, [&](setupNetword &e) {
            e.tool(c.icon)->click();
            e.tool(c.icon)->click();
            EXPECT_EQ(taskNames(e), c.added) << c.icon;
            cancel(e, questions);
        });
    }
}

TEST_F(NetworkEditor, SwitchingTheActionRenamesAndStoresTheKind) {
    qint64 written = 0;
    open(kinds::NetworkOff, 0, [&](setupNetword &e) {
        EXPECT_EQ(e.windowTitle(), "创建任务——网络连接设置窗口");
        EXPECT_TRUE(canBeEnlarged(e));
        focusSystem(e, 0);
        e.tool("add.png")->click();
        focusSystem(e, 1);
        e.tool("add.png")->click();
        e.enableRadio()->click();
        EXPECT_EQ(e.windowTitle(), "创建任务——网络连接设置窗口") << "one window for both actions";
        EXPECT_EQ(e.nameEntry()->text(), "启用网卡〖以太网〗");
        EXPECT_EQ(e.testButton()->text(), "  启用网络连接");
        e.nameInfoButton()->click();
        EXPECT_EQ(e.nameEntry()->text(), "启用网卡〖2个网络连接〗");
        e.describeInfoButton()->click();
        EXPECT_EQ(e.describeEntry()->text(), "启用网卡〖以太网、WLAN〗");
        e.okButton()->click();
        written = e.createdId();
    });
    const auto row = readTask(written);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->type, kinds::NetworkOn);
    EXPECT_EQ(row->object, "以太网|WLAN");
    EXPECT_EQ(row->command, "");

    // Read back, the names are listed again and the action follows the kind.
    open(kinds::NetworkOn, written, [&](setupNetword &e) {
        EXPECT_EQ(taskNames(e), (QStringList{"以太网", "WLAN"}));
        EXPECT_TRUE(e.enableRadio()->isChecked());
        cancel(e, questions);
    });
}

TEST_F(NetworkEditor, SwitchingOneAdapterNow) {
    open(kinds::NetworkOff, 0, [&](setupNetword &e) {
        e.tool("enable.png")->click();
        EXPECT_EQ(plain(e.statusLine()->toPlainText()), "请先选择要启用的网络连接！");
        focusSystem(e, 0);
        e.tool("enable.png")->click();
        EXPECT_EQ(plain(e.statusLine()->toPlainText()), "网络连接“以太网”已经为启用状态！");
        EXPECT_TRUE(net.calls().isEmpty());
        // Disabling asks first; no runs nothing.
        questions.answer(Answer::No);
        e.tool("disable.png")->click();
        EXPECT_EQ(questions.asked().last().title, "禁用网络连接");
        EXPECT_TRUE(net.calls().isEmpty());
        questions.answer(Answer::Yes);
        e.tool("disable.png")->click();
        // The switch runs beside the window.
        ASSERT_TRUE(waitFor([&] {
            return plain(e.statusLine()->toPlainText()) ==
                   "“以太网”已禁用，稍等片刻后会自动刷新网络连接信息！";
        }));
        EXPECT_EQ(net.calls(), QStringList{"off 以太网"});
        timers.advance(500);
        EXPECT_EQ(e.picker().systemRow(e.picker().systemTable()->topLevelItem(0)).cells.value(4),
                  "禁用");
        cancel(e, questions);
    });
}

TEST_F(NetworkEditor, TestSwitchesTheTaskListAndEmptyListsAreRefused) {
    open(kinds::NetworkOn, 0, [&](setupNetword &e) {
        e.testButton()->click();
        EXPECT_EQ(plain(e.statusLine()->toPlainText()), "请先添加要测试的网络连接！");
        // The enabling action renamed the task; an empty list changes nothing.
        EXPECT_EQ(e.nameEntry()->text(), "启用网卡〖以太网〗");
        e.nameInfoButton()->click();
        EXPECT_EQ(e.nameEntry()->text(), "启用网卡〖以太网〗");
        e.tool("add_disa.png")->click();
        e.testButton()->click();
        EXPECT_FALSE(e.testButton()->isEnabled());
        ASSERT_TRUE(waitFor([&] { return e.testButton()->isEnabled(); }));
        EXPECT_EQ(net.calls(), QStringList{"on 本地连接 2"});
        EXPECT_EQ(plain(e.statusLine()->toPlainText()),
                  "命令已发出，稍后网络连接列表会自动刷新，可查看测试是否成功！");
        questions.answer(Answer::Yes);
        e.tool("clean.png")->click();
        EXPECT_TRUE(taskNames(e).isEmpty());
        questions.answer(Answer::Ok);
        e.okButton()->click();
        EXPECT_EQ(questions.asked().last().title, "选择网络连接");
        EXPECT_EQ(questions.asked().last().text, "请先添加网络连接！");
        cancel(e, questions);
    });
}

TEST_F(NetworkEditor, DeletingAsksWithTheNameAndTheTipDescribesTheRow) {
    open(kinds::NetworkOff, 0, [&](setupNetword &e) {
        e.tool("add_all.png")->click();
        QTreeWidget *task = e.picker().taskTable();
        task->clearSelection();
        e.tool("delete.png")->click();
        EXPECT_EQ(taskNames(e).size(), 3);
        task->setCurrentItem(task->topLevelItem(1));
        questions.answer(Answer::No);
        e.tool("delete.png")->click();
        EXPECT_EQ(questions.asked().last().title, "删除网络连接");
        EXPECT_EQ(questions.asked().last().text, "确定要删除任务中的“WLAN”网络连接吗？");
        EXPECT_EQ(taskNames(e).size(), 3);
        questions.answer(Answer::Yes);
        e.tool("delete.png")->click();
        EXPECT_EQ(taskNames(e), (QStringList{"以太网", "本地连接 2"}));

        const PickerRow disabled = e.picker().systemRow(e.picker().systemTable()->topLevelItem(2));
        EXPECT_EQ(plain(e.itemTip(disabled)),
                  "网络链接名称：本地连接 2\n描述： \nIP地址： \nMAC地址： \n连接状态：未连接\n"
                  "状态：已禁用");
        const PickerRow wired = e.picker().systemRow(e.picker().systemTable()->topLevelItem(0));
        EXPECT_EQ(plain(e.itemTip(wired)),
                  "网络链接名称：以太网\n描述：Realtek \nIP地址：192.168.1.5 \n"
                  "MAC地址：00-1A-2B-3C-4D-5E \n连接状态：已连接\n状态：已启用");
        cancel(e, questions);
    });
}
