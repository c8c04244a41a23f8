#include "kinds/mail/mailactions.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

QByteArray encoded(const char *encoding, const QString &text) {
    QStringEncoder encoder(encoding);
    EXPECT_TRUE(encoder.isValid()) << encoding;
    return encoder.encode(text);
}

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
        {"gb18030_text", "报告.txt", encoded("GB18030", report), "text/plain; charset=GB18030"},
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
