#pragma once

#include <QStringList>

class QWidget;

// What a screen reader would miss in a window, read through Qt's accessibility interfaces: each
// visible operable control without a name, named only by its group's title, or sharing its name
// with another control of the window. One line per fault, naming the control's class and what
// it would be read as.
QStringList accessibilityFaults(QWidget *window);
