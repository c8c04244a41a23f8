#include "app/apphost.h"
#include "support/waitfor.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(AppHostClipboard, ARunPutsTextOnTheClipboardThroughTheGuiThread) {
    AppHost host;
    const QString text = QStringLiteral("从任务复制\n第二行 ✓");
    std::atomic<bool> finished{false};
    bool taken = false;
    std::thread run([&] {
        taken = host.setClipboardText(text);
        finished = true;
    });
    ASSERT_TRUE(serveUntil(finished));
    run.join();
    EXPECT_TRUE(taken);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    // An editor's test on the GUI thread itself.
    EXPECT_TRUE(host.setClipboardText(QStringLiteral("测试")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("测试"));
}

TEST(AppHostClipboard, ARunPutsAPictureOnTheClipboardThroughTheGuiThread) {
    AppHost host;
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 200, 30, 255));
    picture.setPixel(2, 1, qRgba(250, 0, 90, 255));
    std::atomic<bool> finished{false};
    bool taken = false;
    std::thread run([&] {
        taken = host.setClipboardImage(picture);
        finished = true;
    });
    ASSERT_TRUE(serveUntil(finished));
    run.join();
    EXPECT_TRUE(taken);
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32),
              picture);
    EXPECT_FALSE(host.setClipboardImage(QImage()));
}

TEST(AppHostClipboard, AtQuitARunIsRefusedInsteadOfWaiting) {
    AppHost host;
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    host.answerOpenBoxes();
    bool taken = true;
    std::thread run([&] { taken = host.setClipboardText(QStringLiteral("late")); });
    run.join();
    QCoreApplication::processEvents();
    EXPECT_FALSE(taken);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

} // namespace
