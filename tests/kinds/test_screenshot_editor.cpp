// The screenshot editor: remembered settings, the enabling rules, the checks before a file
// shot, the stored values and the test that shoots after its delay.

#include "core/catalogue.h"
#include "core/database.h"
#include "core/taskstore.h"
#include "fakes/fakelinkopener.h"
#include "fakes/fakewindows.h"
#include "kinds/screenshot/screenshoteditor.h"
#include "kindtestsupport.h"
#include "support/temphome.h"
#include "widgets/tooltip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

QString plain(QString text) {
    return text.remove(QStringLiteral("@1")).remove(QStringLiteral("@2"));
}

class ScreenshotEditor : public HomeTest {
protected:
    ScreenshotEditor() {
        services.screenshots = &grabber;
        services.linkOpener = &opener;
    }
    void open(qint64 id, const std::function<void(setupScreenshot &)> &steps) {
        basic = basicValues(kinds::Screenshot, 2e9);
        setupScreenshot editor(
            {nullptr, id, basic, 8, services, [this](QWidget *, const PathQuestion &q) {
                 asked.append(q);
                 return chosen;
             }});
        driveModal(editor, [&] { steps(editor); });
    }
    void cancel(setupScreenshot &e) {
        questions.answer(questionbox::Answer::Yes);
        e.cancelButton()->click();
    }

    FakeScreenGrabber grabber;
    FakeLinkOpener opener;
    Services services;
    TaskValues basic;
    ScriptedQuestions questions;
    ManualDeferrer timers;
    QTemporaryDir folder;
    QList<PathQuestion> asked; // by the browse button
    QString chosen;
};

TEST_F(ScreenshotEditor, ANewTaskStartsFromTheSettingsAndWritesThemBack) {
    updateDbSetup("ShotName", "截屏#");
    updateDbSetup("ShotFormat", 1);
    const QString where = QDir::toNativeSeparators(folder.path());
    qint64 written = 0;
    open(0, [&](setupScreenshot &e) {
        EXPECT_EQ(e.windowTitle(), "开始创建任务——屏幕截图");
        EXPECT_EQ(e.patternBox()->currentText(), "截屏#");
        EXPECT_EQ(e.formatBox()->currentText(), ".png");
        EXPECT_EQ(e.testDelay()->value(), 3);
        EXPECT_FALSE(e.regionCheck()->isChecked());
        EXPECT_FALSE(e.regionBox(0)->isEnabled());
        e.folderEntry()->setText(where);
        e.regionCheck()->click();
        const int values[4] = {1, 2, 300, 200};
        for (int i = 0; i < 4; ++i)
            e.regionBox(i)->setValue(values[i]);
        e.nameInfoButton()->click();
        EXPECT_EQ(e.nameEntry()->text(), "任务〖单屏全屏-文件(区域)〗");
        e.okButton()->click();
        written = e.createdId();
    });
    const auto row = readTask(written);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->command, QDir::toNativeSeparators(folder.filePath("截屏#.png")));
    EXPECT_EQ(row->parameter1, "0");
    EXPECT_EQ(row->parameter2, "1|2|300|200");
    EXPECT_EQ(getDatabSetup("ShotPath"), where);
    EXPECT_EQ(getDatabSetup("ShotName"), "截屏#");
    EXPECT_EQ(getDatabSetupInt("ShotFormat", -1), 1);
}

// The folder dialog opens where the field points, else where the last task saved its shots.
TEST_F(ScreenshotEditor, BrowsingStartsFromTheFieldElseTheRememberedFolder) {
    updateDbSetup("ShotPath", QDir::toNativeSeparators(folder.path()));
    chosen = folder.filePath("新");
    open(0, [&](setupScreenshot &e) {
        EXPECT_EQ(e.folderEntry()->text(), "");
        e.browseButton()->click();
        EXPECT_EQ(e.folderEntry()->text(), QDir::toNativeSeparators(chosen));
        chosen.clear();
        e.browseButton()->click();
        EXPECT_EQ(e.folderEntry()->text(), QDir::toNativeSeparators(folder.filePath("新")));
        cancel(e);
    });
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0],
              PathQuestion(PathQuestion::Sort::Folder, "选择保存位置", "", folder.path()));
    EXPECT_EQ(asked[1].start, folder.filePath("新"));
}

TEST_F(ScreenshotEditor, TheTestDelayHasOneTipAndTheStatusLineTwoLines) {
    open(0, [&](setupScreenshot &e) {
        QList<BoundToolTip *> tips;
        for (QObject *child : e.testDelay()->children())
            if (auto *bound = dynamic_cast<BoundToolTip *>(child))
                tips.append(bound);
        ASSERT_EQ(tips.size(), 1);
        EXPECT_EQ(tips[0]->text(),
                  "测试最好将@1焦点移到@1@2其他程序@2上\n因此需要设置一定的@1延时时间@1");
        // Two lines of the status font fit; one line of the frame's editors is less.
        const int line = QFontMetrics(e.statusLine()->font()).lineSpacing();
        EXPECT_GE(e.statusLine()->height(), 2 * line);
        cancel(e);
    });
}

TEST_F(ScreenshotEditor, OtherModesAndTheClipboardDisableWhatTheyDoNotUse) {
    open(0, [&](setupScreenshot &e) {
        e.regionCheck()->click();
        e.setMode(2);
        EXPECT_FALSE(e.regionCheck()->isChecked());
        EXPECT_FALSE(e.regionCheck()->isEnabled());
        EXPECT_FALSE(e.regionBox(2)->isEnabled());
        e.setSaveMode(1);
        for (QWidget *w :
             {static_cast<QWidget *>(e.folderEntry()), static_cast<QWidget *>(e.browseButton()),
              static_cast<QWidget *>(e.patternBox()), static_cast<QWidget *>(e.formatBox())})
            EXPECT_FALSE(w->isEnabled());
        e.nameInfoButton()->click();
        EXPECT_EQ(e.nameEntry()->text(), "任务〖活动窗口-复制〗");
        cancel(e);
    });
}

TEST_F(ScreenshotEditor, AFileShotNeedsAFolderAndANumberMark) {
    struct Case {
        QString folder;
        QString pattern;
        QString message;
    };
    const Case cases[] = {
        {"", "截图#", "保存为文件要选择正确的@1保存位置@1！"},
        {folder.filePath("gone"), "截图#", "保存为文件要选择正确的@1保存位置@1！"},
        {folder.path(), "截图", "文件名中必须包含“@1#@1”字符！"},
        // The run would number "a#" and drop the format: a file without a picture format.
        {folder.path(), "a#b#c", "文件名中只能包含一个“@1#@1”字符！"},
    };
    open(0, [&](setupScreenshot &e) {
        for (const Case &c : cases) {
            e.folderEntry()->setText(c.folder);
            e.patternBox()->setCurrentText(c.pattern);
            questions.answer(questionbox::Answer::Ok);
            e.okButton()->click();
            EXPECT_TRUE(e.isVisible());
            EXPECT_EQ(questions.asked().last().title, "设置错误");
            EXPECT_EQ(questions.asked().last().text, plain(c.message));
            EXPECT_EQ(plain(e.statusLine()->toPlainText()), plain(c.message));
        }
        cancel(e);
    });
}

TEST_F(ScreenshotEditor, AStoredTaskReopensAndItsTestShootsAfterTheDelay) {
    qint64 id = 0;
    ASSERT_TRUE(createTask(makeTaskValues(basicValues(kinds::Screenshot, 2e9),
                                          {QDir::toNativeSeparators(folder.filePath("shot#.bmp")),
                                           "0", "5|6|70|80", "", ""}),
                           &id));
    open(id, [&](setupScreenshot &e) {
        EXPECT_EQ(e.folderEntry()->text(), QDir::toNativeSeparators(folder.path()));
        EXPECT_EQ(e.patternBox()->currentText(), "shot#");
        EXPECT_EQ(e.formatBox()->currentText(), ".bmp");
        EXPECT_TRUE(e.regionCheck()->isChecked());
        EXPECT_EQ(e.regionBox(3)->value(), 80);
        e.testDelay()->setValue(2);
        e.testButton()->click();
        EXPECT_TRUE(
            plain(e.statusLine()->toPlainText()).startsWith("命令已发出，请查看测试是否成功！"));
        timers.advance(1999);
        EXPECT_EQ(grabber.requests().size(), 0);
        timers.advance(1);
        ASSERT_EQ(grabber.requests().size(), 1);
        EXPECT_EQ(grabber.requests().first().region, QRect(5, 6, 70, 80));
        EXPECT_EQ(grabber.requests().first().path, folder.filePath("shot1.bmp"));
        // The folder of a file shot opens from the small button after the status.
        ASSERT_FALSE(e.openFolderButton()->isHidden());
        e.openFolderButton()->click();
        EXPECT_EQ(opener.calls(), QStringList({"openLink " + folder.path()}));
        cancel(e);
    });
}

TEST_F(ScreenshotEditor, AClipboardTestOffersNoFolder) {
    open(0, [&](setupScreenshot &e) {
        EXPECT_TRUE(e.openFolderButton()->isHidden());
        e.setSaveMode(1);
        e.testButton()->click();
        EXPECT_TRUE(e.openFolderButton()->isHidden());
        cancel(e);
    });
}

} // namespace
