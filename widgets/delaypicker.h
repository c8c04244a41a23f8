#pragma once

#include "widgets/popupframe.h"

#include <functional>

class QSpinBox;

// Hours, minutes and seconds in seconds.
qint64 getStatistSecond(qint64 hours, qint64 minutes, qint64 seconds);

// The delay picker: a borderless modal popup in which a duration is set as hours, minutes and
// seconds. It opens at once with its top edge at y, centred on x; "确 定" or Enter hands the
// seconds to the callback, "取 消" or Escape closes it without calling it. It deletes itself
// when closed.
class delayedTime : public PopupFrame {
public:
    delayedTime(QWidget *owner, std::function<void(qint64)> callback, int x, int y,
                qint64 seconds = 60);

    QSpinBox *hoursBox() const { return m_hours; }
    QSpinBox *minutesBox() const { return m_minutes; }
    QSpinBox *secondsBox() const { return m_seconds; }
    void confirm() override;
    void cancel() override;

private:
    std::function<void(qint64)> m_callback;
    QSpinBox *m_hours;
    QSpinBox *m_minutes;
    QSpinBox *m_seconds;
};
