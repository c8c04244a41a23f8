#include "widgets/calendar.h"

#include "widgets/accessnames.h"
#include "widgets/deferred.h"

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QStringList kWeekdays = {QStringLiteral("日"), QStringLiteral("一"), QStringLiteral("二"),
                               QStringLiteral("三"), QStringLiteral("四"), QStringLiteral("五"),
                               QStringLiteral("六")};

} // namespace

Calendar::Calendar(std::optional<QPoint> point, const QString &code, int year, int month, int day,
                   const Clock &clock, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setWindowModality(Qt::ApplicationModal);
    const QDate today =
        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(clock.wallNow())) * 1000)
            .date();
    m_startYear = year ? year : today.year();
    m_startMonth = month ? month : today.month();
    m_startDay = day ? day : today.day();
    m_year = m_startYear;
    m_month = m_startMonth;

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(3, 3, 3, 3);
    outer->setSpacing(3);

    auto *header = new QHBoxLayout;
    m_prev = new QToolButton(this);
    m_prev->setArrowType(Qt::LeftArrow);
    m_next = new QToolButton(this);
    m_next->setArrowType(Qt::RightArrow);
    m_yearBox = new QComboBox(this);
    m_yearBox->setEditable(true);
    m_yearBox->setInsertPolicy(QComboBox::NoInsert);
    for (int y = today.year(); y >= 1970; --y)
        m_yearBox->addItem(QString::number(y));
    m_yearBox->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), m_yearBox));
    m_monthBox = new QComboBox(this);
    for (int m = 1; m <= 12; ++m)
        m_monthBox->addItem(QString::number(m).rightJustified(2, QLatin1Char('0')));
    header->addWidget(m_prev);
    header->addWidget(m_yearBox);
    header->addWidget(new QLabel(QStringLiteral("年"), this));
    header->addWidget(m_monthBox);
    header->addWidget(new QLabel(QStringLiteral("月"), this));
    header->addWidget(m_next);
    outer->addLayout(header);

    m_grid = new QTableWidget(7, 7, this);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    int columnWidth = 0;
    for (const QString &w : kWeekdays)
        columnWidth = std::max(columnWidth, m_grid->fontMetrics().horizontalAdvance(w));
    columnWidth += 14;
    const int rowHeight = m_grid->fontMetrics().height() + 6;
    for (int c = 0; c < 7; ++c)
        m_grid->setColumnWidth(c, columnWidth);
    for (int r = 0; r < 7; ++r)
        m_grid->setRowHeight(r, rowHeight);
    m_grid->setFixedSize(columnWidth * 7 + 2 * m_grid->frameWidth(),
                         rowHeight * 7 + 2 * m_grid->frameWidth());
    outer->addWidget(m_grid);

    auto *buttons = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("确 定"), this);
    m_cancel = new QPushButton(QStringLiteral("取 消"), this);
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    outer->addLayout(buttons);

    setAccessible(m_prev, QStringLiteral("上个月"));
    setAccessible(m_next, QStringLiteral("下个月"));
    setAccessible(m_yearBox, QStringLiteral("年"));
    setAccessible(m_monthBox, QStringLiteral("月"));
    setAccessible(m_grid, QStringLiteral("日历"));
    nameControlsByLabels(this);
    connect(m_prev, &QToolButton::clicked, this, &Calendar::previousMonth);
    connect(m_next, &QToolButton::clicked, this, &Calendar::nextMonth);
    connect(m_yearBox, &QComboBox::activated, this, [this] { yearChosen(); });
    connect(m_yearBox->lineEdit(), &QLineEdit::returnPressed, this, [this] { yearChosen(); });
    connect(m_monthBox, &QComboBox::activated, this,
            [this](int index) { showMonth(m_year, index + 1); });
    connect(m_grid, &QTableWidget::cellClicked, this, &Calendar::clickCell);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (m_highlight)
            m_selection = QStringLiteral("%1-%2-%3")
                              .arg(m_year, 4, 10, QLatin1Char('0'))
                              .arg(m_month, 2, 10, QLatin1Char('0'))
                              .arg(*m_highlight, 2, 10, QLatin1Char('0'));
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_selection.reset();
        reject();
    });

    // A given year that the list does not hold selects its first entry.
    const int yearIndex = m_yearBox->findText(QString::number(m_startYear));
    if (yearIndex < 0)
        m_year = today.year();
    drawGrid();
    adjustSize();
    place(point, code);
}

void Calendar::place(std::optional<QPoint> point, const QString &code) {
    const QSize s = sizeHint().expandedTo(size());
    resize(s);
    if (!point) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->geometry().center() - QPoint(s.width() / 2, s.height() / 2));
        return;
    }
    QPoint topLeft = *point;
    if (code == QLatin1String("ur"))
        topLeft = {point->x(), point->y() - s.height()};
    else if (code == QLatin1String("ul"))
        topLeft = {point->x() - s.width(), point->y() - s.height()};
    else if (code == QLatin1String("ll"))
        topLeft = {point->x() - s.width(), point->y()};
    move(topLeft);
}

std::optional<std::pair<int, int>> Calendar::cellOf(int day) const {
    const QDate first(m_year, m_month, 1);
    if (!first.isValid() || day < 1 || day > first.daysInMonth())
        return std::nullopt;
    const int lead = first.dayOfWeek() % 7; // Sunday first
    const int index = lead + day - 1;
    return std::make_pair(1 + index / 7, index % 7);
}

void Calendar::syncBoxes() {
    const int yearIndex = m_yearBox->findText(QString::number(m_year));
    if (yearIndex >= 0)
        m_yearBox->setCurrentIndex(yearIndex);
    else
        m_yearBox->setEditText(QString::number(m_year));
    m_monthBox->setCurrentIndex(m_month - 1);
}

void Calendar::drawGrid() {
    m_highlight.reset();
    m_grid->clearContents();
    for (int c = 0; c < 7; ++c) {
        auto *item = new QTableWidgetItem(kWeekdays[c]);
        item->setTextAlignment(Qt::AlignCenter);
        item->setBackground(QColor(QStringLiteral("#E5E5E5")));
        item->setFlags(Qt::ItemIsEnabled);
        m_grid->setItem(0, c, item);
    }
    const QDate first(m_year, m_month, 1);
    for (int day = 1; first.isValid() && day <= first.daysInMonth(); ++day) {
        const auto cell = cellOf(day);
        auto *item = new QTableWidgetItem(QString::number(day).rightJustified(2, QLatin1Char('0')));
        item->setTextAlignment(Qt::AlignCenter);
        item->setFlags(Qt::ItemIsEnabled);
        item->setData(Qt::UserRole, day);
        m_grid->setItem(cell->first, cell->second, item);
    }
    syncBoxes();
    if (m_year == m_startYear && m_month == m_startMonth) {
        const int year = m_year;
        const int month = m_month;
        callLater(this, 100, [this, year, month] {
            if (m_year == year && m_month == month)
                setHighlight(m_startDay);
        });
    }
}

void Calendar::setHighlight(std::optional<int> day) {
    if (m_highlight) {
        if (const auto cell = cellOf(*m_highlight)) {
            if (QTableWidgetItem *item = m_grid->item(cell->first, cell->second)) {
                item->setData(Qt::BackgroundRole, QVariant());
                item->setData(Qt::ForegroundRole, QVariant());
            }
        }
    }
    m_highlight.reset();
    if (!day)
        return;
    const auto cell = cellOf(*day);
    if (!cell)
        return;
    if (QTableWidgetItem *item = m_grid->item(cell->first, cell->second)) {
        item->setBackground(QColor(QStringLiteral("#ff8800")));
        item->setForeground(QColor(QStringLiteral("#05640e")));
        m_highlight = day;
    }
}

void Calendar::clickCell(int row, int column) {
    const QTableWidgetItem *item = m_grid->item(row, column);
    if (row == 0 || !item || !item->data(Qt::UserRole).isValid())
        return;
    const int day = item->data(Qt::UserRole).toInt();
    setHighlight(m_highlight == day ? std::nullopt : std::optional<int>(day));
}

void Calendar::showMonth(int year, int month) {
    if (year <= 0 || year > 9999 || month < 1 || month > 12)
        return;
    m_year = year;
    m_month = month;
    drawGrid();
}

void Calendar::previousMonth() {
    if (m_month == 1)
        showMonth(m_year - 1, 12);
    else
        showMonth(m_year, m_month - 1);
}

void Calendar::nextMonth() {
    if (m_month == 12)
        showMonth(m_year + 1, 1);
    else
        showMonth(m_year, m_month + 1);
}

void Calendar::yearChosen() {
    const QString t = m_yearBox->currentText().trimmed();
    if (t.isEmpty())
        return;
    bool ok = false;
    const int year = t.toInt(&ok);
    if (ok)
        showMonth(year, m_month);
}

void Calendar::paintEvent(QPaintEvent *event) {
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setPen(QColor(QStringLiteral("#565656")));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
