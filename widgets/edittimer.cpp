#include "widgets/edittimer.h"

#include "widgets/accessnames.h"
#include "core/helpers.h"
#include "widgets/datetext.h"
#include "widgets/durationfields.h"
#include "widgets/tooltip.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QToolButton>

namespace {

QLabel *label(QWidget *parent, const QString &text, int x, int y) {
    auto *l = new QLabel(text, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

} // namespace

EditTimer::EditTimer(QWidget *owner, int x, int y, const QString &text, const QString &title,
                     const Clock &clock)
    : PopupFrame(owner, 188, 164), m_clock(&clock) {
    setWindowModality(Qt::ApplicationModal);
    addTitle(title.isEmpty() ? QStringLiteral("日期时间编辑窗口") : title, 25);
    QLabel *dateLabel = label(this, QStringLiteral("日期"), 35, 27);
    QLabel *timeLabel = label(this, QStringLiteral("时间"), 125, 27);

    const QString start = text.isEmpty() ? getDatetime_string(clock.wallNow()) : text;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const auto gap = blanks.match(start);
    const QString datePart = gap.hasMatch() ? start.left(gap.capturedStart()) : start;
    const QString timePart = gap.hasMatch() ? start.mid(gap.capturedEnd()) : QString();

    m_date = new DateText(this, 5, 50, 95, 21, clock);
    m_date->setText(datePart);
    m_time = new TimeText(this, 105, 50, 75, 21, clock);
    m_time->setText(timePart);

    QLabel *amountLabel = label(this, QStringLiteral("延时"), 3, 78);
    m_amount = new QSpinBox(this);
    m_amount->setRange(1, 999);
    m_amount->setGeometry(35, 75, 52, 21);
    m_unit = new QComboBox(this);
    fillUnitCombo(m_unit, 2);
    m_unit->setGeometry(90, 75, 54, 21);
    m_adjust = new QPushButton(QStringLiteral("调整"), this);
    m_adjust->setGeometry(146, 75, 34, 21);
    m_adjust->setAutoDefault(false);
    auto *hint = label(this, QStringLiteral("延时指 现在时间 加上 延时时间"), 5, 98);
    QPalette pal = hint->palette();
    pal.setColor(QPalette::WindowText, QColor(QStringLiteral("#008800")));
    hint->setPalette(pal);

    m_ok = new QPushButton(QStringLiteral("确 定"), this);
    m_ok->setGeometry(15, 123, 65, 30);
    m_ok->setAutoDefault(false);
    m_cancel = new QPushButton(QStringLiteral("取 消"), this);
    m_cancel->setGeometry(108, 123, 65, 30);
    m_cancel->setAutoDefault(false);
    connect(m_adjust, &QPushButton::clicked, this, &EditTimer::adjust);
    connect(m_ok, &QPushButton::clicked, this, &EditTimer::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &EditTimer::cancel);

    bindToolTip(m_adjust, QStringLiteral("@2时间@2 = @1现行时间@1 + @2延时时间@2"));
    bindToolTip(m_unit, QStringLiteral("延时时间的@1单位@1"));
    bindToolTip(m_amount, QStringLiteral("要增加的@1延时时间@1"));
    bindToolTip(
        m_date,
        QStringLiteral("设置@1日期@1输入框\n可用键盘@2方向键@2快速调节\n@2双击@2可弹出日期表"));
    bindToolTip(m_time, QStringLiteral("设置@1时间@1输入框\n可用键盘@2方向键@2快速调节"));

    dateLabel->setBuddy(m_date);
    timeLabel->setBuddy(m_time);
    amountLabel->setBuddy(m_amount);
    setAccessible(m_date->upButton(), QStringLiteral("日期增加"));
    setAccessible(m_date->downButton(), QStringLiteral("日期减少"));
    setAccessible(m_time->upButton(), QStringLiteral("时间增加"));
    setAccessible(m_time->downButton(), QStringLiteral("时间减少"));
    nameControlsByLabels(this);

    move(x - 94, y);
}

void EditTimer::adjust() {
    const double t =
        m_clock->wallNow() + static_cast<double>(secondsFromFields(m_amount->value(), m_unit));
    m_date->setText(getDatetime_string(t, 1));
    m_time->setText(getDatetime_string(t, 2));
}

void EditTimer::confirm() {
    m_result = m_date->getStrDate() + QLatin1Char(' ') + m_time->getStrTime();
    accept();
}

void EditTimer::cancel() {
    m_result.reset();
    reject();
}
