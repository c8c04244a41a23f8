#pragma once

#include <QtGlobal>

class QComboBox;
class QLineEdit;
class QSpinBox;

// A read-only drop-down of the duration units "天", "小时", "分钟", "秒钟", showing unitIndex.
void fillUnitCombo(QComboBox *unit, int unitIndex = 2);

// Shows a stored duration as an amount and a unit: the largest unit that divides it exactly
// (7200 is 2 "小时", 5400 90 "分钟", 86401 86401 "秒钟"). A duration of 0 selects "秒钟" and
// leaves the number field as it is.
void setTimeFromSeconds(qint64 seconds, QSpinBox *number, QComboBox *unit);
void setTimeFromSeconds(qint64 seconds, QLineEdit *number, QComboBox *unit);

// The duration an amount and a unit stand for.
qint64 secondsFromFields(qint64 amount, const QComboBox *unit);
