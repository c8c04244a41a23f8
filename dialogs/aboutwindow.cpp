#include "dialogs/aboutwindow.h"

#include "widgets/accessnames.h"
#include "core/database.h"
#include "core/helpers.h"
#include "core/programfolder.h"
#include "core/settings.h"
#include "dialogs/supportpictures.h"
#include "widgets/placement.h"
#include "widgets/fonts.h"
#include "widgets/imageload.h"
#include "widgets/markupview.h"
#include "widgets/windowicon.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// What the about window says about the program, in the markup of formatted texts.
QString aboutText() {
    return QStringLiteral(
               "　　%1是一个定时任务助手：把关机、静音、打开文件或网页、按键与鼠标操作、"
               "消息提醒、文件复制、发送邮件等五十一种操作排成任务，到点自动执行；消息框任务"
               "还能按用户的回答选择后续的子任务，组成完整的流程。\n"
               "　　本程序免费使用，不收取任何费用，"
               "<font size=9 color=red>也不接受任何形式的付款或捐赠。</font>"
               "左侧二维码只含程序名称和版本号。如果它对你有帮助，欢迎把它介绍给朋友，"
               "或把发现的问题和建议反馈给我们。\n"
               "　　使用说明见程序目录中的 readme.txt，也可随时点击主窗口的“欢迎屏”按钮查看。\n"
               "　　程序目录（数据库、图片和说明都在这里）：<a href=\"%2\">%3</a>　访问码：无\n")
        .arg(aboutinfo::PRODUCT_NAME,
             QUrl::fromLocalFile(programfolder::programFolder()).toString().toHtmlEscaped(),
             programfolder::programFolder().toHtmlEscaped());
}

QString welcomeSupportText() {
    return QStringLiteral("本程序免费使用，无需付款。觉得好用，就把它推荐给身边的朋友；"
                          "遇到问题或有好的想法，欢迎反馈。");
}

void setLineSpacing(QTextEdit *box, int pixels) {
    QTextCursor cursor(box->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat f;
    f.setLineHeight(pixels, QTextBlockFormat::LineDistanceHeight);
    cursor.mergeBlockFormat(f);
}

void paintBackground(QTextEdit *box, const QColor &colour) {
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, colour);
    box->setPalette(pal);
}

QLabel *qrLabel(QWidget *parent, int side = 0) {
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("qr"));
    QImage qr = supportQrImage();
    if (side > 0)
        qr = qr.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    label->setPixmap(QPixmap::fromImage(qr));
    return label;
}

} // namespace

aboutWindow::aboutWindow(QWidget *mainWindow) : QDialog(mainWindow) {
    setWindowTitle(QStringLiteral("关于..."));
    setWindowIcon(programWindowIcon());
    setModal(true);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto *top = new QHBoxLayout;
    auto *logo = new QLabel(this);
    logo->setPixmap(loadImage(QStringLiteral("logo.png")));
    top->addWidget(logo);
    auto *names = new QVBoxLayout;
    auto *product = new QLabel(aboutinfo::PRODUCT_NAME, this);
    product->setFont(makeFont(QStringLiteral("宋体"), 16, true));
    names->addWidget(product);
    auto *version = new QLabel(QStringLiteral("版本号：%1").arg(aboutinfo::VERSION), this);
    version->setObjectName(QStringLiteral("version"));
    version->setFont(makeFont(QStringLiteral("宋体"), 11));
    version->setStyleSheet(QStringLiteral("color: #C000C0"));
    version->setAlignment(Qt::AlignRight);
    names->addWidget(version);
    auto *date = new QLabel(aboutinfo::RELEASE_DATE, this);
    date->setFont(makeFont(QStringLiteral("宋体"), 9));
    date->setAlignment(Qt::AlignRight);
    names->addWidget(date);
    top->addLayout(names, 1);
    layout->addLayout(top);

    auto *support = new QGroupBox(QStringLiteral("支持作者"), this);
    auto *supportRow = new QHBoxLayout(support);
    supportRow->addWidget(qrLabel(support, 105));
    m_text = new QTextEdit(support);
    m_text->setFont(makeFont(QStringLiteral("宋体"), 9));
    paintBackground(m_text, QColor(QStringLiteral("#FFFFEE")));
    textWidgetInsertText(m_text, aboutText(), 48, 4, 0, 0, 1);
    setLineSpacing(m_text, 8);
    m_text->setFixedSize(charsWidth(m_text, 70),
                         (QFontMetrics(m_text->font()).height() + 8) * 6 + 8);
    m_text->moveCursor(QTextCursor::Start);
    setAccessible(m_text, QStringLiteral("关于本软件"));
    supportRow->addWidget(m_text, 1);
    layout->addWidget(support);

    m_close = new QPushButton(QStringLiteral("关闭"), this);
    m_close->setMinimumWidth(charsWidth(m_close, 12));
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(m_close, 0, Qt::AlignHCenter);

    if (const QScreen *screen = this->screen())
        placement::centreIn(this, screen->geometry());
}

readmeWindow::readmeWindow(QWidget *mainWindow) : QDialog(mainWindow) {
    setWindowTitle(QStringLiteral("“%1”说明").arg(aboutinfo::PRODUCT_NAME));
    setWindowIcon(programWindowIcon());
    setModal(true);
    // No minimise button: the window is closed, not put away.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);

    auto *layout = new QVBoxLayout(this);
    m_text = new QTextEdit(this);
    m_text->setFont(makeFont(QStringLiteral("宋体"), 11));
    paintBackground(m_text, QColor(QStringLiteral("#FFFFEE")));
    m_text->verticalScrollBar()->setFixedWidth(16);
    setAccessible(m_text, QStringLiteral("软件说明"));
    layout->addWidget(m_text, 1);

    auto *bottom = new QHBoxLayout;
    auto *support = new QGroupBox(QStringLiteral("打赏作者"), this);
    support->setAlignment(Qt::AlignHCenter);
    support->setStyleSheet(QStringLiteral("QGroupBox::title { color: blue; }"));
    support->setFont(makeFont(QStringLiteral("黑体"), 11, true));
    auto *supportRow = new QHBoxLayout(support);
    supportRow->addWidget(qrLabel(support, 105));
    auto *request = new QTextEdit(support);
    request->setFont(font());
    paintBackground(request, palette().color(QPalette::Window));
    request->setTextColor(Qt::darkGreen);
    request->setPlainText(welcomeSupportText());
    request->setReadOnly(true);
    request->setFixedSize(charsWidth(request, 40),
                          QFontMetrics(request->font()).lineSpacing() * 5 + 8);
    setAccessible(request, QStringLiteral("打赏说明"));
    supportRow->addWidget(request);
    bottom->addWidget(support);
    bottom->addStretch(1);
    m_dontShow = new QCheckBox(QStringLiteral("不再显示本窗口"), this);
    m_dontShow->setChecked(setup::intValue(setup::Welcome) == 0);
    bottom->addWidget(m_dontShow, 0, Qt::AlignBottom);
    m_close = new QPushButton(QStringLiteral("关闭"), this);
    m_close->setMinimumWidth(charsWidth(m_close, 10));
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    bottom->addWidget(m_close, 0, Qt::AlignBottom);
    layout->addLayout(bottom);

    m_found = reload();

    setMinimumSize(720, 580);
    resize(720, 580);
    placement::centreOn(this);
}

bool readmeWindow::reload() {
    const QString file = programfolder::programFile(aboutinfo::README_FILE);
    if (!QFile::exists(file))
        return false;
    m_text->clear();
    textWidgetInsertText(m_text, getTextfileContent(file), 48, 4, 0, 0, 1);
    setLineSpacing(m_text, 5);
    m_text->moveCursor(QTextCursor::Start);
    return true;
}

void readmeWindow::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_F5) {
        reload();
        return;
    }
    QDialog::keyPressEvent(event);
}

void readmeWindow::store() {
    if (m_stored)
        return;
    m_stored = true;
    updateDbSetup(setup::Welcome, m_dontShow->isChecked() ? 0 : 1);
}

void readmeWindow::done(int r) {
    store();
    QDialog::done(r);
}

void readmeWindow::closeEvent(QCloseEvent *event) {
    store();
    QDialog::closeEvent(event);
}

void about(QWidget *mainWindow) {
    aboutWindow window(mainWindow);
    window.exec();
}

void readme(QWidget *mainWindow) {
    readmeWindow window(mainWindow);
    if (!window.hasText())
        return;
    window.exec();
}
