#include "kinds/mail/mailactions.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

// The report below in GB18030, written out: not every Qt build has that encoder.
const QByteArray REPORT_GB18030 = QByteArrayLiteral(
    "\xb5\xda\xcb\xc4\xbc\xbe\xb6\xc8\xcf\xfa\xca\xdb\xb1\xa8\xb8\xe6\xa3\xba\xcf\xfa\xca\xdb\xb6"
    "\xee\xb1\xc8\xc9\xcf\xd2\xbb\xbc\xbe\xb6\xc8\xd4\xf6\xb3\xa4\xc1\xcb\xb0\xd9\xb7\xd6\xd6\xae"
    "\xca\xae\xb6\xfe\xa3\xac\xb8\xf7\xb5\xd8\xc7\xf8\xb5\xc4\xc7\xe9\xbf\xf6\xc8\xe7\xcf\xc2\xb1"
    "\xed\xcb\xf9\xca\xbe\xa3\xac\xc7\xeb\xb8\xf7\xce\xbb\xcd\xac\xca\xc2\xb2\xe9\xd4\xc4\xb2\xa2"
    "\xbb\xd8\xb8\xb4\xd2\xe2\xbc\xfb\xa1\xa3\x0a");

// Mail readers decode a text attachment by its charset; a type nobody knows is bytes.
TEST(MailAttachmentType, DetectedFromNameAndContentTextWithItsCharset) {
    const QString report = QStringLiteral("第四季度销售报告：销售额比上一季度增长了百分之十二，"
                                          "各地区的情况如下表所示，请各位同事查阅并回复意见。\n");
    struct Case {
        const char *name;
        QString fileName;
        QByteArray bytes;
        QString type;
    };
    const Case cases[] = {
        {"utf8_text", "报告.txt", report.toUtf8(), "text/plain; charset=UTF-8"},
        {"gb18030_text", "报告.txt", REPORT_GB18030, "text/plain; charset=GB18030"},
        {"ascii_text", "notes.txt", "plain words only\n", "text/plain; charset=us-ascii"},
        {"empty_text", "empty.txt", "", "text/plain; charset=us-ascii"},
        {"text_without_suffix", "季度报告", report.toUtf8(), "text/plain; charset=UTF-8"},
        {"html", "page.html", "<html><body>hello</body></html>\n", "text/html; charset=us-ascii"},
        {"png", "pic.png", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "image/png"},
        {"pdf", "doc.pdf", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n", "application/pdf"},
        {"unknown", "data.bin", QByteArray("\x00\x01\xff\xfe\x10\x80", 6),
         "application/octet-stream"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(attachmentContentType(c.fileName, c.bytes), c.type) << c.name;
}

} // namespace
