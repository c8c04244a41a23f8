#include "core/taskstore.h"
#include "fakes/fakespeech.h"
#include "kinds/frame/kindeditors.h"
#include "kinds/speech/speecheditor.h"
#include "kindtestsupport.h"
#include "support/encodedtext.h"
#include "support/temphome.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

using questionbox::Answer;

QString plain(QString text) {
    return text.remove(QStringLiteral("@1")).remove(QStringLiteral("@2"));
}

class SpeechEditor : public HomeTest {
protected:
    SpeechEditor() { services.speech = &speech; }

    void open(qint64 id, const std::function<void(setupSpeak &)> &steps) {
        basic = basicValues(47, 2e9);
        std::unique_ptr<KindEditorFrame> editor = makeKindEditor(
            KindEditorContext{nullptr, id, basic, 8, services,
                              [this](QWidget *, const PathQuestion &) { return chosen; }});
        auto *speak = dynamic_cast<setupSpeak *>(editor.get());
        ASSERT_TRUE(speak) << "kind 47 has no speech editor";
        driveModal(*speak, [&] { steps(*speak); });
    }
    qint64 store(const QVariantList &values) {
        qint64 id = 0;
        EXPECT_TRUE(createTask(makeTaskValues(basicValues(47, 2e9), values), &id));
        return id;
    }
    static void cancel(setupSpeak &e, ScriptedQuestions &q) {
        q.answer(Answer::Yes);
        e.cancelButton()->click();
    }

    FakeSpeech speech;
    Services services;
    TaskValues basic;
    ScriptedQuestions questions;
    QString chosen; // what the browse dialog answers
};

TEST_F(SpeechEditor, NewTaskStoresTheTypedTextWithSpeedAndVolume) {
    qint64 created = 0;
    open(0, [&](setupSpeak &e) {
        EXPECT_TRUE(e.textModeButton()->isChecked());
        EXPECT_EQ(e.speedScale()->value(), 0);
        EXPECT_EQ(e.volumeScale()->value(), 80);
        EXPECT_EQ(e.testLengthScale()->value(), 50);
        EXPECT_FALSE(e.pathEntry()->isEnabled());
        EXPECT_FALSE(e.browseButton()->isEnabled());
        e.textBox()->setPlainText(QStringLiteral("说\"𠀀\"\n话"));
        e.speedScale()->setValue(-4);
        e.volumeScale()->setValue(65);
        e.nameInfoButton()->click();
        EXPECT_EQ(e.nameEntry()->text(), "任务〖共6个字符〗");
        e.okButton()->click();
        created = e.createdId();
    });
    const std::optional<TaskRow> row = readTask(created);
    ASSERT_TRUE(row);
    EXPECT_EQ(
        QStringList({row->command, row->parameter1, row->parameter2, row->parameter3, row->object}),
        QStringList({"说\"𠀀\"\n话", "", "-4", "65", ""}));
}

// Each scale shows its value as it moves; the help names what speaks on this system.
TEST_F(SpeechEditor, ScalesShowTheirValuesAndTheHelpNamesTheSpeechEngine) {
    open(0, [&](setupSpeak &e) {
        const std::pair<QSlider *, int> scales[] = {
            {e.speedScale(), -7}, {e.volumeScale(), 35}, {e.testLengthScale(), 999}};
        for (const auto &[scale, value] : scales) {
            QLabel *shown = e.scaleValue(scale);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->text(), QString::number(scale->value()));
            scale->setValue(value);
            EXPECT_EQ(shown->text(), QString::number(value));
            EXPECT_TRUE(shown->isVisible());
            EXPECT_GE(shown->width(), shown->fontMetrics().horizontalAdvance(shown->text()));
        }
        const QString help = e.helpBox()->toPlainText();
#ifdef Q_OS_WIN
        EXPECT_TRUE(help.contains("SAPI"));
#else
        EXPECT_TRUE(help.contains("espeak-ng")) << help.toStdString();
        EXPECT_TRUE(help.contains("普通话"));
        EXPECT_FALSE(help.contains("SAPI"));
        EXPECT_FALSE(help.contains("microsoft"));
#endif
        cancel(e, questions);
    });
}

TEST_F(SpeechEditor, StoredFileTaskLoadsInFileModeAndSummarisesThePath) {
    const qint64 id = store({"", "D:\\a\\b.txt", "3", "40", ""});
    open(id, [&](setupSpeak &e) {
        EXPECT_TRUE(e.fileModeButton()->isChecked());
        EXPECT_TRUE(e.pathEntry()->isEnabled());
        EXPECT_TRUE(e.browseButton()->isEnabled());
        EXPECT_FALSE(e.textBox()->isEnabled());
        EXPECT_EQ(e.speedScale()->value(), 3);
        EXPECT_EQ(e.volumeScale()->value(), 40);
        e.nameEntry()->clear();
        e.describeEntry()->clear();
        e.nameInfoButton()->click();
        e.describeInfoButton()->click();
        EXPECT_EQ(e.nameEntry()->text(), "〖b.txt〗");
        EXPECT_EQ(e.describeEntry()->text(), "〖D:\\a\\b.txt〗");
        chosen = QStringLiteral("/tmp/新.txt");
        e.browseButton()->click();
        EXPECT_EQ(e.pathEntry()->text(), "/tmp/新.txt");
        chosen.clear();
        e.browseButton()->click();
        EXPECT_EQ(e.pathEntry()->text(), "/tmp/新.txt") << "cancelling changes nothing";
        e.okButton()->click();
    });
    const std::optional<TaskRow> row = readTask(id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->command, "");
    EXPECT_EQ(row->parameter1, "/tmp/新.txt");
}

TEST_F(SpeechEditor, TestSpeaksTheFirstCharactersOfTextOrFile) {
    QString longText;
    for (int i = 0; i < 40; ++i)
        longText += QStringLiteral("一二三四五");
    const QString gbk = home.file("gbk.txt");
    QFile f(gbk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(encodeAs(QStringLiteral("今天天气很好，我们出去散步吧。"), "GB18030").value());
    f.close();
    open(0, [&](setupSpeak &e) {
        e.textBox()->setPlainText(longText);
        e.speedScale()->setValue(2);
        e.testButton()->click();
        EXPECT_EQ(plain(e.statusLine()->toPlainText()), "命令已发出，请注意检查执行效果！");
        e.setTextMode(1);
        e.pathEntry()->setText(gbk);
        e.testLengthScale()->setValue(6);
        e.testButton()->click();
        cancel(e, questions);
    });
    EXPECT_EQ(speech.calls(), QStringList({"speakText " + longText.left(50) + " 2 80",
                                           "speakText 今天天气很好 2 80"}));
}

TEST_F(SpeechEditor, TestRefusesAMissingFileOrAnEmptyText) {
    open(0, [&](setupSpeak &e) {
        e.testButton()->click();
        EXPECT_EQ(plain(e.statusLine()->toPlainText()), "输入要播放语音的文本！");
        e.setTextMode(1);
        e.pathEntry()->setText(home.file("无.txt"));
        e.testButton()->click();
        EXPECT_EQ(plain(e.statusLine()->toPlainText()), "请指定有效的文件路径！");
        cancel(e, questions);
    });
    EXPECT_TRUE(speech.calls().isEmpty());
}

} // namespace
