#pragma once

#include <QLabel>
#include <QString>

// A one-line label that scrolls its text sideways when the text is wider than the label.
class rollTextLabel : public QLabel {
public:
    // widthChars is the label's width in characters; 0 sizes it to its text (it then never
    // needs to roll).
    rollTextLabel(QWidget *owner, const QString &text, int speed = 500, int widthChars = 0);

    // Shows the label and starts rolling when its width in characters is smaller than the
    // display width of the text.
    void pack_();
    // Shows a new text; a rolling label rolls on over it, a still one stays still.
    void setText(const QString &text);
    // Starts rolling; a label that rolls already keeps its one cycle.
    void startRoll();

    void setWidthChars(int chars);
    int widthChars() const { return m_widthChars; }
    QString text() const { return m_text; }
    // What the label shows now.
    QString shownText() const { return QLabel::text(); }
    bool isRolling() const { return m_rolling; }

private:
    void step();
    bool needsRoll() const;

    QString m_text;
    QString m_rollText;
    int m_speed;
    int m_widthChars;
    bool m_rolling = false;
};
