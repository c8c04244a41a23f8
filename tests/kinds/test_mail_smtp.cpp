#include "core/catalogue.h"
#include "engine/dispatcher.h"
#include "fakes/fakesecrets.h"
#include "fakes/manualclock.h"
#include "kinds/frame/kindeditors.h"
#include "kinds/mail/mailactions.h"
#include "kinds/mail/maileditor.h"
#include "kindtestsupport.h"
#include "platform/curlmailer.h"
#include "smtpsandbox.h"
#include "support/temphome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTemporaryDir>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Mode = SmtpSandbox::Mode;
using questionbox::Answer;

QStringList strings(const QJsonValue &v) {
    QStringList out;
    for (const QJsonValue &x : v.toArray())
        out.append(x.toString());
    return out;
}

// A socket on a free loopback port; listening, the kernel accepts connections that nobody
// answers. Closed by the destructor.
class LoopbackSocket {
public:
    explicit LoopbackSocket(bool listening) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr *>(&a), size) != 0 ||
            (listening && ::listen(m_fd, 4) != 0) ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&a), &size) != 0)
            return;
        m_port = ntohs(a.sin_port);
    }
    ~LoopbackSocket() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

void writeFile(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class MailSmtpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        skip = SmtpSandbox::unavailable();
        if (skip.isEmpty())
            certs = new TestCertificates;
    }
    static void TearDownTestSuite() {
        delete certs;
        certs = nullptr;
    }
    void SetUp() override {
        if (!skip.isEmpty())
            GTEST_SKIP() << "no SMTP sandbox: " << skip.toStdString();
        ASSERT_TRUE(certs->ok()) << certs->error().toStdString();
        mailer = std::make_unique<CurlMailer>(certs->trusted());
        services.mailer = mailer.get();
        services.secrets = &secrets;
        services.clock = &clock;
    }

    // The client takes the implicit TLS server's port for 465.
    std::unique_ptr<SmtpSandbox> server(Mode mode, const QString &cert = "good") {
        auto s = std::make_unique<SmtpSandbox>(mode, *certs, cert);
        EXPECT_TRUE(s->ok()) << s->error().toStdString();
        if (mode == Mode::ImplicitTls) {
            mailer = std::make_unique<CurlMailer>(certs->trusted(), 15, s->port());
            services.mailer = mailer.get();
        }
        return s;
    }

    MailRequest request(int port) const {
        MailRequest m;
        m.host = "127.0.0.1";
        m.port = port;
        m.account = SmtpSandbox::account;
        m.code = SmtpSandbox::code;
        m.to = {"first@example.com"};
        m.subject = "Hello";
        m.body = "Body";
        return m;
    }

    // The run of a stored kind 50 task, through the decoder and the stored-code unprotection.
    ActionResult run(const QStringList &values) {
        Dispatcher dispatcher(services);
        return dispatcher.executeCommand(kinds::Mail, values, "mail", 1);
    }

    static inline QString skip;
    static inline TestCertificates *certs = nullptr;
    std::unique_ptr<CurlMailer> mailer;
    FakeSecrets secrets;
    ManualClock clock;
    Services services;
    QTemporaryDir files;
};

// Both ways of securing the connection deliver the whole mail through the stored task.
class MailDeliveryTest : public MailSmtpTest, public ::testing::WithParamInterface<Mode> {};

TEST_P(MailDeliveryTest, StoredTaskDeliversToEveryoneWithBccInNoHeader) {
    auto smtp = server(GetParam());
    ASSERT_TRUE(smtp->ok());
    const QString subject = QStringLiteral(
        "测试邮件：第四季度销售报告与下一年度的计划安排，请各位同事在周五之前查阅并回复意见");
    const QString body =
        QStringLiteral("各位好：\n\n附件是本季度的报告，请查收。\nRegards, 张三\n");
    const QString reportName = QStringLiteral("二〇二六年第四季度销售报告（最终版）.txt");
    const QByteArray reportBytes = QStringLiteral("销售额：123万\n").toUtf8();
    const QByteArray binary = QByteArray("\x00\x01\xff\xfe\r\n.\r\nEND", 13);
    const QString report = files.filePath("private-folder/" + reportName);
    const QString data = files.filePath("private-folder/data.bin");
    writeFile(report, reportBytes);
    writeFile(data, binary);

    const ActionResult r =
        run({QStringLiteral("127.0.0.1|%1").arg(smtp->port()),
             QStringLiteral("%1|%2").arg(SmtpSandbox::account,
                                         FakeSecrets::storedForm(SmtpSandbox::code)),
             "a@example.com;b@example.org|c@example.net|hidden@example.com", subject + "|" + body,
             report + "|" + data});
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.value, "");

    const QList<QJsonObject> mails = smtp->messages();
    ASSERT_EQ(mails.size(), 1);
    const QJsonObject m = mails.first();
    EXPECT_EQ(m["mail_from"].toString(), SmtpSandbox::account);
    EXPECT_EQ(strings(m["rcpt"]), QStringList({"a@example.com", "b@example.org", "c@example.net",
                                               "hidden@example.com"}));
    const QJsonObject h = m["headers"].toObject();
    EXPECT_EQ(h["from"].toString(), SmtpSandbox::account);
    EXPECT_EQ(h["to"].toString(), "a@example.com, b@example.org");
    EXPECT_EQ(h["cc"].toString(), "c@example.net");
    EXPECT_EQ(h["subject"].toString(), subject);
    EXPECT_FALSE(strings(m["header_names"]).contains("bcc"));
    const QByteArray raw = QByteArray::fromBase64(m["raw"].toString().toLatin1());
    EXPECT_FALSE(raw.contains("hidden@example.com"));
    EXPECT_FALSE(raw.contains("private-folder"));
    EXPECT_EQ(m["content_type"].toString(), "multipart/mixed");
    EXPECT_EQ(m["body"].toString(), body);
    EXPECT_EQ(m["body_charset"].toString(), "utf-8");

    const QJsonArray parts = m["attachments"].toArray();
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0]["name"].toString(), reportName);
    EXPECT_EQ(parts[0]["type"].toString(), "text/plain");
    EXPECT_EQ(parts[0]["charset"].toString(), "utf-8") << "readers decode the text by it";
    EXPECT_EQ(QByteArray::fromBase64(parts[0]["bytes"].toString().toLatin1()), reportBytes);
    EXPECT_EQ(parts[1]["name"].toString(), "data.bin");
    EXPECT_EQ(parts[1]["type"].toString(), "application/octet-stream");
    EXPECT_TRUE(parts[1]["charset"].isNull());
    EXPECT_EQ(QByteArray::fromBase64(parts[1]["bytes"].toString().toLatin1()), binary);

    const QStringList said = smtp->transcript();
    ASSERT_TRUE(said.contains("AUTH"));
    if (GetParam() == Mode::StartTls)
        EXPECT_LT(said.indexOf("STARTTLS"), said.indexOf("AUTH"));
    else
        EXPECT_FALSE(said.contains("STARTTLS"));
}

INSTANTIATE_TEST_SUITE_P(Secured, MailDeliveryTest,
                         ::testing::Values(Mode::ImplicitTls, Mode::StartTls),
                         [](const ::testing::TestParamInfo<Mode> &info) {
                             return info.param == Mode::ImplicitTls ? "ImplicitTls" : "StartTls";
                         });

struct Refusal {
    const char *what;
    Mode mode;
    QString cert;
    QString code;
    QString error; // the start of the run's error text
};

TEST_F(MailSmtpTest, InsecureOrWrongServersAndWrongCodesSendNothing) {
    const QList<Refusal> cases = {
        {"no TLS offered", Mode::Plain, "good", SmtpSandbox::code,
         "【发送邮件】SMTP服务器不支持加密连接（STARTTLS），为保护授权码已拒绝登录"},
        {"untrusted certificate", Mode::StartTls, "stranger", SmtpSandbox::code,
         "【发送邮件】SMTP服务器的证书验证失败"},
        {"certificate of another host", Mode::ImplicitTls, "othername", SmtpSandbox::code,
         "【发送邮件】SMTP服务器的证书验证失败"},
        {"wrong code", Mode::StartTls, "good", "wrong-code",
         "【发送邮件】SMTP登录失败，账号或授权码不正确"},
    };
    for (const Refusal &c : cases) {
        SCOPED_TRACE(c.what);
        auto smtp = server(c.mode, c.cert);
        ASSERT_TRUE(smtp->ok());
        const ActionResult r =
            run({QStringLiteral("127.0.0.1|%1").arg(smtp->port()),
                 QStringLiteral("%1|%2").arg(SmtpSandbox::account, FakeSecrets::storedForm(c.code)),
                 "a@example.com||", "Subject|Body", ""});
        EXPECT_TRUE(r.error.startsWith(c.error)) << r.error.toStdString();
        EXPECT_TRUE(smtp->messages().isEmpty());
        const QStringList said = smtp->transcript();
        EXPECT_EQ(said.contains("AUTH"), c.code != SmtpSandbox::code)
            << said.join(' ').toStdString();
        EXPECT_FALSE(said.contains("MAIL"));
        // The server was reached: the refusal is the client's own.
        if (c.mode != Mode::ImplicitTls) {
            EXPECT_TRUE(said.contains("EHLO"));
        }
    }
}

TEST_F(MailSmtpTest, CheckLogsInWithoutSending) {
    auto smtp = server(Mode::StartTls);
    ASSERT_TRUE(smtp->ok());
    EXPECT_EQ(checkSmtpServer(services, "127.0.0.1", smtp->port(), SmtpSandbox::account,
                              SmtpSandbox::code),
              "");
    EXPECT_EQ(checkSmtpServer(services, "127.0.0.1", smtp->port(), SmtpSandbox::account, "nope"),
              "SMTP登录失败，账号或授权码不正确");
    const QStringList said = smtp->transcript();
    EXPECT_EQ(said.count("AUTH"), 2);
    EXPECT_TRUE(said.contains("NOOP"));
    EXPECT_FALSE(said.contains("MAIL"));
    EXPECT_TRUE(smtp->messages().isEmpty());
}

TEST_F(MailSmtpTest, UnreachableServersFailWithinTheConnectLimit) {
    // Bound but not listening: connections are refused.
    LoopbackSocket closed(false);
    const int closedPort = closed.port();
    ASSERT_GT(closedPort, 0);
    EXPECT_EQ(sendEmail(services, request(closedPort)),
              QStringLiteral("无法连接SMTP服务器：127.0.0.1:%1").arg(closedPort));

    // Accepts the connection (the kernel does) and never greets.
    LoopbackSocket silent(true);
    ASSERT_GT(silent.port(), 0);
    CurlMailer quick(certs->trusted(), 1);
    services.mailer = &quick;
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(sendEmail(services, request(silent.port())),
              QStringLiteral("连接SMTP服务器超时：127.0.0.1:%1").arg(silent.port()));
    // The limit ends the wait; without it the server response limit would be minutes.
    EXPECT_LT(waited.elapsed(), 10000);
}

TEST_F(MailSmtpTest, AMalformedAccountValueIsNotRepeatedInTheRunsError) {
    const ActionResult r =
        run({"127.0.0.1|25", "me@example.com|old-clear-code|x", "a@example.com||", "S|B", ""});
    EXPECT_EQ(r.error,
              "【发送邮件】任务数据有误：账号设置（账号|授权码）应为以“|”分隔的 2 项，实为 3 项");
}

struct BadInput {
    const char *what;
    std::function<void(MailRequest &, const QString &missing)> change;
    QString error;
};

TEST_F(MailSmtpTest, BadInputIsRefusedBeforeConnecting) {
    auto smtp = server(Mode::StartTls);
    ASSERT_TRUE(smtp->ok());
    const QString missing = files.filePath("gone.txt");
    const QString present = files.filePath("here.txt");
    writeFile(present, "x");
    const QList<BadInput> cases = {
        {"not an address", [](MailRequest &m, const QString &) { m.to = {"not-an-address"}; },
         "收件人格式不正确：not-an-address"},
        {"command smuggled in an address",
         [](MailRequest &m, const QString &) {
             m.to = {"a@example.com>\r\nRCPT TO:<evil@example.com"};
         },
         "收件人格式不正确：a@example.com>\r\nRCPT TO:<evil@example.com"},
        {"bad copy", [](MailRequest &m, const QString &) { m.cc = {"x@y"}; },
         "抄送格式不正确：x@y"},
        {"bad blind copy with a blank",
         [](MailRequest &m, const QString &) {
             m.bcc = {"ok@example.com", " b@example.com"};
         },
         "密送格式不正确： b@example.com"},
        {"no recipient", [](MailRequest &m, const QString &) { m.to.clear(); },
         "没有收件人，邮件未发送"},
        {"header in the subject",
         [](MailRequest &m, const QString &) { m.subject = "Hi\r\nBcc: evil@example.com"; },
         "邮件主题不能包含换行符"},
        {"lone line feed in the subject",
         [](MailRequest &m, const QString &) { m.subject = "Hi\nX-Evil: 1"; },
         "邮件主题不能包含换行符"},
        {"missing attachment",
         [&](MailRequest &m, const QString &gone) {
             m.attachments = {present, gone};
         },
         "有1个附件路径出错！"},
        {"attachment that is a folder",
         [&](MailRequest &m, const QString &) { m.attachments = {files.path()}; },
         "有1个附件路径出错！"},
        {"bad host", [](MailRequest &m, const QString &) { m.host = "smtp.example.com/x?"; },
         "SMTP服务器格式不正确"},
        {"bad account", [](MailRequest &m, const QString &) { m.account = "me"; },
         "发件账号格式不正确"},
    };
    for (const BadInput &c : cases) {
        SCOPED_TRACE(c.what);
        MailRequest m = request(smtp->port());
        c.change(m, missing);
        EXPECT_EQ(sendEmail(services, m), c.error);
    }
    // Not one connection was made.
    EXPECT_TRUE(smtp->transcript().isEmpty());
    EXPECT_TRUE(smtp->messages().isEmpty());
    // The same server takes a good mail, so the cases above were refused for their input.
    EXPECT_EQ(sendEmail(services, request(smtp->port())), "");
    EXPECT_EQ(smtp->messages().size(), 1);
}

// The editor's test button says what the server answered: a refused login in red, a mail the
// server took with the sent text.
TEST_F(MailSmtpTest, TheEditorsTestButtonShowsTheOutcome) {
    TempHome home;
    ScriptedQuestions questions;
    auto smtp = server(Mode::StartTls);
    ASSERT_TRUE(smtp->ok());
    TaskValues basic = basicValues(kinds::Mail, 1800000000.0);
    auto made = makeKindEditor({nullptr, 0, basic, 8, services});
    auto *e = dynamic_cast<setupMail *>(made.get());
    ASSERT_NE(e, nullptr);
    e->serverBox()->setEditText("127.0.0.1");
    e->portEntry()->setText(QString::number(smtp->port()));
    e->accountBox()->setEditText(SmtpSandbox::account);
    e->subjectEntry()->setText("周报");
    e->toEntry()->setText("a@example.com");
    e->bodyBox()->setPlainText("正文");

    e->codeEntry()->setText("wrong-code");
    questions.answer(Answer::Yes);
    QTest::mouseClick(e->testButton(), Qt::LeftButton);
    const QString refused = e->statusLine()->toPlainText();
    EXPECT_TRUE(refused.startsWith("邮件发送失败：SMTP登录失败，账号或授权码不正确"))
        << refused.toStdString();
    EXPECT_FALSE(refused.contains("wrong-code"));
    QTextCursor at(e->statusLine()->document());
    at.setPosition(2);
    EXPECT_EQ(at.charFormat().foreground().color(), QColor(Qt::red));
    EXPECT_TRUE(smtp->messages().isEmpty());

    e->codeEntry()->setText(SmtpSandbox::code);
    questions.answer(Answer::Yes);
    QTest::mouseClick(e->testButton(), Qt::LeftButton);
    EXPECT_EQ(e->statusLine()->toPlainText(), "命令已发出，请让收件人查收邮件！");
    EXPECT_EQ(smtp->messages().size(), 1);
}

} // namespace
