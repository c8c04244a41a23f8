#include "core/taskrecord.h"

TaskValues TaskRow::toValues() const {
    return {name, parent, type,   describe, start_time, period,     timec,      after_time, result,
            beep, note,   status, command,  parameter1, parameter2, parameter3, object};
}

TaskValues makeTaskValues(const TaskValues &basic, const QVariantList &kindValues) {
    TaskValues out = basic.mid(0, TV_BASIC_COUNT);
    while (out.size() < TV_BASIC_COUNT)
        out.append(QVariant());
    for (int i = 0; i < 5; ++i)
        out.append(i < kindValues.size() ? kindValues.at(i) : QVariant(QString()));
    return out;
}

QStringList splitMulti(const QString &text) {
    return text.split(STR_MULTI_SEP);
}

QString joinMulti(const QStringList &values) {
    return values.join(STR_MULTI_SEP);
}

bool decodeBeep(const QString &beep, int *frequency, int *duration) {
    const QStringList parts = splitMulti(beep);
    bool frequencyOk = false, durationOk = false;
    *frequency = parts.value(0).trimmed().toInt(&frequencyOk);
    *duration = parts.value(1).trimmed().toInt(&durationOk);
    return frequencyOk && durationOk;
}
