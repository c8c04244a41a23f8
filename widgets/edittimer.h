#pragma once

#include "core/clock.h"
#include "widgets/popupframe.h"

#include <QString>

#include <optional>

class DateText;
class QComboBox;
class QPushButton;
class QSpinBox;
class TimeText;

// The date-time popup: a date entry, a time entry, and "调整", which sets now plus a delay.
// Its top edge is at y, centred on x. "确 定" or Enter returns the normalised date and time,
// "取 消" or Escape nothing. The caller runs it with exec().
class EditTimer : public PopupFrame {
public:
    EditTimer(QWidget *owner, int x, int y, const QString &text = QString(),
              const QString &title = QString(), const Clock &clock = systemClock());

    // The confirmed text, or nothing when the popup was cancelled.
    std::optional<QString> getText() const { return m_result; }

    DateText *dateEntry() const { return m_date; }
    TimeText *timeEntry() const { return m_time; }
    QSpinBox *amountBox() const { return m_amount; }
    QComboBox *unitBox() const { return m_unit; }
    QPushButton *adjustButton() const { return m_adjust; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    void adjust();
    void confirm() override;
    void cancel() override;

private:
    const Clock *m_clock;
    std::optional<QString> m_result;
    DateText *m_date;
    TimeText *m_time;
    QSpinBox *m_amount;
    QComboBox *m_unit;
    QPushButton *m_adjust;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
