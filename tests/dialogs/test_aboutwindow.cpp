#include "core/database.h"
#include "core/programfolder.h"
#include "core/settings.h"
#include "dialogs/aboutwindow.h"
#include "dialogs/setupdialog.h"
#include "dialogs/supportpictures.h"
#include "support/qstringprint.h"
#include "support/temphome.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class WelcomeTest : public HomeTest {
protected:
    static void writeReadme(const QByteArray &text) {
        QFile f(programfolder::programFile(QStringLiteral("readme.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
};

// Runs open() and reports the modal window it showed, closing it; null when none was shown.
QString modalShownBy(const std::function<void()> &open) {
    QString shown;
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            shown = w->windowTitle();
            w->close();
        }
    });
    probe.start();
    // The windows are modal: one that opens is seen while open() waits for it to close.
    open();
    return shown;
}

TEST_F(WelcomeTest, WithoutTheReadmeNoWindowIsShown) {
    readmeWindow w(nullptr);
    EXPECT_FALSE(w.hasText());
    EXPECT_EQ(modalShownBy([] { readme(nullptr); }), QString());
}

TEST_F(WelcomeTest, TheReadmeIsShownFormattedAndTheWindowCannotBeMinimised) {
    writeReadme("<font color=red>红字</font>\n第二行");
    EXPECT_EQ(modalShownBy([] { readme(nullptr); }), QStringLiteral("“《Vellorin...》”说明"));
    readmeWindow w(nullptr);
    ASSERT_TRUE(w.hasText());
    EXPECT_EQ(w.text()->toPlainText(), QStringLiteral("红字\n第二行"));
    EXPECT_TRUE(w.text()->isReadOnly());
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_GE(w.minimumWidth(), 720);
    EXPECT_GE(w.minimumHeight(), 580);
}

TEST_F(WelcomeTest, TickingAndClosingStoresZeroAndTheNextWindowStartsTicked) {
    writeReadme("说明");
    {
        readmeWindow w(nullptr);
        EXPECT_FALSE(w.dontShow()->isChecked());
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.dontShow()->click();
        w.closeButton()->click();
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(getDatabSetup(setup::Welcome), "0");
    EXPECT_FALSE(SetupDialog(nullptr, SetupLinks()).welcomeBox()->isChecked());
    readmeWindow again(nullptr);
    EXPECT_TRUE(again.dontShow()->isChecked());
    // Unticked and closed with Escape, it opens again at the next start.
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    again.dontShow()->click();
    QTest::keyClick(&again, Qt::Key_Escape);
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(getDatabSetup(setup::Welcome), "1");
}

TEST_F(WelcomeTest, F5ShowsTheEditedReadme) {
    writeReadme("旧的说明");
    readmeWindow w(nullptr);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    writeReadme("新的<font color=blue>说明</font>");
    EXPECT_EQ(w.text()->toPlainText(), QStringLiteral("旧的说明"));
    // Pressed where the reader is, in the text area.
    QTest::keyClick(w.text(), Qt::Key_F5);
    EXPECT_EQ(w.text()->toPlainText(), QStringLiteral("新的说明"));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(WelcomeTest, TheAboutWindowNamesTheVersionAndClosesWithItsButton) {
    aboutWindow w(nullptr);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("关于..."));
    const auto *version = w.findChild<QLabel *>(QStringLiteral("version"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("版本号：V1.2.1"));
    EXPECT_TRUE(w.supportText()->isReadOnly());
    EXPECT_TRUE(w.supportText()->toPlainText().contains(programfolder::programFolder()));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.closeButton()->click();
    EXPECT_FALSE(w.isVisible());
}

TEST(SupportPicture, IsASquareQrCode) {
    const QImage qr = supportQrImage();
    ASSERT_FALSE(qr.isNull());
    EXPECT_EQ(qr.width(), qr.height());
    // Both colours of a code are there: black modules on a white border.
    EXPECT_EQ(qGray(qr.pixel(0, 0)), 255);
    bool dark = false;
    for (int x = 0; x < qr.width() && !dark; ++x)
        dark = qGray(qr.pixel(x, qr.height() / 2)) == 0;
    EXPECT_TRUE(dark);
}

} // namespace
