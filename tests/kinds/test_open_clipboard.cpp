#include "core/catalogue.h"
#include "fakes/fakebundle.h"
#include "engine/dispatcher.h"
#include "kindtestsupport.h"
#include "support/temphome.h"
#include "valuestesthelpers.h"
#include "widgets/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <thread>

namespace {

// The real clipboard of this test program, reached from a run thread as the application's host
// does.
class PictureClipboardHost : public ClipboardHost {
public:
    bool setClipboardImage(const QImage &image) override {
        bool taken = false;
        QMetaObject::invokeMethod(
            &m_gui, [&] { taken = putClipboardImage(image); }, Qt::BlockingQueuedConnection);
        return taken;
    }

private:
    QObject m_gui;
};

class OpenClipboard : public HomeTest {
protected:
    // Runs the task on a thread of its own while this thread serves the clipboard.
    ActionResult runOnThread(int kind, const QString &path) {
        FakeServices fakes;
        const Services services = fakes.services(nullptr, &host);
        std::atomic<bool> done{false};
        ActionResult result;
        std::thread t([&] {
            result = Dispatcher(services).executeCommand(kind, {path, "", "", "", ""},
                                                         QStringLiteral("任务"), 9);
            done = true;
        });
        serveUntil(done);
        t.join();
        return result;
    }

    PictureClipboardHost host;
};

struct TextCase {
    const char *name;
    QByteArray bytes;
    QString text;
};

class OpenClipboardText : public OpenClipboard, public ::testing::WithParamInterface<TextCase> {};

TEST_P(OpenClipboardText, PutsTheFilesTextOnTheClipboardInItsOwnEncoding) {
    const TextCase &c = GetParam();
    const QString path = home.file("内容 文件.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.bytes);
    f.close();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    EXPECT_EQ(runOnThread(kinds::ClipboardTextFile, path).error, QString());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), c.text);
}

const QString STR_SAMPLE = QStringLiteral("这是一个用国标码写成的中文文本文件，里面有几行内容。\n第"
                                          "二行：定时任务已经完成，请检查结果。\n");

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenClipboardText,
    ::testing::Values(
        TextCase{"gbk",
                 QByteArray("\xd5\xe2\xca\xc7\xd2\xbb\xb8\xf6\xd3\xc3\xb9\xfa\xb1\xea\xc2\xeb\xd0"
                            "\xb4\xb3\xc9\xb5\xc4\xd6\xd0\xce\xc4\xce\xc4\xb1\xbe\xce\xc4\xbc\xfe"
                            "\xa3\xac\xc0\xef\xc3\xe6\xd3\xd0\xbc\xb8\xd0\xd0\xc4\xda\xc8\xdd\xa1"
                            "\xa3\x0a\xb5\xda\xb6\xfe\xd0\xd0\xa3\xba\xb6\xa8\xca\xb1\xc8\xce\xce"
                            "\xf1\xd2\xd1\xbe\xad\xcd\xea\xb3\xc9\xa3\xac\xc7\xeb\xbc\xec\xb2\xe9"
                            "\xbd\xe1\xb9\xfb\xa1\xa3\x0a"),
                 STR_SAMPLE},
        TextCase{"utf8", STR_SAMPLE.toUtf8(), STR_SAMPLE},
        TextCase{"utf8_crlf_with_bom",
                 "\xef\xbb\xbf"
                 "a\r\n二 ✓\r\n",
                 "a\n二 ✓\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(OpenClipboard, PutsThePictureOnTheClipboardPixelForPixel) {
    QImage picture(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba(x * 36, y * 50, (x + y) * 20, 255));
    const QString path = home.file("图 片.png");
    ASSERT_TRUE(picture.save(path));
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(runOnThread(kinds::ClipboardImage, path).error, QString());
    const QImage taken =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(taken.size(), picture.size());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            EXPECT_EQ(taken.pixel(x, y), picture.pixel(x, y)) << x << "," << y;
}

} // namespace
