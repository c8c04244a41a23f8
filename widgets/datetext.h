#pragma once

#include "core/clock.h"

#include <QLineEdit>
#include <QString>

#include <array>

class QToolButton;

// The date and time entries of the date-time popup: three numeric parts between fixed
// separators, a click selects the part under the cursor, the arrow keys move between the
// parts and step them, and invalid text shows red.
class PartedText : public QLineEdit {
public:
    void setText(const QString &text);
    QLineEdit *getWidget() { return this; }

    void stepUp() { step(+1); }
    void stepDown() { step(-1); }
    // Selects part 1, 2 or 3 and sets its limits.
    void selectPart(int part);

    int currentPart() const { return m_part; }
    int partMinimum() const { return m_min; }
    int partMaximum() const { return m_max; }
    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

    // The three part numbers of the text; a missing or non-numeric part is now's value.
    std::array<int, 3> partNumbers() const;

protected:
    PartedText(QWidget *owner, int x, int y, int width, int height, QChar separator,
               const Clock &clock);

    virtual std::array<int, 3> nowParts() const = 0;
    virtual int adjustPart(int index, int value) const { return (void)index, value; }
    virtual void limitsFor(int part, int &min, int &max) const = 0;
    virtual QString compose(const std::array<int, 3> &parts) const = 0;
    virtual bool isValid(const QString &text) const = 0;
    virtual bool wraps() const = 0;
    // Rewrites the text with the given characters turned into the separator, then from its
    // part numbers.
    QString normalise(const QString &separatorsLike);

    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    void refreshColor();
    const Clock &clock() const { return *m_clock; }

    int m_part = 1;
    int m_min = 0;
    int m_max = 0;

private:
    void step(int direction);
    int partAt(int cursor) const;
    void placeButtons();

    const Clock *m_clock;
    QChar m_separator;
    QToolButton *m_up;
    QToolButton *m_down;
};

// "%Y-%m-%d". A year of 0 to 50 reads as 2000 to 2050, 51 to 70 as 1951 to 1970. Stepping stops
// at the limits; the day's limit is the length of the text's month. A double-click opens the
// calendar.
class DateText : public PartedText {
public:
    DateText(QWidget *owner, int x = 0, int y = 0, int width = 100, int height = 22,
             const Clock &clock = systemClock());
    // Normalises the text ("24.8.5" becomes "2024-08-05") and returns it.
    QString getStrDate();

protected:
    std::array<int, 3> nowParts() const override;
    int adjustPart(int index, int value) const override;
    void limitsFor(int part, int &min, int &max) const override;
    QString compose(const std::array<int, 3> &parts) const override;
    bool isValid(const QString &text) const override;
    bool wraps() const override { return false; }
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// "%H:%M:%S". Stepping wraps around within a part, without carry.
class TimeText : public PartedText {
public:
    TimeText(QWidget *owner, int x = 0, int y = 0, int width = 80, int height = 22,
             const Clock &clock = systemClock());
    // Normalises the text ("9.5.3" becomes "09:05:03") and returns it.
    QString getStrTime();

protected:
    std::array<int, 3> nowParts() const override;
    void limitsFor(int part, int &min, int &max) const override;
    QString compose(const std::array<int, 3> &parts) const override;
    bool isValid(const QString &text) const override;
    bool wraps() const override { return true; }
};
