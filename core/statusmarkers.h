#pragma once

#include <QList>
#include <QString>

// Status-line markers: a run enclosed by "@1" ... "@1" is emphasised red, one enclosed by
// "@2" ... "@2" blue. A marker without its partner is ordinary text.
namespace statusmarkers {

struct Run {
    QString text;
    int emphasis = 0; // 0 ordinary, 1 the "@1" kind, 2 the "@2" kind
    bool operator==(const Run &) const = default;
};

// Splits a message into runs. With withinLine an emphasised run never spans a line break
// (tooltips); otherwise it may.
QList<Run> split(const QString &text, bool withinLine = false);

// The text without any "@1" or "@2", partnered or not.
QString strip(const QString &text);

// How many "@1" and "@2" the text holds.
int count(const QString &text);

} // namespace statusmarkers
