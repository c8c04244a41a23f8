#include "support/taskrows.h"

TaskValues newMuteTaskRow(double start, const QString &note) {
    TaskValues row(TV_COUNT, QString());
    row[TV_NAME] = QStringLiteral("静音");
    row[TV_PARENT] = qint64(0);
    row[TV_KIND] = 2;
    row[TV_DESCRIBE] = QStringLiteral("电脑禁音");
    row[TV_START_TIME] = start;
    row[TV_PERIOD] = qint64(0);
    row[TV_TIMEC] = qint64(1);
    row[TV_AFTER_TIME] = qint64(0);
    row[TV_NOTE] = note;
    row[TV_STATUS] = 1;
    return row;
}
