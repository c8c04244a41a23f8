#include "widgets/datetimetext.h"

#include "widgets/datetimecheck.h"
#include "widgets/deferred.h"
#include "widgets/edittimer.h"
#include "widgets/fonts.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxChars = 25;

QDateTime localAt(double epochSeconds) {
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(epochSeconds)) * 1000);
}

QToolButton *arrowButton(QWidget *parent, const QString &glyph) {
    auto *b = new QToolButton(parent);
    b->setText(glyph);
    b->setFont(makeFont(QStringLiteral("Arial"), 4));
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoRaise(true);
    return b;
}

} // namespace

DatetimeText::DatetimeText(QWidget *owner, int widthChars, const QString &title, int offset,
                           const Clock &clock)
    : QLineEdit(owner), m_clock(&clock), m_title(title), m_offset(offset) {
    setFixedWidth(charsWidth(this, widthChars) + 10);
    m_up = arrowButton(this, QStringLiteral("▲"));
    m_down = arrowButton(this, QStringLiteral("▼"));
    connect(m_up, &QToolButton::clicked, this, [this] { stepUp(); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepDown(); });
    setTextMargins(0, 0, 19, 0);
    placeButtons();
    refreshColor();
}

void DatetimeText::pack() {
    show();
    placeButtons();
}

void DatetimeText::setState(bool enabled) {
    setEnabled(enabled);
    m_up->setEnabled(enabled);
    m_down->setEnabled(enabled);
}

void DatetimeText::setText(const QString &text) {
    QLineEdit::setText(text);
    refreshColor();
}

double DatetimeText::getDatetimeStamps(const QString &text) {
    if (text.isEmpty())
        return 0;
    static const QRegularExpression form(QStringLiteral(
        "^(\\d\\d\\d\\d)-(\\d{1,2})-(\\d{1,2})\\s+(\\d{1,2}):(\\d{1,2}):(\\d{1,2})$"));
    const auto m = form.match(text);
    if (!m.hasMatch() || !datetimecheck::isDate(m.captured(1), m.captured(2), m.captured(3)) ||
        !datetimecheck::isTime(m.captured(4), m.captured(5), m.captured(6)))
        return -1;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QDateTime at(date, QTime(m.captured(4).toInt(), m.captured(5).toInt()));
    if (!at.isValid())
        return -1;
    // Seconds 60 and 61 run on into the next minute.
    return static_cast<double>(at.toSecsSinceEpoch() + m.captured(6).toInt());
}

bool DatetimeText::isValidText(const QString &text) {
    const QStringList p = datetimecheck::pieces(text);
    // Fewer than six pieces would let the date's own pieces pass for the time.
    if (p.size() < 6)
        return false;
    const auto n = p.size();
    return datetimecheck::isDate(p[0], p[1], p[2]) &&
           datetimecheck::isTime(p[n - 3], p[n - 2], p[n - 1]);
}

void DatetimeText::complete() {
    QStringList p = datetimecheck::pieces(text());
    const QDateTime now = localAt(m_clock->wallNow() + m_offset);
    const QStringList fill = {
        now.toString(QStringLiteral("yyyy")), now.toString(QStringLiteral("MM")),
        now.toString(QStringLiteral("dd")),   now.toString(QStringLiteral("HH")),
        now.toString(QStringLiteral("mm")),   now.toString(QStringLiteral("ss"))};
    bool changed = false;
    for (qsizetype i = 0; i < p.size(); ++i) {
        if (!p[i].isEmpty())
            continue;
        p[i] = i <= 3 ? fill[i] : QStringLiteral("00");
        changed = true;
    }
    while (p.size() < 6) {
        p.append(fill[p.size()]);
        changed = true;
    }
    if (!changed)
        return;
    QLineEdit::setText(QStringLiteral("%1-%2-%3 %4:%5:%6").arg(p[0], p[1], p[2], p[3], p[4], p[5]));
    setCursorPosition(std::min<int>(m_cursor, static_cast<int>(text().size())));
}

int DatetimeText::partEnd(const QStringList &pieces, int part) const {
    int end = part - 1;
    for (int i = 0; i < part && i < pieces.size(); ++i)
        end += static_cast<int>(pieces[i].size());
    return end;
}

void DatetimeText::setLimits(int part) {
    static const int minima[] = {1970, 1, 1, 0, 0, 0};
    static const int maxima[] = {0, 12, 31, 23, 59, 59};
    m_part = part;
    m_min = minima[part - 1];
    m_max = part == 1 ? localAt(m_clock->wallNow()).date().year() + 20 : maxima[part - 1];
}

void DatetimeText::selectPart() {
    const QStringList p = datetimecheck::pieces(text());
    const int parts = static_cast<int>(std::min<qsizetype>(6, p.size()));
    int part = parts;
    for (int i = 1; i <= parts; ++i) {
        if (partEnd(p, i) >= m_cursor) {
            part = i;
            break;
        }
    }
    setLimits(std::max(1, part));
    const int end = partEnd(p, m_part);
    const int len = m_part <= p.size() ? static_cast<int>(p[m_part - 1].size()) : 0;
    setSelection(end - len, len);
    refreshColor();
}

void DatetimeText::step(int direction) {
    complete();
    const QStringList p = datetimecheck::pieces(text());
    if (m_part > p.size())
        return;
    const auto value = datetimecheck::digitsValue(p[m_part - 1]);
    if (!value)
        return;
    int v = *value;
    if (direction > 0) {
        if (v < m_max)
            v += 1;
        else if (v > m_max)
            v = m_max;
    } else {
        if (v > m_max)
            v = m_max;
        else if (v > m_min)
            v -= 1;
    }
    const QString written =
        QString::number(v).rightJustified(m_part == 1 ? 4 : 2, QLatin1Char('0'));
    const int end = partEnd(p, m_part);
    const int len = static_cast<int>(p[m_part - 1].size());
    QString t = text();
    t.replace(end - len, len, written);
    QLineEdit::setText(t);
    // The part may have become shorter (a clamped year): keep the remembered cursor in it.
    const int newEnd = end - len + static_cast<int>(written.size());
    if (m_cursor > newEnd || m_cursor < end - len)
        m_cursor = newEnd;
    const int part = m_part;
    selectPart();
    if (m_part != part) {
        m_cursor = newEnd;
        selectPart();
    }
}

void DatetimeText::dropForeignCharacters() {
    const QString before = text();
    int cursor = cursorPosition();
    QString kept;
    for (qsizetype i = 0; i < before.size(); ++i) {
        const QChar c = before[i];
        const bool allowed = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                             c == QLatin1Char('-') || c == QLatin1Char(':') ||
                             c == QLatin1Char(' ');
        if (allowed)
            kept += c;
        else if (i < cursor)
            --cursor;
    }
    // Keep the text short; the full form has 19 characters and stays whole.
    if (kept.size() > kMaxChars)
        kept.truncate(kMaxChars);
    if (kept == before)
        return;
    QLineEdit::setText(kept);
    setCursorPosition(std::clamp(cursor, 0, static_cast<int>(kept.size())));
}

void DatetimeText::refreshColor() {
    QPalette pal = palette();
    pal.setColor(QPalette::Text,
                 QColor(isValidText(text()) ? QStringLiteral("#000000") : QStringLiteral("red")));
    setPalette(pal);
}

void DatetimeText::placeButtons() {
    const int h = (height() - 2) / 2;
    const int x = width() - 16 - 3;
    m_up->setGeometry(x, 0, 16, h);
    m_down->setGeometry(x, h, 16, h);
}

void DatetimeText::mouseReleaseEvent(QMouseEvent *event) {
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_cursor = cursorPosition();
    complete();
    selectPart();
}

void DatetimeText::mouseDoubleClickEvent(QMouseEvent *event) {
    QLineEdit::mouseDoubleClickEvent(event);
    complete();
    if (isEnabled())
        openPopup();
}

void DatetimeText::openPopup() {
    const QPoint anchor = mapToGlobal(QPoint(width() / 2, height()));
    QPointer<DatetimeText> self(this);
    EditTimer popup(this, anchor.x(), anchor.y(), text(), m_title, *m_clock);
    popup.exec();
    if (!self)
        return;
    if (const auto chosen = popup.getText()) {
        setText(*chosen);
        selectPart();
    }
}

void DatetimeText::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        step(event->key() == Qt::Key_Up ? +1 : -1);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DatetimeText::keyReleaseEvent(QKeyEvent *event) {
    QLineEdit::keyReleaseEvent(event);
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        complete();
        const QStringList p = datetimecheck::pieces(text());
        if (event->key() == Qt::Key_Left && m_part >= 2)
            m_cursor = partEnd(p, m_part - 1) - 1;
        else if (event->key() == Qt::Key_Right && m_part <= 5)
            m_cursor = partEnd(p, m_part) + 1;
        selectPart();
        break;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        completeTyped();
        break;
    default:
        dropForeignCharacters();
        // Completing after every key would mix the filled-in parts into what is being typed
        // (a whole date typed over the selection, or a cleared field): it waits for a pause.
        {
            const quint64 typed = ++m_typed;
            callLater(this, INT_TYPING_PAUSE_MS, [this, typed] {
                if (typed == m_typed)
                    completeTyped();
            });
        }
        break;
    }
}

void DatetimeText::completeTyped() {
    ++m_typed;
    m_cursor = cursorPosition();
    complete();
    refreshColor();
}

void DatetimeText::focusOutEvent(QFocusEvent *event) {
    QLineEdit::focusOutEvent(event);
    ++m_typed;
    complete();
    refreshColor();
}

void DatetimeText::resizeEvent(QResizeEvent *event) {
    QLineEdit::resizeEvent(event);
    placeButtons();
}
