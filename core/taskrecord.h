#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The seventeen task values in their fixed order; indexes 0-11 are the basic values collected
// by the task editor, 12-16 the kind values appended by a kind editor.
using TaskValues = QVariantList;

enum TaskIndex : int {
    TV_NAME = 0,
    TV_PARENT = 1,
    TV_KIND = 2,
    TV_DESCRIBE = 3,
    TV_START_TIME = 4,
    TV_PERIOD = 5,
    TV_TIMEC = 6,
    TV_AFTER_TIME = 7,
    TV_RESULT = 8,
    TV_BEEP = 9,
    TV_NOTE = 10,
    TV_STATUS = 11,
    TV_COMMAND = 12,
    TV_PARAMETER1 = 13,
    TV_PARAMETER2 = 14,
    TV_PARAMETER3 = 15,
    TV_OBJECT = 16,
    TV_COUNT = 17,
    TV_BASIC_COUNT = 12,
};

// Separator of several values in one column; never escaped.
inline const QString STR_MULTI_SEP = QStringLiteral("|");

// One row of the task table.
struct TaskRow {
    qint64 id = 0;
    QString name;
    qint64 parent = 0;
    QString describe;
    int type = 0;       // INT_INVALID_KIND when the stored kind is damaged
    QString storedType; // the damaged stored kind, as messages name it
    QString command;
    QString parameter1;
    QString parameter2;
    QString parameter3;
    QString object;
    double start_time = 0;
    qint64 after_time = 0;
    qint64 period = 0;
    qint64 timec = 1;
    QString result;
    QString beep;
    int status = 0;
    QString note;

    bool isMain() const { return parent == 0; }
    QStringList kindValues() const { return {command, parameter1, parameter2, parameter3, object}; }
    TaskValues toValues() const;
};

// The seventeen values from a basic-values list and five kind values.
TaskValues makeTaskValues(const TaskValues &basic, const QVariantList &kindValues);

// A beep column's frequency and duration; false when it holds no usable pair. A column of at
// most one character means no beep and is not asked here.
bool decodeBeep(const QString &beep, int *frequency, int *duration);

QStringList splitMulti(const QString &text);
QString joinMulti(const QStringList &values);
