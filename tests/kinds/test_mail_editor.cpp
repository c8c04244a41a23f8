#include <QtGlobal>

#ifdef Q_OS_LINUX

#include "core/catalogue.h"
#include "core/database.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "core/taskstore.h"
#include "fakes/fakemailer.h"
#include "kinds/frame/kindeditors.h"
#include "kinds/mail/maileditor.h"
#include "kindtestsupport.h"
#include "platform/linux/sodiumsecrets.h"
#include "support/temphome.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

namespace {

using questionbox::Answer;

class MailEditorTest : public HomeTest {
protected:
    QTemporaryDir keys;
    SodiumSecrets secrets{keys.filePath("secret.key")};
    FakeMailer mailer;
    Services services = [this] {
        Services s;
        s.secrets = &secrets;
        s.mailer = &mailer;
        return s;
    }();
    ScriptedQuestions questions;
    TaskValues basic = basicValues(kinds::Mail, 1800000000.0);

    std::unique_ptr<setupMail> editor(qint64 taskId = 0) {
        auto e = makeKindEditor({nullptr, taskId, basic, 8, services});
        EXPECT_NE(dynamic_cast<setupMail *>(e.get()), nullptr);
        return std::unique_ptr<setupMail>(static_cast<setupMail *>(e.release()));
    }

    static void fillServer(setupMail &e, const QString &account, const QString &code,
                           const QString &host = "smtp.example.com", const QString &port = "587") {
        e.serverBox()->setEditText(host);
        e.portEntry()->setText(port);
        e.accountBox()->setEditText(account);
        e.codeEntry()->setText(code);
    }

    static void fillMail(setupMail &e) {
        e.subjectEntry()->setText("周报");
        e.toEntry()->setText("a@example.com，b@example.com");
        e.ccEntry()->setText("c@example.com");
        e.bccEntry()->setText("d@example.com");
        e.bodyBox()->setPlainText("正文");
    }

    // The stored kind values of a task.
    static QStringList stored(qint64 id) {
        const DbRows r = getDatabFromSQL(
            "SELECT command, parameter1, parameter2, parameter3, object FROM task WHERE id=?", {id},
            DB_TASK);
        if (!r.ok || r.rows.isEmpty())
            return {};
        QStringList out;
        for (const QVariant &v : r.rows.first())
            out.append(v.toString());
        return out;
    }

    // The bytes of the database and any journal beside it.
    QByteArray databaseBytes(const QString &name) const {
        QByteArray all;
        for (const char *suffix : {"", "-journal", "-wal"}) {
            QFile f(databasePath(name) + suffix);
            if (f.open(QIODevice::ReadOnly))
                all += f.readAll();
        }
        return all;
    }
};

TEST_F(MailEditorTest, OpensWithItsTitlePresetsAndMaskedCode) {
    auto e = editor();
    EXPECT_EQ(e->windowTitle(), "开始创建任务——发送电子邮件");
    EXPECT_TRUE(e->helpBox()->toPlainText().contains("建议先给自己来一封"));
    EXPECT_EQ(e->codeEntry()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(e->countLabel()->text(), "0个，共0 KB");
    ASSERT_EQ(e->serverBox()->count(), 18);
    EXPECT_EQ(smtpPresets().at(14).host, smtpPresets().at(17).host);
    e->serverBox()->setCurrentIndex(3);
    emit e->serverBox()->activated(3);
    EXPECT_EQ(e->portEntry()->text(), "465");
    EXPECT_EQ(e->serverBox()->currentText(), "smtp.exmail.qq.com");
}

struct FieldCase {
    const char *what;
    std::function<void(setupMail &)> change;
    QString smtpError;
    QString mailError;
};

TEST_F(MailEditorTest, FieldRulesNameTheFirstFailure) {
    const QList<FieldCase> cases = {
        {"all good", [](setupMail &) {}, "", ""},
        {"short host", [](setupMail &e) { e.serverBox()->setEditText("ab"); },
         "请正确填写SMTP服务器", ""},
        {"host form", [](setupMail &e) { e.serverBox()->setEditText("localhost"); },
         "SMTP服务器格式不正确", ""},
        {"port", [](setupMail &e) { e.portEntry()->setText("25a"); }, "请正确填写SMTP端口", ""},
        {"account", [](setupMail &e) { e.accountBox()->setEditText("me@"); }, "发件账号格式不正确",
         ""},
        {"code", [](setupMail &e) { e.codeEntry()->setText("ab"); }, "请正确填写授权码", ""},
        {"subject", [](setupMail &e) { e.subjectEntry()->clear(); }, "", "请填写邮件@1主题@1"},
        {"no recipient", [](setupMail &e) { e.toEntry()->setText(";"); }, "", "请填写@1收件人@1"},
        {"blank after the separator",
         [](setupMail &e) { e.toEntry()->setText("a@example.com; b@example.com"); }, "",
         "收件人@1格式@1不正确：@2 b@example.com@2"},
        {"bad copies", [](setupMail &e) { e.ccEntry()->setText("x;y@z"); }, "",
         "抄送@1格式@1不正确：@2x,y@z@2"},
        {"bad blind copy", [](setupMail &e) { e.bccEntry()->setText("d@example"); }, "",
         "密送@1格式@1不正确：@2d@example@2"},
        {"empty body", [](setupMail &e) { e.bodyBox()->clear(); }, "", "请填写邮件@1信息内容@1"},
        {"separator in the body", [](setupMail &e) { e.bodyBox()->setPlainText("a|b"); }, "",
         "邮件主题和内容中不能使用“@1|@1”字符"},
    };
    for (const FieldCase &c : cases) {
        SCOPED_TRACE(c.what);
        auto e = editor();
        fillServer(*e, "me@example.com", "code123");
        fillMail(*e);
        c.change(*e);
        EXPECT_EQ(e->smtpFieldsError(), c.smtpError);
        EXPECT_EQ(e->mailFieldsError(), c.mailError);
    }
}

TEST_F(MailEditorTest, CheckRemembersAccountsAndTheCodeIsNeverWrittenInClear) {
    const QString code = "Zq9-unique-code-777";
    auto e = editor();
    fillServer(*e, "me@example.com", code);
    questions.answer(Answer::Ok);
    QTest::mouseClick(e->checkButton(), Qt::LeftButton);
    ASSERT_EQ(mailer.checks().size(), 1);
    EXPECT_EQ(mailer.checks().first().code, code);
    EXPECT_EQ(e->statusLine()->toPlainText(), "SMTP连接成功！已记录当前账号信息。");
    EXPECT_EQ(questions.asked().last().title, "SMTP连接成功");

    // A second account joins the first; checking the first again replaces its settings.
    fillServer(*e, "other@example.com", "other-code", "smtp.other.com", "25");
    questions.answer(Answer::Ok);
    e->checkServer();
    fillServer(*e, "me@example.com", code, "smtp.example.com", "465");
    questions.answer(Answer::Ok);
    e->checkServer();
    const QList<MailAccountEntry> expected = {
        {"me@example.com", "smtp.example.com", "465", code},
        {"other@example.com", "smtp.other.com", "25", "other-code"}};
    EXPECT_EQ(loadMailAccounts(services), expected);
    const QString setting = getDatabSetup(setup::MailAccount);
    EXPECT_EQ(setting.count("sec1:"), 2);

    fillMail(*e);
    driveModal(*e, [&] { QTest::mouseClick(e->okButton(), Qt::LeftButton); });
    ASSERT_TRUE(e->isSuccess());
    const QStringList values = stored(e->createdId());
    ASSERT_EQ(values.size(), 5);
    EXPECT_EQ(values.at(0), "smtp.example.com|465");
    EXPECT_TRUE(values.at(1).startsWith("me@example.com|sec1:")) << values.at(1).toStdString();
    EXPECT_EQ(values.at(2), "a@example.com;b@example.com|c@example.com|d@example.com");
    EXPECT_EQ(values.at(3), "周报|正文");

    for (const QString &db : {DB_SYSTEM, DB_TASK}) {
        SCOPED_TRACE(db.toStdString());
        const QByteArray bytes = databaseBytes(db);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_FALSE(bytes.contains(code.toUtf8()));
        EXPECT_FALSE(bytes.contains("other-code"));
    }

    // Modifying shows the code again, masked.
    auto again = editor(e->createdId());
    EXPECT_EQ(again->codeEntry()->text(), code);
    EXPECT_EQ(again->accountBox()->count(), 2);
    again->accountBox()->setCurrentIndex(1);
    emit again->accountBox()->activated(1);
    EXPECT_EQ(again->serverBox()->currentText(), "smtp.other.com");
    EXPECT_EQ(again->codeEntry()->text(), "other-code");
}

TEST_F(MailEditorTest, AFailedCheckRemembersNothing) {
    mailer.fail("SMTP登录失败，账号或授权码不正确");
    auto e = editor();
    fillServer(*e, "me@example.com", "wrong-code");
    questions.answer(Answer::Ok);
    e->checkServer();
    EXPECT_EQ(e->statusLine()->toPlainText(), "SMTP连接失败！请检设置是否有误。");
    EXPECT_EQ(questions.asked().last().title, "SMTP连接错误");
    EXPECT_EQ(getDatabSetup(setup::MailAccount), "");
    // Invalid fields are not even tried.
    e->codeEntry()->setText("x");
    questions.answer(Answer::Ok);
    e->checkServer();
    EXPECT_EQ(questions.asked().last().text, "请正确填写授权码");
    EXPECT_EQ(mailer.checks().size(), 1);
}

TEST_F(MailEditorTest, OldClearCodesAreReadAndSealedWhenSaved) {
    ASSERT_TRUE(
        updateDbSetup(setup::MailAccount, "me@example.com;smtp.example.com;25;old-clear-code"));
    qint64 id = 0;
    ASSERT_TRUE(
        createTask(makeTaskValues(basic, {"smtp.example.com|25", "me@example.com|old-clear-code",
                                          "a@example.com||", "Hi|Body", ""}),
                   &id));
    auto e = editor(id);
    EXPECT_EQ(e->codeEntry()->text(), "old-clear-code");
    EXPECT_EQ(e->accounts().first().code, "old-clear-code");
    driveModal(*e, [&] { QTest::mouseClick(e->okButton(), Qt::LeftButton); });
    ASSERT_TRUE(e->isSuccess());
    const QString p1 = stored(id).value(1);
    ASSERT_TRUE(p1.startsWith("me@example.com|sec1:")) << p1.toStdString();
    EXPECT_EQ(secrets.unprotect(p1.mid(p1.indexOf('|') + 1)).text, "old-clear-code");

    // The memory is sealed the next time it is saved.
    QList<MailAccountEntry> accounts = loadMailAccounts(services);
    EXPECT_EQ(saveMailAccounts(services, accounts), "");
    const QString setting = getDatabSetup(setup::MailAccount);
    EXPECT_TRUE(setting.startsWith("me@example.com;smtp.example.com;25;sec1:"));
    EXPECT_FALSE(setting.contains("old-clear-code"));
    EXPECT_EQ(loadMailAccounts(services), accounts);
}

TEST_F(MailEditorTest, AttachmentsAreListedCountedAndDroppedWhenGone) {
    QTemporaryDir files;
    const QString a = files.filePath("a.txt");
    const QString b = files.filePath("b.bin");
    for (const auto &[path, size] : {std::pair{a, 1000}, std::pair{b, 2048}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'x'));
    }
    auto e = editor();
    e->setFileChooser([](QWidget *) { return QStringList(); });
    e->addAttachments();
    EXPECT_EQ(e->attachmentTable()->rowCount(), 0);
    e->setFileChooser([&](QWidget *) { return QStringList{a, b}; });
    QTest::mouseClick(e->addButton(), Qt::LeftButton);
    ASSERT_EQ(e->attachmentTable()->rowCount(), 2);
    EXPECT_EQ(e->attachmentTable()->item(1, 2)->text(), "2048");
    EXPECT_EQ(e->countLabel()->text(), "2个，共" + getFilesize_auto(QString(), 3048));
    EXPECT_EQ(e->statusLine()->toPlainText(), "已添加2个附件");

    e->attachmentTable()->selectRow(0);
    questions.answer(Answer::Yes);
    QTest::mouseClick(e->deleteButton(), Qt::LeftButton);
    ASSERT_EQ(e->attachmentTable()->rowCount(), 1);
    EXPECT_EQ(e->attachmentTable()->item(0, 0)->text(), b);
    EXPECT_EQ(e->statusLine()->toPlainText(), "已删除1个附件！");
    questions.answer(Answer::No);
    QTest::mouseClick(e->clearButton(), Qt::LeftButton);
    EXPECT_EQ(e->attachmentTable()->rowCount(), 1);

    // A stored task whose file is gone lists the rest and names the missing one.
    qint64 id = 0;
    ASSERT_TRUE(createTask(makeTaskValues(basic, {"smtp.example.com|25", "me@example.com|code1",
                                                  "a@example.com||", "Hi|Body", a + "|" + b}),
                           &id));
    QFile::remove(a);
    auto again = editor(id);
    ASSERT_EQ(again->attachmentTable()->rowCount(), 1);
    EXPECT_EQ(again->attachmentTable()->item(0, 0)->text(), b);
    EXPECT_EQ(again->statusLine()->toPlainText(), "有1个附件路径不存在，已删除：" + a);
}

TEST_F(MailEditorTest, TestSendAsksFirstAndSendsTheValidAddresses) {
    auto e = editor();
    fillServer(*e, "me@example.com", "code123");
    fillMail(*e);
    questions.answer(Answer::No);
    QTest::mouseClick(e->testButton(), Qt::LeftButton);
    EXPECT_TRUE(mailer.sent().isEmpty());
    EXPECT_EQ(questions.asked().last().title, "发送邮件测试");
    questions.answer(Answer::Yes);
    QTest::mouseClick(e->testButton(), Qt::LeftButton);
    ASSERT_EQ(mailer.sent().size(), 1);
    const MailMessage &m = mailer.sent().first().second;
    EXPECT_EQ(m.to, QStringList({"a@example.com", "b@example.com"}));
    EXPECT_EQ(m.cc, QStringList({"c@example.com"}));
    EXPECT_EQ(m.bcc, QStringList({"d@example.com"}));
    EXPECT_EQ(e->statusLine()->toPlainText(), "命令已发出，请让收件人查收邮件！");
}

} // namespace

#endif
