#pragma once

#include "core/clock.h"

#include <QLineEdit>
#include <QString>
#include <QStringList>

class QToolButton;

// The one-line date-and-time entry ("%Y-%m-%d %H:%M:%S"). An empty or partial text is completed
// from now plus the time offset when the entry is clicked, stepped, left or double-clicked, on
// Enter, and when typing pauses; typing over a selection replaces it. A click selects the part
// under the cursor; Up and Down (and the two arrow buttons) step it within its limits; Left and
// Right move between the parts; anything but digits, "-", ":" and blanks is dropped. Invalid text
// shows red. A double-click opens the date-time popup.
class DatetimeText : public QLineEdit {
public:
    // How long typing rests before the typed text is completed.
    static constexpr int INT_TYPING_PAUSE_MS = 1500;

    DatetimeText(QWidget *owner, int widthChars = 21, const QString &title = QString(),
                 int offset = 0, const Clock &clock = systemClock());

    // Shows the entry with its arrow buttons inside its right edge.
    void pack();
    void setTitle(const QString &title) { m_title = title; }
    // Enables or disables the entry and its buttons; a disabled entry opens no popup.
    void setState(bool enabled);
    void setText(const QString &text);
    QString getText() const { return text(); }
    QLineEdit *getWidget() { return this; }

    // '' gives 0; a text in the full form gives its epoch seconds as local time; anything else -1.
    static double getDatetimeStamps(const QString &text);
    static bool isValidText(const QString &text);

    void stepUp() { step(+1); }
    void stepDown() { step(-1); }

    int currentPart() const { return m_part; }
    int partMinimum() const { return m_min; }
    int partMaximum() const { return m_max; }
    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void complete();
    // Completes what was typed, keeping the cursor where typing left it.
    void completeTyped();
    int partEnd(const QStringList &pieces, int part) const;
    void selectPart();
    void setLimits(int part);
    void step(int direction);
    void dropForeignCharacters();
    void refreshColor();
    void placeButtons();
    void openPopup();

    const Clock *m_clock;
    QString m_title;
    int m_offset;
    int m_part = 1;
    int m_min = 1970;
    int m_max = 2035;
    int m_cursor = 0;
    // Counts keys typed, so that only the last one's pause completes.
    quint64 m_typed = 0;
    QToolButton *m_up;
    QToolButton *m_down;
};
