#include "widgets/datetext.h"

#include "core/helpers.h"
#include "widgets/calendar.h"
#include "widgets/datetimecheck.h"
#include "widgets/fonts.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QToolButton>

#include <cmath>

namespace {

QDateTime localNow(const Clock &clock) {
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(clock.wallNow())) * 1000);
}

QToolButton *smallArrow(QWidget *parent, const QString &glyph) {
    auto *b = new QToolButton(parent);
    b->setText(glyph);
    b->setFont(makeFont(QStringLiteral("Arial"), 5));
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoRaise(true);
    return b;
}

QString pad(int v, int width) {
    return QString::number(v).rightJustified(width, QLatin1Char('0'));
}

} // namespace

PartedText::PartedText(QWidget *owner, int x, int y, int width, int height, QChar separator,
                       const Clock &clock)
    : QLineEdit(owner), m_clock(&clock), m_separator(separator) {
    setGeometry(x, y, width, height);
    m_up = smallArrow(this, QStringLiteral("▲"));
    m_down = smallArrow(this, QStringLiteral("▼"));
    connect(m_up, &QToolButton::clicked, this, [this] { stepUp(); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepDown(); });
    setTextMargins(0, 0, 17, 0);
    placeButtons();
}

void PartedText::setText(const QString &text) {
    QLineEdit::setText(text);
    refreshColor();
}

std::array<int, 3> PartedText::partNumbers() const {
    const QStringList p = text().split(m_separator);
    const std::array<int, 3> now = nowParts();
    std::array<int, 3> out{};
    for (int i = 0; i < 3; ++i) {
        const auto v = i < p.size() ? datetimecheck::digitsValue(p[i].trimmed()) : std::nullopt;
        out[i] = v ? adjustPart(i, *v) : now[i];
    }
    return out;
}

int PartedText::partAt(int cursor) const {
    const QString t = text();
    const qsizetype first = t.indexOf(m_separator);
    const qsizetype second = first < 0 ? -1 : t.indexOf(m_separator, first + 1);
    if (first < 0 || cursor <= first)
        return 1;
    if (second < 0 || cursor <= second)
        return 2;
    return 3;
}

void PartedText::selectPart(int part) {
    m_part = std::clamp(part, 1, 3);
    limitsFor(m_part, m_min, m_max);
    const QString t = text();
    qsizetype start = 0;
    for (int i = 1; i < m_part && start >= 0; ++i) {
        const qsizetype sep = t.indexOf(m_separator, start);
        start = sep < 0 ? -1 : sep + 1;
    }
    if (start < 0) {
        setCursorPosition(static_cast<int>(t.size()));
    } else {
        qsizetype end = t.indexOf(m_separator, start);
        if (end < 0)
            end = t.size();
        setSelection(static_cast<int>(start), static_cast<int>(end - start));
    }
}

void PartedText::step(int direction) {
    std::array<int, 3> parts = partNumbers();
    int v = parts[m_part - 1];
    if (direction > 0) {
        if (v > m_max)
            v = m_max;
        else if (v < m_max)
            v += 1;
        else if (wraps())
            v = m_min;
    } else {
        if (v > m_max)
            v = m_max;
        else if (v > m_min)
            v -= 1;
        else if (wraps())
            v = m_max;
    }
    parts[m_part - 1] = v;
    QLineEdit::setText(compose(parts));
    selectPart(m_part);
    refreshColor();
}

QString PartedText::normalise(const QString &separatorsLike) {
    QString t = text();
    for (const QChar c : separatorsLike)
        t.replace(c, m_separator);
    QLineEdit::setText(t);
    QLineEdit::setText(compose(partNumbers()));
    refreshColor();
    return text();
}

void PartedText::refreshColor() {
    QPalette pal = palette();
    pal.setColor(QPalette::Text,
                 QColor(isValid(text()) ? QStringLiteral("#000000") : QStringLiteral("red")));
    setPalette(pal);
}

void PartedText::placeButtons() {
    const int h = height() / 2;
    const int x = width() - 16 - 1;
    m_up->setGeometry(x, 0, 16, h);
    m_down->setGeometry(x, h, 16, h);
}

void PartedText::mouseReleaseEvent(QMouseEvent *event) {
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        selectPart(partAt(cursorPosition()));
}

void PartedText::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Left:
        selectPart(m_part > 1 ? m_part - 1 : 1);
        break;
    case Qt::Key_Right:
        selectPart(m_part < 3 ? m_part + 1 : 3);
        break;
    case Qt::Key_Up:
        step(+1);
        break;
    case Qt::Key_Down:
        step(-1);
        break;
    default:
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}

void PartedText::focusOutEvent(QFocusEvent *event) {
    QLineEdit::focusOutEvent(event);
    refreshColor();
}

void PartedText::resizeEvent(QResizeEvent *event) {
    QLineEdit::resizeEvent(event);
    placeButtons();
}

DateText::DateText(QWidget *owner, int x, int y, int width, int height, const Clock &clock)
    : PartedText(owner, x, y, width, height, QLatin1Char('-'), clock) {
    m_min = 1970;
    m_max = 2035;
    setText(getDatetime_string(clock.wallNow(), 1));
}

std::array<int, 3> DateText::nowParts() const {
    const QDate d = localNow(clock()).date();
    return {d.year(), d.month(), d.day()};
}

int DateText::adjustPart(int index, int value) const {
    if (index != 0)
        return value;
    if (value >= 0 && value <= 50)
        return value + 2000;
    if (value >= 51 && value <= 70)
        return value + 1900;
    return value;
}

void DateText::limitsFor(int part, int &min, int &max) const {
    if (part == 1) {
        min = 1970;
        max = localNow(clock()).date().year() + 20;
    } else if (part == 2) {
        min = 1;
        max = 12;
    } else {
        const auto p = partNumbers();
        min = 1;
        max = datetimecheck::monthLength(p[0], p[1]);
    }
}

QString DateText::compose(const std::array<int, 3> &p) const {
    return pad(p[0], 4) + QLatin1Char('-') + pad(p[1], 2) + QLatin1Char('-') + pad(p[2], 2);
}

bool DateText::isValid(const QString &text) const {
    return datetimecheck::isDateText(text);
}

QString DateText::getStrDate() {
    return normalise(QStringLiteral(":—\\-. "));
}

void DateText::mouseDoubleClickEvent(QMouseEvent *event) {
    PartedText::mouseDoubleClickEvent(event);
    if (!isEnabled())
        return;
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    const int screenTop = s ? s->geometry().top() : 0;
    const bool above = topLeft.y() - screenTop > 250;
    const QPoint point = above ? topLeft : mapToGlobal(QPoint(0, height()));
    int year = 0, month = 0, day = 0;
    if (isValid(text())) {
        const QStringList p = text().split(QLatin1Char('-'));
        year = p[0].toInt();
        month = p[1].toInt();
        day = p[2].toInt();
    }
    QPointer<DateText> self(this);
    Calendar calendar(point, above ? QStringLiteral("ur") : QStringLiteral("lr"), year, month, day,
                      clock(), this);
    calendar.exec();
    if (!self)
        return;
    if (const auto chosen = calendar.selection())
        setText(*chosen);
}

TimeText::TimeText(QWidget *owner, int x, int y, int width, int height, const Clock &clock)
    : PartedText(owner, x, y, width, height, QLatin1Char(':'), clock) {
    m_min = 0;
    m_max = 23;
    setText(getDatetime_string(clock.wallNow(), 2));
}

std::array<int, 3> TimeText::nowParts() const {
    const QTime t = localNow(clock()).time();
    return {t.hour(), t.minute(), t.second()};
}

void TimeText::limitsFor(int part, int &min, int &max) const {
    min = 0;
    max = part == 1 ? 23 : 59;
}

QString TimeText::compose(const std::array<int, 3> &p) const {
    return pad(p[0], 2) + QLatin1Char(':') + pad(p[1], 2) + QLatin1Char(':') + pad(p[2], 2);
}

bool TimeText::isValid(const QString &text) const {
    return datetimecheck::isTimeText(text);
}

QString TimeText::getStrTime() {
    return normalise(QStringLiteral("：-\\/. "));
}
