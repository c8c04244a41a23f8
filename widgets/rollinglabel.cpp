#include "widgets/rollinglabel.h"

#include "core/helpers.h"
#include "widgets/deferred.h"
#include "widgets/fonts.h"

rollTextLabel::rollTextLabel(QWidget *owner, const QString &text, int speed, int widthChars)
    : QLabel(owner), m_text(text), m_speed(speed > 0 ? speed : 500), m_widthChars(0) {
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QLabel::setText(text);
    setWidthChars(widthChars);
}

void rollTextLabel::setWidthChars(int chars) {
    m_widthChars = chars;
    if (chars > 0)
        setFixedWidth(charsWidth(this, chars) + 2 * margin() + 2 * frameWidth());
}

bool rollTextLabel::needsRoll() const {
    return m_widthChars > 0 && m_widthChars < getTextRealLen(m_text);
}

void rollTextLabel::pack_() {
    show();
    if (needsRoll())
        startRoll();
}

void rollTextLabel::setText(const QString &text) {
    m_text = text;
    m_rollText = text + QStringLiteral("   ");
    // Only pack_ and startRoll start rolling; a still label stays still with a wider text.
    QLabel::setText(text);
}

void rollTextLabel::startRoll() {
    if (m_rolling)
        return;
    m_rolling = true;
    m_rollText = m_text + QStringLiteral("   ");
    callLater(this, m_speed, [this] { step(); });
}

void rollTextLabel::step() {
    if (!m_rollText.isEmpty()) {
        const int n = m_rollText.at(0).isHighSurrogate() && m_rollText.size() > 1 ? 2 : 1;
        m_rollText = m_rollText.mid(n) + m_rollText.left(n);
        QLabel::setText(m_rollText);
    }
    callLater(this, m_speed, [this] { step(); });
}
