#include "widgets/durationfields.h"

#include "core/helpers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>

void fillUnitCombo(QComboBox *unit, int unitIndex) {
    unit->clear();
    unit->addItems(STRS_UNIT_NAME);
    unit->setEditable(false);
    unit->setCurrentIndex(std::clamp(unitIndex, 0, static_cast<int>(STRS_UNIT_NAME.size()) - 1));
}

namespace {

void selectUnit(QComboBox *unit, int index) {
    if (unit->count() == 0)
        fillUnitCombo(unit, index);
    else
        unit->setCurrentIndex(index);
}

} // namespace

void setTimeFromSeconds(qint64 seconds, QSpinBox *number, QComboBox *unit) {
    const DurationDisplay d = splitDuration(seconds);
    if (d.amount) {
        const int v = static_cast<int>(std::min<qint64>(*d.amount, 2147483647));
        if (v > number->maximum())
            number->setMaximum(v);
        number->setValue(v);
    }
    selectUnit(unit, d.unitIndex);
}

void setTimeFromSeconds(qint64 seconds, QLineEdit *number, QComboBox *unit) {
    const DurationDisplay d = splitDuration(seconds);
    if (d.amount)
        number->setText(QString::number(*d.amount));
    selectUnit(unit, d.unitIndex);
}

qint64 secondsFromFields(qint64 amount, const QComboBox *unit) {
    const int i = std::clamp(unit->currentIndex(), 0, static_cast<int>(INTS_UNIT_BASE.size()) - 1);
    return amount * INTS_UNIT_BASE[static_cast<size_t>(i)];
}
