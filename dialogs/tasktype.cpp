#include "dialogs/tasktype.h"

#include "widgets/accessnames.h"
#include "core/catalogue.h"
#include "core/database.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "widgets/placement.h"
#include "widgets/fonts.h"
#include "widgets/imageload.h"
#include "widgets/statusline.h"
#include "widgets/taskicons.h"
#include "widgets/tooltip.h"
#include "widgets/windowicon.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int SIZES[] = {20, 32, 48};
const QString TAG_NOTE = QStringLiteral("Note");
// The short names fill this many half-width cells, so the notes start in one column.
constexpr int NAME_CELLS = 20;

QLabel *blueLabel(const QString &text, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: blue"));
    return label;
}

} // namespace

int showTaskType::blanksAfter(int kind) {
    return std::max(0, NAME_CELLS - getTextRealLen(kindShortName(kind)));
}

showTaskType::showTaskType(QWidget *mainWindow, int tipTime) : QDialog(mainWindow) {
    setWindowTitle(QStringLiteral("任务类型帮助信息"));
    const QPixmap icon = loadImage(QStringLiteral("icon.ico"));
    setWindowIcon(icon.isNull() ? programWindowIcon() : QIcon(icon));
    setModal(true);
    m_view = setup::intValue(setup::HelpMode) == 1 ? 1 : 0;
    const int storedSize = setup::intValue(setup::HelpSize);
    m_size = std::find(std::begin(SIZES), std::end(SIZES), storedSize) != std::end(SIZES)
                 ? storedSize
                 : setup::DEFAULT_HELP_SIZE;

    m_layout = new QVBoxLayout(this);
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
    auto *bar = new QHBoxLayout;
    bar->addWidget(blueLabel(QStringLiteral("显示方式"), this));
    m_views = new QButtonGroup(this);
    const QStringList viewNames = {QStringLiteral("图例模式"), QStringLiteral("说明模式")};
    const QStringList viewTips = {QStringLiteral("只显示任务类型图标及名称"),
                                  QStringLiteral("显示任务类型图标、名称及说明")};
    for (int v = 0; v < 2; ++v) {
        auto *b = new QRadioButton(viewNames[v], this);
        bindToolTip(b, viewTips[v], tipTime);
        m_views->addButton(b, v);
        bar->addWidget(b);
    }
    bar->addWidget(blueLabel(QStringLiteral("   图标尺寸"), this));
    m_sizes = new QButtonGroup(this);
    const QStringList sizeNames = {QStringLiteral("小"), QStringLiteral("中"),
                                   QStringLiteral("大")};
    const QStringList sizeTips = {QStringLiteral("任务图标为@120*20@1的小图标"),
                                  QStringLiteral("任务图标为@132*32@1的中图标"),
                                  QStringLiteral("任务图标为@148*48@1的大图标")};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QRadioButton(sizeNames[i], this);
        bindToolTip(b, sizeTips[i], tipTime);
        m_sizes->addButton(b, SIZES[i]);
        bar->addWidget(b);
    }
    bar->addStretch(1);
    m_layout->addLayout(bar);
    m_views->button(m_view)->setChecked(true);
    m_sizes->button(m_size)->setChecked(true);
    connect(m_views, &QButtonGroup::idClicked, this, [this](int v) {
        m_view = v;
        redraw();
    });
    connect(m_sizes, &QButtonGroup::idClicked, this, [this](int s) {
        m_size = s;
        redraw();
    });

    redraw();

    placement::centreOn(this, mainWindow);
}

QRadioButton *showTaskType::viewButton(int view) const {
    return qobject_cast<QRadioButton *>(m_views->button(view));
}

QRadioButton *showTaskType::sizeButton(int size) const {
    return qobject_cast<QRadioButton *>(m_sizes->button(size));
}

void showTaskType::redraw() {
    if (m_frame) {
        m_layout->removeWidget(m_frame);
        delete m_frame;
    }
    m_icons.clear();
    m_names.clear();
    m_notes = nullptr;
    const QList<QPixmap> icons = loadTaskIcons(m_size, m_size);
    const auto order = kindsInDisplayOrder();
    if (m_view == 0) {
        m_frame = new QGroupBox(QStringLiteral("任务类型图例"), this);
        auto *grid = new QGridLayout(m_frame);
        for (int i = 0; i < INT_TASK_TYPE_COUNT; ++i) {
            const int kind = order[static_cast<size_t>(i)];
            auto *cell = new QHBoxLayout;
            auto *iconLabel = new QLabel(m_frame);
            iconLabel->setPixmap(icons.value(kind));
            iconLabel->setFixedSize(m_size, m_size);
            auto *name = new QLabel(kindShortName(kind), m_frame);
            name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            name->setFixedWidth(charsWidth(name, 22));
            cell->addWidget(iconLabel);
            cell->addWidget(name);
            grid->addLayout(cell, i / 5, i % 5);
            m_icons << iconLabel;
            m_names << name;
        }
    } else {
        m_frame = new QGroupBox(QStringLiteral("任务类型说明"), this);
        auto *box = new QVBoxLayout(m_frame);
        m_notes = new QTextEdit(m_frame);
        setAccessible(m_notes, QStringLiteral("各任务类型的说明"));
        m_notes->setFont(makeFont(QStringLiteral("宋体"), 9));
        QPalette pal = m_notes->palette();
        pal.setColor(QPalette::Base, palette().color(QPalette::Window));
        m_notes->setPalette(pal);
        m_notes->setLineWrapMode(QTextEdit::NoWrap);
        m_notes->setFixedSize(charsWidth(m_notes, 110),
                              QFontMetrics(m_notes->font()).lineSpacing() * 30);
        QTextCharFormat red;
        red.setForeground(Qt::red);
        QTextCharFormat blue;
        blue.setForeground(Qt::blue);
        QTextCharFormat green;
        green.setForeground(Qt::darkGreen);
        setTextTag(m_notes, STR_TAG_EMPHA1, red);
        setTextTag(m_notes, STR_TAG_EMPHA2, blue);
        setTextTag(m_notes, TAG_NOTE, green);
        for (int i = 0; i < INT_TASK_TYPE_COUNT; ++i) {
            const int kind = order[static_cast<size_t>(i)];
            setStatusContent(m_notes, QStringLiteral(" "), icons.value(kind).toImage(),
                             QStringLiteral("  "), 0, TAG_NOTE);
            setStatusContent(m_notes,
                             QStringLiteral("@2%1@2").arg(kindShortName(kind)) +
                                 QString(blanksAfter(kind), QLatin1Char(' ')) + kindNote(kind) +
                                 QStringLiteral("\n\n"),
                             QImage(), QString(), 0, TAG_NOTE);
        }
        m_notes->setReadOnly(true);
        m_notes->moveCursor(QTextCursor::Start);
        box->addWidget(m_notes);
    }
    m_layout->addWidget(m_frame);
    // A larger size makes a larger window: it stays on its screen.
    if (isVisible())
        placement::keepOnScreen(this);
}

void showTaskType::store() {
    if (m_stored)
        return;
    m_stored = true;
    updateDbSetup(setup::HelpMode, m_view);
    updateDbSetup(setup::HelpSize, m_size);
}

void showTaskType::done(int r) {
    store();
    QDialog::done(r);
}

void showTaskType::closeEvent(QCloseEvent *event) {
    store();
    QDialog::closeEvent(event);
}

void openTaskType(QWidget *owner, int tipTime) {
    showTaskType window(owner, tipTime);
    window.exec();
}
