#include "platform/curlmailer.h"
#include "platform/mailmime.h"

#include <gtest/gtest.h>

namespace {

struct UrlCase {
    QString host;
    int port;
    QByteArray url;
};

TEST(MailTransport, ServerUrlSecuresByPortAndRefusesWhatIsNoHost) {
    const QList<UrlCase> cases = {
        {"smtp.exmail.qq.com", 465, "smtps://smtp.exmail.qq.com:465"},
        {"smtp.qq.com", 25, "smtp://smtp.qq.com:25"},
        {"smtp.gmail.com", 587, "smtp://smtp.gmail.com:587"},
        {"SMTP.Example.COM", 25, "smtp://smtp.example.com:25"},
        {"smtp.bücher.example", 25, "smtp://smtp.xn--bcher-kva.example:25"},
        {"smtp.example.com/evil", 25, ""},
        {"smtp.example.com:26", 25, ""},
        {"user@smtp.example.com", 25, ""},
        {"smtp.example.com\r\nQUIT", 25, ""},
        {"smtp.example.com", 0, ""},
        {"smtp.example.com", 65536, ""},
    };
    for (const UrlCase &c : cases) {
        SCOPED_TRACE(c.host.toStdString());
        EXPECT_EQ(CurlMailer::serverUrl(c.host, c.port, CurlMailer::IMPLICIT_TLS_PORT), c.url);
    }
}

TEST(MailTransport, HeaderTextIsEncodedInFoldedWordsAndLineBreaksAreRefused) {
    EXPECT_EQ(mailmime::encodeHeaderText("Weekly report"), "Weekly report");
    // A control character is never written raw.
    EXPECT_EQ(mailmime::encodeHeaderText("a\tb"), "=?UTF-8?B?YQli?=");
    const QString chinese = QString(120, QChar(0x62a5));
    const QByteArray encoded = mailmime::encodeHeaderText("Subject " + chinese);
    for (const QByteArray &line : encoded.split('\n')) {
        EXPECT_LE(line.size(), 76) << line.constData();
        EXPECT_TRUE(line.trimmed().startsWith("=?UTF-8?B?")) << line.constData();
    }
    // Every word holds whole characters.
    QString decoded;
    for (QByteArray word : encoded.split(' ')) {
        word = word.trimmed();
        ASSERT_TRUE(word.startsWith("=?UTF-8?B?") && word.endsWith("?="));
        const QByteArray bytes = QByteArray::fromBase64(word.mid(10, word.size() - 12));
        EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes);
        decoded += QString::fromUtf8(bytes);
    }
    EXPECT_EQ(decoded, "Subject " + chinese);

    MailMessage m;
    m.from = "me@example.com";
    m.to = {"you@example.com"};
    for (const QString &subject : {QStringLiteral("a\r\nBcc: x@example.com"),
                                   QStringLiteral("a\nX: 1"), QStringLiteral("a\rX: 1")}) {
        m.subject = subject;
        QString error;
        EXPECT_TRUE(mailmime::headerLines(m, &error).isEmpty());
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(MailTransport, AttachmentNamesUseRfc2231WhenNotPlain) {
    EXPECT_EQ(mailmime::attachmentDisposition("report.pdf"),
              "Content-Disposition: attachment; filename=\"report.pdf\"");
    EXPECT_EQ(mailmime::attachmentDisposition("报告.txt"),
              "Content-Disposition: attachment;\r\n filename*0*=UTF-8''%E6%8A%A5%E5%91%8A.txt");
    EXPECT_EQ(mailmime::attachmentDisposition("a\"b.txt"),
              "Content-Disposition: attachment;\r\n filename*0*=UTF-8''a%22b.txt");
}

} // namespace
