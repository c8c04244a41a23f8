#include "core/catalogue.h"
#include "core/taskstore.h"
#include "fakes/fakelauncher.h"
#include "fakes/fakelinkopener.h"
#include "kinds/open/openeditor.h"
#include "kindtestsupport.h"
#include "fakes/fakefiletypes.h"
#include "support/temphome.h"
#include "support/waitfor.h"
#include "widgets/delaypicker.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

constexpr double FUTURE = 2.0e9;

class OpenEditorTest : public HomeTest {
protected:
    OpenEditorTest() {
        services.launcher = &launcher;
        services.linkOpener = &links;
        services.fileTypes = &types;
    }
    template <class Editor> std::unique_ptr<Editor> editor(int kind, qint64 taskId = 0) {
        basic = basicValues(kind, FUTURE, QStringLiteral("任务"), QStringLiteral("描述"));
        return std::make_unique<Editor>(KindEditorContext{
            nullptr, taskId, basic, 8, services, [this](QWidget *, const PathQuestion &q) {
                asked.append(q.title + QStringLiteral(" | ") + q.filters);
                programs.append(q.sort == PathQuestion::Sort::Program);
                return picked;
            }});
    }
    qint64 stored(int kind, const QString &command, const QString &p1) {
        qint64 id = 0;
        EXPECT_TRUE(createTask(makeTaskValues(basicValues(kind, FUTURE),
                                              {command, p1, QString(), QString(), QString()}),
                               &id));
        return id;
    }
    QString file(const QString &name, const QByteArray &bytes = "x") {
        QFile f(home.file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    FakeLauncher launcher;
    FakeLinkOpener links;
    FakeFileTypes types;
    Services services;
    TaskValues basic;
    QString picked;
    QStringList asked;
    // Whether each dialog listed the system's programs.
    QList<bool> programs;
};

TEST_F(OpenEditorTest, EachPathKindBrowsesWithItsFiltersAndWritesThePath) {
    const struct {
        int kind;
        QString title;
        QString firstFilter;
        QString p1; // written with the default run time
        bool program = false;
    } cases[] = {
        {kinds::OpenFile, "打开文件", "所有文件 (*.*)", ""},
        {kinds::TimedProgram, "定时打开-终止程序", programsFilter(), "3", true},
        {kinds::ClipboardTextFile, "复制文本文件内容", "文本文件 (*.txt)", ""},
        {kinds::ClipboardImage, "从文件复制图片",
         "图片文件 (*.jpg *.png *.gif *.jpeg *.bmp *.tif *.tiff *.webp)", ""},
        {kinds::Print, "打印文档内容",
         "常见档 (*.doc *.docx *.xls *.xlsx *.ppt *.pptx *.pdf *.txt *.html *.htm *.jpg *.png "
         "*.gif *.jpeg *.bmp *.tif *.tiff *.webp)",
         ""},
    };
    picked = home.file("季度 报告.pdf");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        asked.clear();
        programs.clear();
        auto e = editor<setupFile>(c.kind);
        EXPECT_EQ(e->windowTitle(), "创建任务——" + c.title);
        EXPECT_TRUE(e->helpBox()->toPlainText().contains("任务类型：" + c.title));
        EXPECT_EQ(e->durationBox() != nullptr, c.kind == kinds::TimedProgram);
        driveModal(*e, [&] {
            e->browseButton()->click();
            e->nameInfoButton()->click();
            e->okButton()->click();
        });
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].startsWith("选择文件 | " + c.firstFilter + ";;") ||
                    asked[0] == "选择文件 | " + c.firstFilter)
            << asked[0].toStdString();
        EXPECT_EQ(programs, QList<bool>{c.program});
        // The path as the system writes it.
        const QString shown = QDir::toNativeSeparators(picked);
        EXPECT_EQ(e->pathEntry()->text(), shown);
        const auto row = readTask(e->createdId());
        ASSERT_TRUE(row);
        EXPECT_EQ(row->kindValues(), QStringList({shown, c.p1, "", "", ""}));
        EXPECT_EQ(row->name, "任务〖季度 报告.pdf〗");
    }
}

TEST_F(OpenEditorTest, CancelledBrowsingChangesNothing) {
    auto e = editor<setupFile>(kinds::OpenFile);
    e->pathEntry()->setText("/keep");
    picked.clear();
    e->browseButton()->click();
    EXPECT_EQ(e->pathEntry()->text(), "/keep");
}

TEST_F(OpenEditorTest, TheRunTimeReopensInTheLargestUnitAndThePickerSetsIt) {
    const struct {
        QString seconds;
        int amount;
        QString unit;
    } cases[] = {{"7200", 2, "小时"}, {"90", 90, "秒钟"}, {"180", 3, "分钟"}};
    for (const auto &c : cases) {
        auto e =
            editor<setupFile>(kinds::TimedProgram, stored(kinds::TimedProgram, "/p", c.seconds));
        EXPECT_EQ(e->windowTitle(), "修改任务——定时打开-终止程序");
        EXPECT_EQ(e->pathEntry()->text(), "/p");
        EXPECT_EQ(e->durationBox()->value(), c.amount) << c.seconds.toStdString();
        EXPECT_EQ(e->unitBox()->currentText(), c.unit);
    }
    auto e = editor<setupFile>(kinds::TimedProgram);
    driveModal(*e, [&] {
        QTest::mouseDClick(e->durationBox()->findChild<QLineEdit *>(), Qt::LeftButton);
        auto *picker = dynamic_cast<delayedTime *>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->secondsBox()->value(), 3);
        picker->hoursBox()->setValue(1);
        picker->secondsBox()->setValue(0);
        picker->confirm();
        EXPECT_EQ(e->durationBox()->value(), 1);
        EXPECT_EQ(e->unitBox()->currentText(), "小时");
        e->done(0);
    });
}

TEST_F(OpenEditorTest, TheTestRunsTheKindOnlyForAnExistingPath) {
    auto e = editor<setupFile>(kinds::TimedProgram);
    e->pathEntry()->setText(home.file("gone"));
    e->testButton()->click();
    EXPECT_EQ(e->statusLine()->toPlainText(), "请指定有效的文件路径！");
    EXPECT_EQ(launcher.calls(), QStringList());

    const QString program = file("my tool");
    e->pathEntry()->setText(program);
    e->durationBox()->setValue(2);
    e->unitBox()->setCurrentText("分钟");
    e->testButton()->click();
    // The run is timed on a thread of its own.
    const QStringList timed{"runTimed \"" + program + "\" " + program + " 120000"};
    EXPECT_TRUE(waitFor([&] { return launcher.calls() == timed; }))
        << launcher.calls().join(';').toStdString();
    EXPECT_EQ(e->statusLine()->toPlainText(), "命令已发出，请检查执行效果！");

    auto print = editor<setupFile>(kinds::Print);
    print->pathEntry()->setText(program);
    print->testButton()->click();
    EXPECT_EQ(launcher.calls().last(), "printDocument " + program);
}

// A program run for its set time by the test leaves the window answering meanwhile.
TEST_F(OpenEditorTest, TheTimedTestRunsBesideTheWindow) {
    auto e = editor<setupFile>(kinds::TimedProgram);
    e->pathEntry()->setText(file("long tool"));
    launcher.hold();
    e->testButton()->click();
    EXPECT_EQ(e->statusLine()->toPlainText(), "命令已发出，请检查执行效果！");
    EXPECT_TRUE(waitFor([&] { return launcher.running() == 1; }));
    launcher.release();
    EXPECT_TRUE(waitFor([&] { return launcher.running() == 0; }));
}

TEST_F(OpenEditorTest, TimedFileProposesTheAssociatedProgramAndStoresOneCommandLine) {
    types.commands = {{".jpg", "\"/usr/bin/viewer\" --new \"%1\""}, {".txt", "editor \"%1\""}};
    auto e = editor<setupOpenFile>(kinds::TimedFile);
    EXPECT_EQ(e->windowTitle(), "开始创建任务——定时打开-终止文件");
    EXPECT_TRUE(e->helpBox()->toPlainText().startsWith("    任务类型：定时打开-终止文件"));
    // The seven presets were read once, when the window opened.
    EXPECT_EQ(types.asked, QStringList({".txt", ".jpg", ".mp3", ".mp4", ".docx", ".xlsx", ".pdf"}));
    types.asked.clear();

    e->choosePreset(1);
    EXPECT_EQ(e->programBox()->currentText(), "\"/usr/bin/viewer\" --new \"%1\"");
    EXPECT_EQ(e->statusLine()->toPlainText(), "已自动写入程序路径，请不要修改。");
    // No program for the type (or one that needs a terminal where none is installed).
    e->choosePreset(2);
    EXPECT_EQ(e->programBox()->currentText(), "");
    EXPECT_EQ(e->statusLine()->toPlainText(),
              "未找到“听歌软件”的关联程序，请通过浏览指定程序路径。");
    e->choosePreset(1);

    // With a program in the field the file does not replace it.
    picked = home.file("说明.txt");
    e->fileBrowseButton()->click();
    EXPECT_EQ(e->fileEntry()->text(), QDir::toNativeSeparators(picked));
    EXPECT_EQ(e->programBox()->currentText(), "\"/usr/bin/viewer\" --new \"%1\"");
    EXPECT_EQ(e->statusLine()->toPlainText(), "注意检查程序是否支持该文件类型。");

    e->programBox()->setEditText(QString());
    picked = home.file("a b.TXT");
    e->fileBrowseButton()->click();
    EXPECT_EQ(types.asked, QStringList{".txt"});
    EXPECT_EQ(e->programBox()->currentText(), "editor \"%1\"");
    EXPECT_EQ(e->statusLine()->toPlainText(), "已自动写入关联程序路径，请不要修改。");

    e->programBox()->setEditText(QString());
    picked = home.file("x.unknown");
    e->fileBrowseButton()->click();
    EXPECT_EQ(e->programBox()->currentText(), "");
    EXPECT_EQ(e->statusLine()->toPlainText(), "注意检查程序是否支持该文件类型。");

    e->programBox()->setEditText("editor \"%1\"");
    e->fileEntry()->setText(home.file("a b.txt"));
    e->durationBox()->setValue(5);
    e->testButton()->click();
    const QStringList timed{"runTimed editor \"" + home.file("a b.txt") + "\"  5000"};
    EXPECT_TRUE(waitFor([&] { return launcher.calls() == timed; }))
        << launcher.calls().join(';').toStdString();
    driveModal(*e, [&] {
        e->nameInfoButton()->click();
        e->describeInfoButton()->click();
        e->okButton()->click();
    });
    const auto row = readTask(e->createdId());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->kindValues(),
              QStringList({"editor \"" + home.file("a b.txt") + "\"", "5", "", "", ""}));
    EXPECT_EQ(row->name, "任务〖a b.txt (5秒)〗");
    EXPECT_EQ(row->describe, "描述〖" + home.file("a b.txt") + " (5秒)〗");
}

// On Linux a program has no suffix: the browse dialog lists the executable files of the
// system's program folder instead of looking for .exe files there.
TEST_F(OpenEditorTest, ProgramsAreBrowsedAmongTheSystemsExecutables) {
#ifdef Q_OS_WIN
    EXPECT_EQ(programsFilter(), "应用程序 (*.exe)");
#else
    EXPECT_EQ(programsFilter(), "应用程序 (*)");
    QFileDialog dialog(nullptr, "选择应用程序", QString(), programsFilter());
    showExecutables(dialog);
    EXPECT_EQ(QDir::cleanPath(dialog.directory().absolutePath()), "/usr/bin");
    EXPECT_TRUE(dialog.filter().testFlag(QDir::Executable));
    EXPECT_TRUE(dialog.filter().testFlag(QDir::AllDirs)) << "folders stay reachable";
#endif
    auto e = editor<setupOpenFile>(kinds::TimedFile);
    e->programBrowseButton()->click();
    EXPECT_EQ(asked.last(), "选择应用程序 | " + programsFilter());
    EXPECT_TRUE(programs.last());
    e->fileBrowseButton()->click();
    EXPECT_FALSE(programs.last());
}

TEST_F(OpenEditorTest, TimedFileReopensItsProgramAndFile) {
    const QString line = "\"C:\\Apps\\viewer.exe\" \"D:\\pics\\a.jpg\"";
    auto e = editor<setupOpenFile>(kinds::TimedFile, stored(kinds::TimedFile, line, "180"));
    EXPECT_EQ(e->windowTitle(), "开始创建任务——定时打开-终止文件");
    EXPECT_EQ(e->programBox()->currentText(), "\"C:\\Apps\\viewer.exe\" \"%1\"");
    EXPECT_EQ(e->fileEntry()->text(), "D:\\pics\\a.jpg");
    EXPECT_EQ(e->durationBox()->value(), 3);
    EXPECT_EQ(e->unitBox()->currentText(), "分钟");
    EXPECT_EQ(e->commandLine(), line);

    auto network = editor<setupOpenFile>(
        kinds::TimedFile, stored(kinds::TimedFile, "\"C:\\v.exe\" \"\\\\srv\\a.jpg\"", "3"));
    EXPECT_EQ(network->programBox()->currentText(), "");
    EXPECT_EQ(network->fileEntry()->text(), "");
}

} // namespace
