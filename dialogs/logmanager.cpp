#include "dialogs/logmanager.h"

#include "widgets/accessnames.h"
#include "core/catalogue.h"
#include "core/database.h"
#include "core/diag.h"
#include "core/helpers.h"
#include "widgets/placement.h"
#include "widgets/fonts.h"
#include "widgets/imageload.h"
#include "widgets/questionbox.h"
#include "widgets/statusline.h"
#include "widgets/taskicons.h"
#include "widgets/tooltip.h"
#include "widgets/treehelpers.h"
#include "widgets/windowicon.h"
#include "widgets/resizegrip.h"

#include <QDeadlineTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QThread>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int INT_ROW_HEIGHT = 22;
constexpr int INT_TABLE_ROWS = 8;
// How long opening waits for the logs' positions before it shows the window without them.
constexpr int INT_READY_WAIT_MS = 20;

// The column shows what fits; the whole reason is the row's tip, as rich text so that the tip
// wraps it instead of running off the screen.
void setReason(QTreeWidgetItem *item, const QString &reason) {
    item->setText(3, QString(reason).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    const QString tip = QStringLiteral("<p>") +
                        reason.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
                        QStringLiteral("</p>");
    for (int column = 0; column < 4; ++column)
        item->setToolTip(column, tip);
}

} // namespace

logManager::logManager(QWidget *mainWindow, int tipTime) : QDialog(mainWindow), m_tipTime(tipTime) {
    setWindowTitle(QStringLiteral("记录管理"));
    const QPixmap icon = loadImage(QStringLiteral("logs.ico"));
    setWindowIcon(icon.isNull() ? programWindowIcon() : QIcon(icon));
    setModal(true);
    imgTaskIcons = loadTaskIcons(20, 20);

    m_run.which = LogTable::Run;
    m_run.word = QStringLiteral("执行");
    m_err.which = LogTable::Error;
    m_err.word = QStringLiteral("错误");

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 10, 15, 10);
    layout->addWidget(buildPanel(m_run, QStringLiteral("任务执行记列表"),
                                 {QStringLiteral("名称 (id)"), QStringLiteral("类型"),
                                  QStringLiteral("时间"), QStringLiteral("情况")},
                                 {220, 200, 130, 60}, false));
    layout->addWidget(buildPanel(m_err, QStringLiteral("执行错误记录列表"),
                                 {QStringLiteral("名称 (id)"), QStringLiteral("类型"),
                                  QStringLiteral("时间"), QStringLiteral("原因")},
                                 {180, 180, 130, 250}, true),
                      1);

    auto *bottom = new QHBoxLayout;
    ctrl_status = new QTextEdit(this);
    configureStatusLine(ctrl_status, 2);
    bottom->addWidget(ctrl_status, 1);
    auto *grip = new ResizeGrip(this);
    grip->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    bindToolTip(grip, QStringLiteral("拖动可调整@1窗口大小@1"), tipTime);
    bottom->addWidget(grip, 0, Qt::AlignBottom);
    layout->addLayout(bottom);

    m_run.tree->installEventFilter(this);
    m_err.tree->installEventFilter(this);

    startPositions();

    adjustSize();
    setMinimumSize(size());
    placement::centreOn(this, mainWindow);
}

logManager::~logManager() {
    if (m_builder) {
        m_cancel = true;
        m_builder->wait();
        delete m_builder;
    }
}

void logManager::startPositions() {
    m_positions[0] = LogPositions::of(LogTable::Run);
    m_positions[1] = LogPositions::of(LogTable::Error);
    if (m_positions[0]->isBuilt() && m_positions[1]->isBuilt()) {
        positionsMade(true);
        return;
    }
    report(QStringLiteral("正在整理记录，请稍候…"));
    const auto note = [this](int table, int percent) {
        QMetaObject::invokeMethod(
            this,
            [this, table, percent] {
                if (!m_ready)
                    report(QStringLiteral("正在整理%1记录，请稍候…（%2%）")
                               .arg(table == 0 ? m_run.word : m_err.word)
                               .arg(percent));
            },
            Qt::QueuedConnection);
    };
    m_builder = QThread::create([this, note] {
        bool ok = true;
        for (int table = 0; table < 2 && ok; ++table)
            ok = m_positions[table]->build([&](int percent) { note(table, percent); }, m_cancel);
        releaseThreadConnections();
        QMetaObject::invokeMethod(
            this, [this, ok] { positionsMade(ok); }, Qt::QueuedConnection);
    });
    m_builder->start();
    // A log of ordinary length is ready at once, and the window opens filled.
    if (m_builder->wait(QDeadlineTimer(INT_READY_WAIT_MS)) && m_positions[0]->isBuilt() &&
        m_positions[1]->isBuilt())
        positionsMade(true);
}

void logManager::positionsMade(bool ok) {
    if (m_ready)
        return;
    m_ready = true;
    if (!ok)
        diag::write(QStringLiteral("log manager: the logs' positions were not made; pages are read "
                                   "without them"));
    refresh(m_run);
    refresh(m_err, true);
}

bool logManager::stillPreparing() {
    if (m_ready)
        return false;
    report(QStringLiteral("正在整理记录，请稍候…"));
    return true;
}

QWidget *logManager::buildPanel(Panel &p, const QString &title, const QStringList &headings,
                                const QList<int> &widths, bool growing) {
    auto *frame = new QGroupBox(title, this);
    auto *row = new QHBoxLayout(frame);

    p.tree = new QTreeWidget(frame);
    setAccessible(p.tree, p.word + QStringLiteral("记录"));
    setTreetableStyle(p.tree, INT_ROW_HEIGHT, QStringLiteral("Logs.Treeview"));
    setTreeColumns(p.tree, headings, widths);
    p.tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    p.tree->setIconSize(QSize(20, 20));
    const int height = p.tree->header()->sizeHint().height() + INT_TABLE_ROWS * INT_ROW_HEIGHT +
                       2 * p.tree->frameWidth();
    if (growing)
        p.tree->setMinimumHeight(height);
    else
        p.tree->setFixedHeight(height);
    int width = 2 * p.tree->frameWidth();
    for (int w : widths)
        width += w;
    p.tree->setMinimumWidth(width);
    row->addWidget(p.tree, 1, growing ? Qt::Alignment() : Qt::AlignTop);

    const QString w = p.word;
    auto *column = new QVBoxLayout;
    p.refresh = pictureButton(QStringLiteral("refresh.png"), QStringLiteral("刷新"),
                              QStringLiteral("@1刷新@1%1记录信息表").arg(w));
    p.remove = pictureButton(QStringLiteral("delete.png"), QStringLiteral("删除"),
                             QStringLiteral("@1删除@1当前%1记录数据").arg(w));
    p.clean = pictureButton(QStringLiteral("clean.png"), QStringLiteral("清空"),
                            QStringLiteral("@1清空@1所有%1记录数据").arg(w));
    p.pageUp = pictureButton(QStringLiteral("pageup.png"), QStringLiteral("上页"),
                             QStringLiteral("查看@1上一页@1%1记录").arg(w));
    p.pageDown = pictureButton(QStringLiteral("pagedown.png"), QStringLiteral("下页"),
                               QStringLiteral("查看@1下一页@1%1记录").arg(w));
    p.page = new QLineEdit(QStringLiteral("1"), frame);
    p.page->setFont(makeFont(QStringLiteral("宋体"), 12));
    p.page->setAlignment(Qt::AlignCenter);
    p.page->setFixedWidth(charsWidth(p.page, 2) + 12);
    bindToolTip(p.page,
                QStringLiteral("当前%1记录@1页数@1\n输入新@1页码@1后可@2回车@2键跳转").arg(w),
                m_tipTime);

    column->addWidget(p.refresh, 0, Qt::AlignHCenter);
    column->addWidget(p.remove, 0, Qt::AlignHCenter);
    column->addWidget(p.clean, 0, Qt::AlignHCenter);
    column->addStretch(1);
    column->addWidget(p.pageUp, 0, Qt::AlignHCenter);
    column->addWidget(p.page, 0, Qt::AlignHCenter);
    column->addWidget(p.pageDown, 0, Qt::AlignHCenter);
    row->addLayout(column);
    // A table of fixed height is as tall as its button column, so no empty band is left under
    // it inside the frame.
    if (!growing)
        p.tree->setFixedHeight(std::max(height, column->sizeHint().height()));

    const LogTable which = p.which;
    connect(p.refresh, &QToolButton::clicked, this, [this, which] { refresh(panel(which)); });
    connect(p.remove, &QToolButton::clicked, this, [this, which] { deleteRow(panel(which)); });
    connect(p.clean, &QToolButton::clicked, this, [this, which] { cleanLog(panel(which)); });
    connect(p.pageUp, &QToolButton::clicked, this, [this, which] { pageUp(panel(which)); });
    connect(p.pageDown, &QToolButton::clicked, this, [this, which] { pageDown(panel(which)); });
    connect(p.page, &QLineEdit::returnPressed, this, [this, which] { jumpToPage(panel(which)); });

    if (!growing)
        frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return frame;
}

QToolButton *logManager::pictureButton(const QString &image, const QString &fallback,
                                       const QString &tip) {
    auto *b = new QToolButton(this);
    const QPixmap picture = loadImage(image);
    if (picture.isNull()) {
        b->setText(fallback);
    } else {
        b->setIcon(QIcon(picture));
        b->setIconSize(picture.size());
    }
    b->setAutoRaise(true);
    bindToolTip(b, tip, m_tipTime);
    return b;
}

QToolButton *logManager::button(LogTable which, Button b) const {
    const Panel &p = panel(which);
    switch (b) {
    case Button::Refresh:
        return p.refresh;
    case Button::Delete:
        return p.remove;
    case Button::Clean:
        return p.clean;
    case Button::PageUp:
        return p.pageUp;
    case Button::PageDown:
        return p.pageDown;
    }
    return nullptr;
}

qint64 logManager::rowId(const QTreeWidget *tree, int row) {
    const QTreeWidgetItem *item = tree->topLevelItem(row);
    return item ? item->data(0, Qt::UserRole).toLongLong() : 0;
}

qint64 logManager::readPage(Panel &p) {
    bool ok = false;
    const qint64 page = p.page->text().trimmed().toLongLong(&ok);
    if (ok)
        return page;
    p.page->setText(QStringLiteral("1"));
    return 1;
}

void logManager::refresh(Panel &p, bool append) {
    if (stillPreparing())
        return;
    const qint64 page = readPage(p);
    const LogPage rows = positions(p).page(page);
    // A log that cannot be read leaves the table as it was.
    if (!rows.ok)
        return;
    cleanItems(p.tree);
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.rows.size());
    for (const LogEntry &e : rows.rows) {
        auto *item = new QTreeWidgetItem;
        item->setText(0, QStringLiteral(" %1(%2)").arg(e.name).arg(e.taskId));
        item->setData(0, Qt::UserRole, e.id);
        if (e.kind >= 0 && e.kind < imgTaskIcons.size() && !imgTaskIcons.at(e.kind).isNull())
            item->setIcon(0, QIcon(imgTaskIcons.at(e.kind)));
        item->setText(1, kindLongName(e.kind));
        item->setText(2, getDatetime_string(e.time));
        if (p.which == LogTable::Run)
            item->setText(3, e.status == 0 ? QStringLiteral("正常") : QStringLiteral("异常"));
        else
            setReason(item, e.reason);
        items.append(item);
    }
    p.tree->addTopLevelItems(items);
    report(QStringLiteral("总共有@1%1@1条@2%2记录@2，当前第@1%3@1页，有@1%4@1条记录。")
               .arg(rows.total)
               .arg(p.word)
               .arg(page)
               .arg(rows.rows.size()),
           false, append);
}

void logManager::pageUp(Panel &p) {
    if (stillPreparing())
        return;
    bool ok = false;
    const qint64 page = p.page->text().trimmed().toLongLong(&ok);
    if (!ok || page <= 1)
        return;
    p.page->setText(QString::number(page - 1));
    refresh(p);
}

void logManager::pageDown(Panel &p) {
    if (stillPreparing())
        return;
    const qint64 page = readPage(p);
    const std::optional<qint64> total = positions(p).total();
    // On the last page (or past it) there is nothing further down.
    if (!total || *total <= page * INT_PAGE_COUNT)
        return;
    p.page->setText(QString::number(page + 1));
    refresh(p);
}

void logManager::jumpToPage(Panel &p) {
    if (stillPreparing())
        return;
    const qint64 typed = readPage(p);
    const std::optional<qint64> total = positions(p).total();
    if (!total)
        return;
    p.page->setText(QString::number(std::clamp<qint64>(typed, 1, lastLogPage(*total))));
    refresh(p);
}

void logManager::deleteRow(Panel &p) {
    if (stillPreparing())
        return;
    QTreeWidgetItem *item = p.tree->currentItem();
    if (!item) {
        report(QStringLiteral("@1请选择要删除的%1记录！@1").arg(p.word), true);
        return;
    }
    if (!questionbox::askOkCancel(this, QStringLiteral("删除%1记录").arg(p.word),
                                  QStringLiteral("确定要删除当前的%1记录吗？").arg(p.word)))
        return;
    if (!positions(p).removeRow(item->data(0, Qt::UserRole).toLongLong())) {
        report(QStringLiteral("@1%1记录删除失败！@1").arg(p.word), true);
        return;
    }
    refresh(p);
    report(QStringLiteral("记录删除成功！"));
}

void logManager::cleanLog(Panel &p) {
    if (stillPreparing())
        return;
    if (!questionbox::askOkCancel(this, QStringLiteral("清空%1记录").arg(p.word),
                                  QStringLiteral("确定要清空所有%1记录吗？").arg(p.word)))
        return;
    if (!positions(p).clear()) {
        report(QStringLiteral("@1清空%1记录信息失败！@1").arg(p.word), true);
        return;
    }
    cleanItems(p.tree);
    report(QStringLiteral("已成功清空%1记录信息！").arg(p.word));
}

void logManager::report(const QString &text, bool blink, bool append) {
    setStatusContent(ctrl_status, text, QImage(), QString(), append ? 0 : 1, QString(),
                     blink ? INT_BLINK_TIMES : 0);
}

bool logManager::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // The error log table takes no keys of its own beyond moving around.
    if (watched == m_err.tree)
        return key->matches(QKeySequence::SelectAll);
    if (watched != m_run.tree)
        return QDialog::eventFilter(watched, event);
    if (key->matches(QKeySequence::SelectAll)) {
        selectAllItems(m_run.tree, 1);
        return true;
    }
    if (key->key() == Qt::Key_Delete && (key->modifiers() & ~Qt::KeypadModifier) == 0) {
        deleteRow(m_run);
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        selectAllItems(m_run.tree, 0);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void logManager::keyPressEvent(QKeyEvent *event) {
    // The window closes through its close box only; Escape belongs to the run log table.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void openLogManager(QWidget *owner, int tipTime) {
    logManager window(owner, tipTime);
    window.exec();
}
