// Task files in the main window: the task menu's export and import, and a dropped file.
#include "apptest.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

namespace {

class TaskFilesTest : public MainWindowTest {
protected:
    QTemporaryDir files;
    QList<bool> chooserAsked; // whether each question was for a file to write
    QString chosen;

    void SetUp() override {
        openers.taskFile = [this](QWidget *, bool save) {
            chooserAsked << save;
            return chosen;
        };
    }
    void trigger(const QString &text) {
        for (QAction *a : window->taskMenu()->actions())
            if (a->text() == text)
                return a->trigger();
        ADD_FAILURE() << "no entry " << text.toStdString();
    }
    QString fileText(const QString &path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QString write(const QString &name, const QByteArray &bytes) {
        const QString path = files.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Drags the file over the window and drops it; whether the window took the drag.
    bool drop(const QString &path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint at = window->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &dropped);
        return true;
    }
};

const QByteArray ONE_TREE =
    "{\"format\":\"vellorin-tasks\",\"version\":1,\"tasks\":[{\"name\":\"文件里的任务\",\"type\":2,"
    "\"start_time\":1900000000,\"status\":1,\"children\":[{\"name\":\"文件里的子任务\",\"type\":"
    "3}]}]}";

TEST_F(TaskFilesTest, ExportTakesTheFocusedRowsMainTaskOrEveryTask) {
    const qint64 a = add({.name = QStringLiteral("甲"), .startIn = 100});
    const qint64 aChild = add({.name = QStringLiteral("甲的子任务"), .parent = a});
    add({.name = QStringLiteral("乙"), .startIn = 200});
    open();
    window->start();

    focus(aChild);
    chosen = files.filePath(QStringLiteral("one.json"));
    answers.answer(questionbox::Answer::Yes);
    trigger(QStringLiteral("导出任务…"));
    ASSERT_EQ(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked().first().title, QStringLiteral("导出任务"));
    EXPECT_EQ(chooserAsked, QList<bool>({true}));
    EXPECT_TRUE(fileText(chosen).contains(QStringLiteral("\"name\": \"甲的子任务\"")));
    EXPECT_FALSE(fileText(chosen).contains(QStringLiteral("\"name\": \"乙\"")));
    EXPECT_EQ(status(),
              QStringLiteral("已成功导出2个任务到“%1”！").arg(QDir::toNativeSeparators(chosen)));

    // "No" is every task; without a focused row nothing is asked.
    chosen = files.filePath(QStringLiteral("all.json"));
    answers.answer(questionbox::Answer::No);
    trigger(QStringLiteral("导出任务…"));
    EXPECT_TRUE(fileText(chosen).contains(QStringLiteral("\"name\": \"乙\"")));
    window->taskTree()->setCurrentItem(nullptr);
    chosen = files.filePath(QStringLiteral("none-focused.json"));
    trigger(QStringLiteral("导出任务…"));
    EXPECT_EQ(answers.asked().size(), 2);
    EXPECT_EQ(status(),
              QStringLiteral("已成功导出3个任务到“%1”！").arg(QDir::toNativeSeparators(chosen)));
}

TEST_F(TaskFilesTest, ImportFromTheMenuShowsTheNewTreeOrTellsWhyNothingWasImported) {
    open();
    window->start();
    chosen = write(QStringLiteral("tasks.json"), ONE_TREE);
    trigger(QStringLiteral("导入任务…"));
    EXPECT_EQ(chooserAsked, QList<bool>({false}));
    EXPECT_EQ(topLevelTexts(), QStringList({QStringLiteral(" 文件里的任务(1)")}));
    EXPECT_EQ(row(2)->parent(), row(1));
    EXPECT_EQ(window->focusedTaskId(), 1);
    EXPECT_EQ(status(), QStringLiteral("已成功导入2个任务！"));

    chosen = write(QStringLiteral("bad.json"),
                   "{\"format\":\"vellorin-tasks\",\"version\":1,\"tasks\":[{\"name\":\"坏\","
                   "\"type\":99}]}");
    trigger(QStringLiteral("导入任务…"));
    ASSERT_EQ(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked().first().title, QStringLiteral("导入失败"));
    EXPECT_TRUE(
        answers.asked().first().text.contains(QStringLiteral("任务“坏”（文件中第1个任务）")));
    EXPECT_EQ(status(), QStringLiteral("导入失败，未导入任何任务！"));
    EXPECT_EQ(taskCount(), 2);
}

TEST_F(TaskFilesTest, UnderAutoRunTheImportedFutureMainTasksAreArmed) {
    setSetting(QStringLiteral("AutoRun"), 1);
    open();
    window->start();
    chosen = write(QStringLiteral("tasks.json"), ONE_TREE);
    trigger(QStringLiteral("导入任务…"));
    EXPECT_EQ(armedTaskIds(), QList<qint64>({1}));
    EXPECT_EQ(window->timerTree()->topLevelItemCount(), 1);
}

TEST_F(TaskFilesTest, ADroppedTaskFileIsImportedAfterAQuestion) {
    open();
    window->start();
    const QString path = write(QStringLiteral("dropped.json"), ONE_TREE);
    EXPECT_FALSE(drop(write(QStringLiteral("notes.txt"), "x")));

    answers.answer(questionbox::Answer::No);
    ASSERT_TRUE(drop(path));
    EXPECT_EQ(taskCount(), 0);

    answers.answer(questionbox::Answer::Yes);
    ASSERT_TRUE(drop(path));
    ASSERT_EQ(answers.asked().size(), 2);
    EXPECT_EQ(answers.asked().last().title, QStringLiteral("导入任务"));
    EXPECT_EQ(taskCount(), 2);
    EXPECT_EQ(status(), QStringLiteral("已成功导入2个任务！"));
}

} // namespace
