#include "core/taskstore.h"
#include "fakes/fakedrives.h"
#include "fakes/manualdeferrer.h"
#include "kinds/frame/kindeditors.h"
#include "kinds/recyclebin/recyclebineditor.h"
#include "kindtestsupport.h"
#include "support/temphome.h"
#include "widgets/imageload.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>

#include <QTest>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using questionbox::Answer;

QString plain(QString text) {
    return text.remove(QStringLiteral("@1")).remove(QStringLiteral("@2"));
}

DriveRecord drive(const QString &id, const QString &media, qint64 size, qint64 free,
                  const QString &name = QStringLiteral("本地磁盘")) {
    return {
        QStringLiteral("本地固定磁盘"), id,  QStringLiteral("NTFS"), QString::number(free), media,
        QString::number(size),          name};
}

class RecycleBinEditor : public HomeTest {
protected:
    RecycleBinEditor() {
        constexpr qint64 GB = 1073741824;
        drives.drives = {drive("C:", "12", 100 * GB, 25 * GB, "系统"),
                         drive("E:", "5", 700000000, 0, "光盘"),
                         drive("D:", "12", 2 * GB, 2 * GB, "数据")};
        drives.binSizes = {{"C:", 1536}};
        services.drives = &drives;
    }
    // Measurements of closed windows go on; none may outlive the fakes.
    ~RecycleBinEditor() override { setupRecycleBin::joinWorkers(); }

    void open(qint64 id, const std::function<void(setupRecycleBin &)> &steps) {
        basic = basicValues(43, 2e9);
        std::unique_ptr<KindEditorFrame> editor =
            makeKindEditor(KindEditorContext{nullptr, id, basic, 8, services});
        auto *bins = dynamic_cast<setupRecycleBin *>(editor.get());
        ASSERT_TRUE(bins) << "kind 43 has no recycle bin editor";
        driveModal(*bins, [&] { steps(*bins); });
    }
    static QStringList rowTexts(const QTreeWidgetItem *item) {
        QStringList out;
        for (int c = 0; c < item->columnCount(); ++c)
            out.append(item->text(c));
        return out;
    }
    static QStringList taskDrives(setupRecycleBin &e) {
        QStringList out;
        for (const PickerRow &r : e.picker().taskRows())
            out.append(r.key);
        return out;
    }
    static void select(setupRecycleBin &e, int row) {
        QTreeWidget *t = e.picker().systemTable();
        t->clearSelection();
        t->topLevelItem(row)->setSelected(true);
    }
    static void cancel(setupRecycleBin &e, ScriptedQuestions &q) {
        q.answer(Answer::Yes);
        e.cancelButton()->click();
    }

    ManualDeferrer deferrer;
    FakeDrives drives;
    Services services;
    TaskValues basic;
    ScriptedQuestions questions;
};

TEST(DiskSizeText, FirstUnitNotLargerThanTheSize) {
    const std::pair<qint64, const char *> cases[] = {{0, "0 B"},
                                                     {1, "1.00 B"},
                                                     {1023, "1023.00 B"},
                                                     {1024, "1.00 KB"},
                                                     {1536, "1.50 KB"},
                                                     {1048576, "1.00 MB"},
                                                     {1073741823, "1024.00 MB"},
                                                     {107374182400, "100.00 GB"}};
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(diskSizeText(bytes), text) << bytes;
}

TEST_F(RecycleBinEditor, ListsFixedDisksWithUsageAndBinSizesFromTheWorkers) {
    open(0, [&](setupRecycleBin &e) {
        QTreeWidget *t = e.picker().systemTable();
        ASSERT_EQ(t->topLevelItemCount(), 2) << "the optical drive is not listed";
        EXPECT_EQ(rowTexts(t->topLevelItem(0)), QStringList({"系统 (C:)", "C:", "NTFS", "100.00 GB",
                                                             "75.00 GB", "75.00%", "..."}));
        EXPECT_EQ(rowTexts(t->topLevelItem(1)).mid(3, 3), QStringList({"2.00 GB", "0 B", "0.00%"}));
        EXPECT_EQ(plain(e.statusLine()->toPlainText()).left(11), "系统中共有2个驱动器，");
        // The whole note is in view, none of it under the buttons.
        QTextEdit *status = e.statusLine();
        EXPECT_LE(status->document()->size().height(), status->viewport()->height());
        EXPECT_GE(status->geometry().top(), e.okButton()->parentWidget()->geometry().bottom());
        e.joinWorkers();
        EXPECT_EQ(t->topLevelItem(0)->text(6), "...") << "written by the GUI timer only";
        deferrer.advance(1000);
        EXPECT_EQ(t->topLevelItem(0)->text(6), "1.50 KB");
        EXPECT_EQ(t->topLevelItem(1)->text(6), "-");
        EXPECT_EQ(e.filledRows(), 2);
        EXPECT_EQ(deferrer.pending(), 0) << "polling stops once every row is filled";
        cancel(e, questions);
    });
}

TEST_F(RecycleBinEditor, AddsWithoutRepeatsAndSummarises) {
    qint64 created = 0;
    open(0, [&](setupRecycleBin &e) {
        e.nameInfoButton()->click();
        EXPECT_EQ(plain(e.statusLine()->toPlainText()), "请先添加要操作的驱动器！");
        select(e, 1);
        e.picker().addSelected();
        EXPECT_EQ(plain(e.statusLine()->toPlainText()), "已添加1个驱动器！");
        e.picker().addSelected();
        EXPECT_EQ(plain(e.statusLine()->toPlainText()), "已添加0个驱动器！");
        e.nameEntry()->clear();
        e.nameInfoButton()->click();
        EXPECT_EQ(e.nameEntry()->text(), "〖D:〗");
        e.picker().addAll();
        EXPECT_EQ(taskDrives(e), QStringList({"D:", "C:"}));
        e.nameInfoButton()->click();
        e.describeEntry()->clear();
        e.describeInfoButton()->click();
        EXPECT_EQ(e.nameEntry()->text(), "〖所有驱动器〗");
        EXPECT_EQ(e.describeEntry()->text(), "〖D:、C:〗");
        QTreeWidget *task = e.picker().taskTable();
        task->setCurrentItem(task->topLevelItem(0));
        questions.answer(Answer::No);
        e.deleteDrive();
        questions.answer(Answer::Yes);
        e.deleteDrive();
        EXPECT_EQ(taskDrives(e), QStringList({"C:"}));
        e.okButton()->click();
        created = e.createdId();
    });
    const std::optional<TaskRow> row = readTask(created);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->object, "C:");
    ASSERT_EQ(questions.asked().size(), 2);
    EXPECT_EQ(questions.asked()[1].title, "删除驱动器");
    EXPECT_EQ(questions.asked()[1].text, "确定要删除任务中的“D:”驱动器吗？");
}

TEST_F(RecycleBinEditor, ADoubleClickAddsTheDriveOnceAndSaysSo) {
    open(0, [&](setupRecycleBin &e) {
        QTreeWidget *t = e.picker().systemTable();
        select(e, 1);
        const QPoint cell(10, t->visualItemRect(t->topLevelItem(1)).center().y());
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, cell);
        EXPECT_EQ(taskDrives(e), QStringList({"D:"}));
        EXPECT_EQ(plain(e.statusLine()->toPlainText()), "已添加1个驱动器！");
        EXPECT_TRUE(canBeEnlarged(e)) << "its seven columns need the room";
        // 全加 has the add-all picture, not the one of 添加.
        const auto picture = [](const QString &file) {
            return QIcon(loadImage(file, 16, 16)).pixmap(16).toImage();
        };
        ASSERT_FALSE(picture("add_all.png").isNull());
        for (const QPushButton *b : e.picker().toolbar()->findChildren<QPushButton *>()) {
            if (b->text() == "全加") {
                EXPECT_EQ(b->icon().pixmap(16).toImage(), picture("add_all.png"));
            }
        }
        cancel(e, questions);
    });
}

// Drives whose bin measurement waits until the test lets it go.
class HeldDrives : public FakeDrives {
public:
    qint64 recycleBinSize(const QString &deviceId) override {
        std::unique_lock lock(mutex);
        ++started;
        changed.notify_all();
        changed.wait(lock, [this] { return released; });
        ++finished;
        return FakeDrives::recycleBinSize(deviceId);
    }
    void release() {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
    std::mutex mutex;
    std::condition_variable changed;
    int started = 0;
    int finished = 0;
    bool released = false;
};

TEST_F(RecycleBinEditor, ClosingDoesNotWaitForAMeasurement) {
    HeldDrives held;
    held.drives = drives.drives;
    services.drives = &held;
    // Only a window that waits would still be open when this lets the workers go.
    std::thread guard([&] {
        std::unique_lock lock(held.mutex);
        if (!held.changed.wait_for(lock, std::chrono::seconds(60), [&] { return held.released; }))
            held.released = true;
        held.changed.notify_all();
    });
    open(0, [&](setupRecycleBin &e) { cancel(e, questions); });
    {
        std::lock_guard lock(held.mutex);
        EXPECT_EQ(held.finished, 0) << "the window waited for the measurements";
    }
    held.release();
    guard.join();
    setupRecycleBin::joinWorkers();
    EXPECT_EQ(held.finished, 2);
}

TEST_F(RecycleBinEditor, OkNeedsADriveAndAName) {
    open(0, [&](setupRecycleBin &e) {
        questions.answer(Answer::Ok);
        e.okButton()->click();
        EXPECT_TRUE(e.isVisible());
        e.picker().addAll();
        e.nameEntry()->clear();
        e.okButton()->click();
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(plain(e.statusLine()->toPlainText()), "任务名称不能为空！");
        cancel(e, questions);
    });
    ASSERT_GE(questions.asked().size(), 1);
    EXPECT_EQ(questions.asked()[0].title, "选择驱动器");
    EXPECT_EQ(questions.asked()[0].text, "请先添加驱动器！");
}

TEST_F(RecycleBinEditor, TestAsksFirstThenEmptiesAndShowsFailures) {
    const qint64 id = [] {
        qint64 out = 0;
        createTask(makeTaskValues(basicValues(43, 2e9), {"", "", "", "", "C:||D:|"}), &out);
        return out;
    }();
    open(0, [&](setupRecycleBin &e) {
        questions.answer(Answer::Yes);
        e.testButton()->click();
        EXPECT_EQ(plain(e.statusLine()->toPlainText()), "请先添加要测试的驱动器！");
        cancel(e, questions);
    });
    EXPECT_TRUE(drives.calls().isEmpty());
    open(id, [&](setupRecycleBin &e) {
        EXPECT_EQ(taskDrives(e), QStringList({"C:", "D:"}));
        questions.answer(Answer::No);
        e.testButton()->click();
        EXPECT_TRUE(drives.calls().isEmpty());
        questions.answer(Answer::Yes);
        questions.answer(Answer::Ok);
        e.testButton()->click();
        EXPECT_EQ(drives.calls(), QStringList({"emptyRecycleBin C:", "emptyRecycleBin D:"}));
        drives.driveErrors["D:"] = QStringLiteral("【清空回收站】驱动器“D:”未挂载");
        questions.answer(Answer::Yes);
        e.testButton()->click();
        EXPECT_EQ(e.statusLine()->toPlainText(), "【清空回收站】驱动器“D:”未挂载");
        cancel(e, questions);
    });
    QStringList titles;
    for (const questionbox::Asked &a : questions.asked())
        titles.append(a.title);
    EXPECT_EQ(titles, QStringList({"清空收回站", "放弃创建任务", "清空收回站", "清空收回站",
                                   "清空回收站测试", "清空收回站", "放弃修改任务"}));
}

} // namespace
