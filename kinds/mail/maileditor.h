#pragma once

#include "kinds/frame/kindeditorframe.h"
#include "kinds/frame/editortexts.h"
#include "kinds/mail/mailactions.h"

#include <QList>
#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTextEdit;

// The mail kind.
const EditorTexts &mailTexts();

// One SMTP preset: the text the server list shows, its host and port.
struct SmtpPreset {
    QString display;
    QString host;
    int port;
};
const QList<SmtpPreset> &smtpPresets();

// The e-mail kind editor: server, account and code, the mail and its attachments.
class setupMail : public KindEditorFrame {
    Q_OBJECT
public:
    // Asks for the files to attach; empty when cancelled.
    using FileChooser = std::function<QStringList(QWidget *parent)>;

    explicit setupMail(const KindEditorContext &context);

    // 检测: the connection check; a good account is remembered.
    void checkServer();
    // 发送邮件测试.
    void testSend();
    void choosePreset(int index);
    void chooseAccount(int index);
    void addAttachments();
    void deleteAttachments();
    void clearAttachments();

    void setFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }

    QComboBox *serverBox() const { return ctrl_server; }
    QLineEdit *portEntry() const { return ctrl_port; }
    QComboBox *accountBox() const { return ctrl_account; }
    QLineEdit *codeEntry() const { return ctrl_code; }
    QPushButton *checkButton() const { return ctrl_check; }
    QPushButton *testButton() const { return ctrl_test; }
    QLineEdit *subjectEntry() const { return ctrl_subject; }
    QLineEdit *toEntry() const { return ctrl_to; }
    QLineEdit *ccEntry() const { return ctrl_cc; }
    QLineEdit *bccEntry() const { return ctrl_bcc; }
    QPushButton *addButton() const { return ctrl_add; }
    QPushButton *deleteButton() const { return ctrl_delete; }
    QPushButton *clearButton() const { return ctrl_clear; }
    QLabel *countLabel() const { return ctrl_count; }
    QTableWidget *attachmentTable() const { return ctrl_files; }
    QTextEdit *bodyBox() const { return ctrl_body; }
    const QList<MailAccountEntry> &accounts() const { return m_accounts; }

    // The first failure of the SMTP fields or of the mail fields (with markers); empty when
    // they pass.
    QString smtpFieldsError() const;
    QString mailFieldsError() const;

protected:
    QString helpRemark() const override;
    void buildSettings(QVBoxLayout *layout) override;
    void setDefaults() override;
    void loadStored(const TaskRow &row) override;
    bool validate() override;
    QStringList kindValues() override;
    QString autoSummary(int target) override;

private:
    void buildServer(QVBoxLayout *layout);
    void buildMail(QVBoxLayout *layout);
    void fillAccounts();
    void appendAttachment(const QString &path);
    void updateCount();
    QStringList attachmentPaths() const;
    MailRequest request() const;
    QLineEdit *addressRow(QVBoxLayout *column, const QString &label, const QString &tip);

    QComboBox *ctrl_server = nullptr;
    QLineEdit *ctrl_port = nullptr;
    QComboBox *ctrl_account = nullptr;
    QLineEdit *ctrl_code = nullptr;
    QPushButton *ctrl_check = nullptr;
    QPushButton *ctrl_test = nullptr;
    QLineEdit *ctrl_subject = nullptr;
    QLineEdit *ctrl_to = nullptr;
    QLineEdit *ctrl_cc = nullptr;
    QLineEdit *ctrl_bcc = nullptr;
    QPushButton *ctrl_add = nullptr;
    QPushButton *ctrl_delete = nullptr;
    QPushButton *ctrl_clear = nullptr;
    QLabel *ctrl_count = nullptr;
    QTableWidget *ctrl_files = nullptr;
    QTextEdit *ctrl_body = nullptr;

    QList<MailAccountEntry> m_accounts;
    // The protected code, made when the row is confirmed.
    QString m_storedCode;
    FileChooser m_chooser;
};
