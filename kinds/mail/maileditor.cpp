#include "kinds/mail/maileditor.h"

#include "kinds/frame/editorregistry.h"

#include "core/actionguard.h"
#include "core/catalogue.h"
#include "core/helpers.h"
#include "core/statusmarkers.h"
#include "core/taskrecord.h"
#include "kinds/mail/mailrules.h"
#include "widgets/accessnames.h"
#include "widgets/imageload.h"
#include "widgets/questionbox.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

const QString STR_KIND_TITLE = QStringLiteral("发送电子邮件");
const QString STR_SMTP_ERROR = QStringLiteral("SMTP设置错误");
const int COLUMN_PATH = 0;
const int COLUMN_SIZE = 1;
const int COLUMN_BYTES = 2;

QString sizeText(qint64 bytes) {
    return getFilesize_auto(QString(), bytes);
}

// A "|" would split the stored record in the wrong place.
bool splitsRecord(const QString &text) {
    return text.contains(QLatin1Char('|'));
}

} // namespace

const EditorTexts &mailTexts() {
    static const EditorTexts family("mail", {{kinds::Mail, STR_KIND_TITLE, QString()}});
    return family;
}

const QList<SmtpPreset> &smtpPresets() {
    static const QList<SmtpPreset> presets = {
        {QStringLiteral("新浪邮箱(sina.com)"), "smtp.sina.com", 25},
        {QStringLiteral("新浪VIP邮箱(vip.sina.com)"), "smtp.vip.sina.com", 25},
        {QStringLiteral("QQ邮箱(qq.com)"), "smtp.qq.com", 25},
        {QStringLiteral("腾讯企业邮箱(exmail.qq.com)"), "smtp.exmail.qq.com", 465},
        {QStringLiteral("网易邮箱(163.com)"), "smtp.163.com", 25},
        {QStringLiteral("搜狐邮箱(sohu.com)"), "smtp.sohu.com", 25},
        {QStringLiteral("Tom邮箱(tom.com)"), "smtp.tom.com", 25},
        {QStringLiteral("126邮箱(126.com)"), "smtp.126.com", 25},
        {QStringLiteral("263邮箱(263.net)"), "smtp.263.net", 25},
        {QStringLiteral("21CN(21cn.com)"), "smtp.21cn.com", 25},
        {QStringLiteral("阿里云邮箱(aliyun.com)"), "smtp.aliyun.com", 25},
        {QStringLiteral("移动139邮箱(139.com)"), "smtp.139.com", 25},
        {QStringLiteral("谷歌邮箱(gmail.com)"), "smtp.gmail.com", 587},
        {QStringLiteral("Foxmail邮箱(foxmail.com)"), "smtp.qq.com", 25},
        {QStringLiteral("HotMail邮箱(hotmail.com)"), "smtp.office365.com", 587},
        {QStringLiteral("中国雅虎(yahoo.com.cn)"), "smtp.mail.yahoo.com", 587},
        {QStringLiteral("中华网邮箱(china.com)"), "smtp.china.com", 25},
        {QStringLiteral("微软HotMail邮箱(outlook.com)"), "smtp.office365.com", 587},
    };
    return presets;
}

setupMail::setupMail(const KindEditorContext &context) : KindEditorFrame(context) {
    m_chooser = [](QWidget *parent) {
        return QFileDialog::getOpenFileNames(parent, QStringLiteral("选择附件"), QString(),
                                             QStringLiteral("所有文件 (*.*)"));
    };
    buildFrame(Options());
}

QString setupMail::helpRemark() const {
    return QStringList{
        QStringLiteral(
            "    发送邮件前，需要先设置 <font color=#0000ff >SMTP "
            "服务器参数</font>，使用自己的<font color=#ff0000 >邮箱账号</font>和<font "
            "color=#ff0000 >授权码</font>，成功连接服务器后才能发送。本软件会<font color=#ff0000 "
            ">自动保存</font>连接成功账号，下次使用时只要选择账号即可。"),
        QStringLiteral(
            "    软件提供常见的 SMTP 服务器，选用后会自己填补端口号。SMTP服务器设置里的<font "
            "color=#ff0000 "
            ">授权码</font>，是指服务器给该账号授权给第三方软件使用的验证码，不是账号的密码（个别"
            "服务会把密码当成授权码），授权码需要登录服务器的设置页面索取（需要启开SMTP服务）。"),
        QStringLiteral("    要测试邮件发送时，<font color=#008000 "
                       ">建议先给自己来一封</font>，能收到就相当于测试成功了！其实用SMTP服务器设"
                       "置中的【检测】提示连接成功也算成功了。"),
        QStringLiteral(
            "    邮件填写时，<font color=#0000ff >主送</font>是只收件人，多个收件人可用<font "
            " bold=1 color=#0000ff >分号</font>或<font color=#0000ff "
            ">逗号</font>隔开，抄送、密送一般不填，附件不建议太大，否则容量发送失败。"),
    }
        .join(QStringLiteral("\n\n"));
}

void setupMail::buildSettings(QVBoxLayout *layout) {
    buildServer(layout);
    buildMail(layout);
}

void setupMail::buildServer(QVBoxLayout *layout) {
    auto *row = new QHBoxLayout;
    auto *frame = new QGroupBox(QStringLiteral("SMTP服务器设置"), this);
    auto *grid = new QVBoxLayout(frame);

    auto *serverRow = new QHBoxLayout;
    auto *serverLabel = new QLabel(QStringLiteral("服务器"), frame);
    ctrl_server = new QComboBox(frame);
    ctrl_server->setEditable(true);
    ctrl_server->setMinimumContentsLength(22);
    for (const SmtpPreset &p : smtpPresets())
        ctrl_server->addItem(p.display);
    ctrl_server->setCurrentIndex(-1);
    ctrl_server->setEditText(QString());
    connect(ctrl_server, &QComboBox::activated, this, &setupMail::choosePreset);
    auto *portLabel = new QLabel(QStringLiteral(" 端口"), frame);
    ctrl_port = new QLineEdit(frame);
    ctrl_port->setFixedWidth(60);
    serverRow->addWidget(serverLabel);
    serverRow->addWidget(ctrl_server, 1);
    serverRow->addWidget(portLabel);
    serverRow->addWidget(ctrl_port);
    grid->addLayout(serverRow);

    auto *accountRow = new QHBoxLayout;
    auto *accountLabel = new QLabel(QStringLiteral("账号"), frame);
    ctrl_account = new QComboBox(frame);
    ctrl_account->setEditable(true);
    ctrl_account->setMinimumContentsLength(22);
    connect(ctrl_account, &QComboBox::activated, this, &setupMail::chooseAccount);
    auto *codeLabel = new QLabel(QStringLiteral(" 授权码"), frame);
    ctrl_code = new QLineEdit(frame);
    // The code is never shown.
    ctrl_code->setEchoMode(QLineEdit::Password);
    ctrl_code->setFixedWidth(100);
    ctrl_check = new QPushButton(QStringLiteral("检测"), frame);
    connect(ctrl_check, &QPushButton::clicked, this, &setupMail::checkServer);
    accountRow->addWidget(accountLabel);
    accountRow->addWidget(ctrl_account, 1);
    accountRow->addWidget(codeLabel);
    accountRow->addWidget(ctrl_code);
    accountRow->addWidget(ctrl_check);
    grid->addLayout(accountRow);

    ctrl_test = makeTestButton(QStringLiteral("发送邮件测试"), QStringLiteral("48_mail.ico"), 0,
                               QStringLiteral("尝试@1发送邮件@1\n建议用SMTP@1检测@1来测试\n只要通"
                                              "过SMTP测试一般不会有问题\n@1注意@1：邮件可能会被@1发"
                                              "出@1"));
    connect(ctrl_test, &QPushButton::clicked, this, &setupMail::testSend);
    row->addWidget(frame, 1);
    row->addWidget(ctrl_test);
    layout->addLayout(row);

    createToolTip(ctrl_check, QStringLiteral("@1检测@1SMTP服务器连接@2是否正常@2"));
    const QString serverTip = QStringLiteral(
        "指定@1SMTP服务器@1地址\n提供常用的邮箱服务器地址\n列表中无时可手动输入指定");
    createToolTip(serverLabel, serverTip);
    createToolTip(ctrl_server, serverTip);
    const QString portTip =
        QStringLiteral("指定SMTP服务器@1端口号@1\n选择常用服务器后会@2自动填写@2");
    createToolTip(portLabel, portTip);
    createToolTip(ctrl_port, portTip);
    const QString accountTip = QStringLiteral(
        "指SMTP服务器的@1账号@1\n如：someone@example.com\n检测成功后软件会@2记录@2账号信息\n选"
        "择已有的账号会@2自动补充@2其他信息");
    createToolTip(accountLabel, accountTip);
    createToolTip(ctrl_account, accountTip);
    const QString codeTip =
        QStringLiteral("指定SMTP账号的@1授权码@1\n注意不是账号密码(部分服务器与密码一致)");
    createToolTip(codeLabel, codeTip);
    createToolTip(ctrl_code, codeTip);
}

QLineEdit *setupMail::addressRow(QVBoxLayout *column, const QString &label, const QString &tip) {
    auto *row = new QHBoxLayout;
    auto *l = new QLabel(label, this);
    auto *entry = new QLineEdit(this);
    row->addWidget(l);
    row->addWidget(entry, 1);
    column->addLayout(row);
    createToolTip(l, tip);
    createToolTip(entry, tip);
    return entry;
}

void setupMail::buildMail(QVBoxLayout *layout) {
    auto *frame = new QGroupBox(QStringLiteral("邮件填写"), this);
    auto *row = new QHBoxLayout(frame);
    auto *left = new QVBoxLayout;
    ctrl_subject =
        addressRow(left, QStringLiteral("邮件主题"), QStringLiteral("填写邮件的@1主题@1"));
    const QString second = QStringLiteral("\n支持多个地址，用@1逗号@1或@1分号@1隔开");
    ctrl_to = addressRow(left, QStringLiteral("主 送"),
                         QStringLiteral("指主要@2收件人@2的@1邮件地址@1") + second);
    ctrl_cc = addressRow(left, QStringLiteral("抄 送"),
                         QStringLiteral("指要@2抄送@2的@1邮件地址@1") + second);
    ctrl_bcc = addressRow(left, QStringLiteral("密 送"),
                          QStringLiteral("指要@2密送@2的@1邮件地址@1") + second);

    auto *files = new QHBoxLayout;
    files->addWidget(new QLabel(QStringLiteral("附件管理"), this));
    const auto imageButton = [this, files](const QString &image, const QString &tip) {
        auto *b = new QPushButton(this);
        b->setIcon(QIcon(loadImage(image)));
        b->setFixedSize(22, 22);
        createToolTip(b, tip);
        files->addWidget(b);
        return b;
    };
    ctrl_add = imageButton(QStringLiteral("add.png"),
                           QStringLiteral("@1添加附件@1，可多选\n不建议选用大文件"));
    ctrl_delete = imageButton(QStringLiteral("delete.png"), QStringLiteral("@1删除@1选中的附件"));
    ctrl_clear = imageButton(QStringLiteral("clean.png"), QStringLiteral("@1清空@1所有附件"));
    connect(ctrl_add, &QPushButton::clicked, this, &setupMail::addAttachments);
    connect(ctrl_delete, &QPushButton::clicked, this, &setupMail::deleteAttachments);
    connect(ctrl_clear, &QPushButton::clicked, this, &setupMail::clearAttachments);
    files->addStretch(1);
    ctrl_count = new QLabel(this);
    ctrl_count->setStyleSheet(QStringLiteral("color: purple"));
    files->addWidget(ctrl_count);
    left->addLayout(files);

    ctrl_files = new QTableWidget(0, 3, this);
    setAccessible(ctrl_files, QStringLiteral("附件列表"));
    ctrl_files->setHorizontalHeaderLabels(
        {QStringLiteral("路径"), QStringLiteral("容量"), QStringLiteral("size")});
    ctrl_files->setColumnWidth(COLUMN_PATH, 150);
    ctrl_files->setColumnWidth(COLUMN_SIZE, 40);
    ctrl_files->setColumnHidden(COLUMN_BYTES, true);
    ctrl_files->verticalHeader()->setDefaultSectionSize(16);
    ctrl_files->verticalHeader()->hide();
    ctrl_files->setSelectionBehavior(QAbstractItemView::SelectRows);
    ctrl_files->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ctrl_files->setFixedHeight(16 * 4 + ctrl_files->horizontalHeader()->sizeHint().height() + 4);
    left->addWidget(ctrl_files);
    row->addLayout(left, 1);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    row->addWidget(line);
    row->addWidget(new QLabel(QStringLiteral("邮\n件\n内\n容"), this));
    ctrl_body = new QTextEdit(this);
    ctrl_body->setAcceptRichText(false);
    ctrl_body->setUndoRedoEnabled(true);
    ctrl_body->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 20);
    createToolTip(ctrl_body, QStringLiteral("邮件的@1信息内容@1"));
    row->addWidget(ctrl_body, 1);
    layout->addWidget(frame);
}

void setupMail::fillAccounts() {
    const QString typed = ctrl_account->currentText();
    ctrl_account->clear();
    for (const MailAccountEntry &e : m_accounts)
        ctrl_account->addItem(e.account);
    ctrl_account->setCurrentIndex(-1);
    ctrl_account->setEditText(typed);
}

void setupMail::setDefaults() {
    QStringList errors;
    m_accounts = loadMailAccounts(services(), &errors);
    fillAccounts();
    ctrl_count->setText(QStringLiteral("%1个，共%2").arg(0).arg(QStringLiteral("0 KB")));
    if (!errors.isEmpty())
        setStatus(errors.first());
}

void setupMail::loadStored(const TaskRow &row) {
    const QStringList server = splitMulti(row.command);
    if (server.size() == 2) {
        ctrl_server->setEditText(server.at(0));
        ctrl_port->setText(server.at(1));
    }
    const QStringList account = splitMulti(row.parameter1);
    QString status;
    if (account.size() == 2) {
        ctrl_account->setEditText(account.at(0));
        ctrl_code->setText(readMailCode(services(), account.at(1), &status));
    }
    const QStringList to = splitMulti(row.parameter2);
    if (to.size() == 3) {
        ctrl_to->setText(to.at(0));
        ctrl_cc->setText(to.at(1));
        ctrl_bcc->setText(to.at(2));
    }
    const QString text = row.parameter3;
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    ctrl_subject->setText(bar < 0 ? text : text.left(bar));
    ctrl_body->setPlainText(bar < 0 ? QString() : text.mid(bar + 1));
    QStringList dropped;
    if (!row.object.isEmpty())
        for (const QString &path : splitMulti(row.object)) {
            if (QFileInfo(QDir::fromNativeSeparators(path)).isFile())
                appendAttachment(path);
            else
                dropped.append(path);
        }
    if (ctrl_files->rowCount() > 0)
        updateCount();
    if (!dropped.isEmpty())
        status = QStringLiteral("有@1%1@1个附件路径不存在，已删除：%2")
                     .arg(dropped.size())
                     .arg(dropped.join(QStringLiteral("、")));
    if (!status.isEmpty())
        setStatus(status);
}

void setupMail::choosePreset(int index) {
    if (index < 0 || index >= smtpPresets().size())
        return;
    const SmtpPreset &p = smtpPresets().at(index);
    ctrl_port->setText(QString::number(p.port));
    ctrl_server->setEditText(p.host);
}

void setupMail::chooseAccount(int index) {
    if (index < 0 || index >= m_accounts.size())
        return;
    const MailAccountEntry &e = m_accounts.at(index);
    ctrl_server->setEditText(e.host);
    ctrl_port->setText(e.port);
    ctrl_code->setText(e.code);
}

QString setupMail::smtpFieldsError() const {
    const QString host = ctrl_server->currentText();
    if (host.size() < 3)
        return QStringLiteral("请正确填写SMTP服务器");
    if (!mailrules::isHost(host))
        return QStringLiteral("SMTP服务器格式不正确");
    const QString port = ctrl_port->text();
    bool digits = !port.isEmpty();
    for (const QChar c : port)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digits || port.toInt() < 1 || port.toInt() > 65535)
        return QStringLiteral("请正确填写SMTP端口");
    if (!mailrules::isAddress(ctrl_account->currentText()))
        return QStringLiteral("发件账号格式不正确");
    if (ctrl_code->text().size() < 3)
        return QStringLiteral("请正确填写授权码");
    return QString();
}

QString setupMail::mailFieldsError() const {
    if (ctrl_subject->text().isEmpty())
        return QStringLiteral("请填写邮件@1主题@1");
    if (mailrules::pieces(ctrl_to->text()).isEmpty())
        return QStringLiteral("请填写@1收件人@1");
    const QList<std::pair<QLineEdit *, QString>> fields = {
        {ctrl_to, QStringLiteral("收件人@1格式@1不正确：@2%1@2")},
        {ctrl_cc, QStringLiteral("抄送@1格式@1不正确：@2%1@2")},
        {ctrl_bcc, QStringLiteral("密送@1格式@1不正确：@2%1@2")},
    };
    for (const auto &[entry, text] : fields) {
        const QStringList bad = mailrules::badAddresses(mailrules::pieces(entry->text()));
        if (!bad.isEmpty())
            return text.arg(bad.join(QLatin1Char(',')));
    }
    if (ctrl_body->toPlainText().isEmpty())
        return QStringLiteral("请填写邮件@1信息内容@1");
    if (splitsRecord(ctrl_subject->text()) || splitsRecord(ctrl_body->toPlainText()))
        return QStringLiteral("邮件主题和内容中不能使用“@1|@1”字符");
    for (const QString &path : attachmentPaths())
        if (splitsRecord(path))
            return QStringLiteral("附件路径中不能使用“@1|@1”字符：@2%1@2").arg(path);
    return QString();
}

MailRequest setupMail::request() const {
    MailRequest m;
    m.host = ctrl_server->currentText();
    m.port = ctrl_port->text().toInt();
    m.account = ctrl_account->currentText();
    m.code = ctrl_code->text();
    m.subject = ctrl_subject->text();
    m.body = ctrl_body->toPlainText();
    m.attachments = attachmentPaths();
    const auto valid = [](const QLineEdit *entry) {
        QStringList out;
        for (const QString &a : mailrules::pieces(entry->text()))
            if (mailrules::isAddress(a))
                out.append(a);
        return out;
    };
    m.to = valid(ctrl_to);
    m.cc = valid(ctrl_cc);
    m.bcc = valid(ctrl_bcc);
    return m;
}

void setupMail::checkServer() {
    const QString invalid = smtpFieldsError();
    if (!invalid.isEmpty()) {
        setStatus(QStringLiteral("@1") + invalid + QStringLiteral("@1！！！"), true);
        questionbox::ask(this, questionbox::Icon::Critical, questionbox::Buttons::Ok,
                         STR_SMTP_ERROR, invalid);
        regrabInput();
        return;
    }
    setStatus(QStringLiteral("开始尝试连接 SMTP ，请稍等..."));
    const MailRequest m = request();
    const QString failed = checkSmtpServer(services(), m.host, m.port, m.account, m.code);
    if (!failed.isEmpty()) {
        setStatus(QStringLiteral("SMTP@1连接失败@1！请检设置是否有误。"));
        questionbox::ask(this, questionbox::Icon::Critical, questionbox::Buttons::Ok,
                         QStringLiteral("SMTP连接错误"),
                         QStringLiteral("SMTP连接失败，请检查设置是否有误。\n") + failed);
        regrabInput();
        return;
    }
    rememberMailAccount(m_accounts, {m.account, m.host, ctrl_port->text(), m.code});
    fillAccounts();
    const QString notSaved = saveMailAccounts(services(), m_accounts);
    if (!notSaved.isEmpty()) {
        setStatus(QStringLiteral("SMTP@1连接成功@1！但账号信息未保存：") + notSaved);
        return;
    }
    setStatus(QStringLiteral("SMTP@1连接成功@1！已记录当前账号信息。"));
    questionbox::showInfo(this, QStringLiteral("SMTP连接成功"),
                          QStringLiteral("SMTP服务器连接成功！已保存当前账号信息。"));
    regrabInput();
}

void setupMail::testSend() {
    const QString invalidServer = smtpFieldsError();
    if (!invalidServer.isEmpty()) {
        setStatus(QStringLiteral("@1") + invalidServer + QStringLiteral("@1！！！"), true);
        return;
    }
    const QString invalidMail = mailFieldsError();
    if (!invalidMail.isEmpty()) {
        setStatus(invalidMail + QStringLiteral("！！！"), true);
        return;
    }
    const bool go = questionbox::askYesNo(
        this, QStringLiteral("发送邮件测试"),
        QStringLiteral("确定要测试邮件发送功能吗？继续测试发送邮件可能会被发送成功。\n测试可尝试给"
                       "自己发送邮件，或检测SMTP设置正确即可。"));
    regrabInput();
    if (!go)
        return;
    const MailRequest mail = request();
    const QString error =
        guardedAction([&] { return ActionResult::failure(sendEmail(services(), mail)); }).error;
    if (!error.isEmpty()) {
        setStatus(QStringLiteral("@1邮件发送失败：") + error + QStringLiteral("@1"), true);
        return;
    }
    setStatus(QStringLiteral("命令已发出，请让@2收件人@2查收邮件！"));
}

bool setupMail::validate() {
    const QString invalidServer = smtpFieldsError();
    if (!invalidServer.isEmpty()) {
        questionbox::ask(this, questionbox::Icon::Critical, questionbox::Buttons::Ok,
                         STR_SMTP_ERROR, invalidServer);
        regrabInput();
        return false;
    }
    const QString invalidMail = mailFieldsError();
    if (!invalidMail.isEmpty()) {
        questionbox::ask(this, questionbox::Icon::Critical, questionbox::Buttons::Ok,
                         QStringLiteral("邮件填写错误"), statusmarkers::strip(invalidMail));
        regrabInput();
        return false;
    }
    QString error;
    m_storedCode = protectMailCode(services(), ctrl_code->text(), &error);
    if (!error.isEmpty()) {
        questionbox::ask(this, questionbox::Icon::Critical, questionbox::Buttons::Ok,
                         STR_SMTP_ERROR, error);
        regrabInput();
        return false;
    }
    return true;
}

QStringList setupMail::kindValues() {
    const MailRequest m = request();
    const QChar sep = QLatin1Char(';');
    return {
        m.host + QLatin1Char('|') + ctrl_port->text(),
        m.account + QLatin1Char('|') + m_storedCode,
        m.to.join(sep) + QLatin1Char('|') + m.cc.join(sep) + QLatin1Char('|') + m.bcc.join(sep),
        m.subject + QLatin1Char('|') + m.body,
        m.attachments.join(QLatin1Char('|')),
    };
}

QString setupMail::autoSummary(int target) {
    const QStringList to = request().to;
    if (to.isEmpty())
        return QString();
    QString who =
        to.size() == 1 ? to.first() : QStringLiteral("%1 等%2人").arg(to.first()).arg(to.size());
    if (target == 1)
        who += QStringLiteral("=>《%1》").arg(ctrl_subject->text());
    return QStringLiteral("〖%1〗").arg(who);
}

void setupMail::appendAttachment(const QString &path) {
    const qint64 bytes = QFileInfo(QDir::fromNativeSeparators(path)).size();
    const int r = ctrl_files->rowCount();
    ctrl_files->insertRow(r);
    ctrl_files->setItem(r, COLUMN_PATH, new QTableWidgetItem(path));
    ctrl_files->setItem(r, COLUMN_SIZE, new QTableWidgetItem(sizeText(bytes)));
    ctrl_files->setItem(r, COLUMN_BYTES, new QTableWidgetItem(QString::number(bytes)));
}

QStringList setupMail::attachmentPaths() const {
    QStringList out;
    for (int r = 0; r < ctrl_files->rowCount(); ++r)
        out.append(ctrl_files->item(r, COLUMN_PATH)->text());
    return out;
}

void setupMail::updateCount() {
    qint64 total = 0;
    for (int r = 0; r < ctrl_files->rowCount(); ++r)
        total += ctrl_files->item(r, COLUMN_BYTES)->text().toLongLong();
    ctrl_count->setText(
        QStringLiteral("%1个，共%2").arg(ctrl_files->rowCount()).arg(sizeText(total)));
}

void setupMail::addAttachments() {
    const QStringList chosen = m_chooser(this);
    regrabInput();
    if (chosen.isEmpty())
        return;
    for (const QString &path : chosen)
        appendAttachment(QDir::toNativeSeparators(path));
    updateCount();
    setStatus(QStringLiteral("已添加@1%1@1个附件").arg(chosen.size()));
}

void setupMail::deleteAttachments() {
    QList<int> rows;
    for (const QModelIndex &i : ctrl_files->selectionModel()->selectedRows())
        rows.append(i.row());
    if (rows.isEmpty())
        return;
    const bool yes = questionbox::askYesNo(this, QStringLiteral("删除附件"),
                                           QStringLiteral("确定要删除选中的附件吗？"));
    regrabInput();
    if (!yes)
        return;
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (const int r : rows)
        ctrl_files->removeRow(r);
    updateCount();
    setStatus(QStringLiteral("已删除@1%1@1个附件！").arg(rows.size()));
}

void setupMail::clearAttachments() {
    const bool yes = questionbox::askYesNo(this, QStringLiteral("清空附件"),
                                           QStringLiteral("确定要清空所有附件吗？"));
    regrabInput();
    if (!yes)
        return;
    ctrl_files->setRowCount(0);
    updateCount();
    setStatus(QStringLiteral("已清空所有附件"));
}

void addMailEditors(EditorRegistry &editors) {
    editors.add<setupMail>(mailTexts());
}
