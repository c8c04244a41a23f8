#pragma once

#include <QStringList>

class QWidget;

// What a screen reader would miss in a window, read through Qt's accessibility interfaces: each
// visible operable control without a name, named only by its group's title, a drop-down named
// by the item it shows, or a control sharing its name with another of the window. One line per
// fault, naming the control's class and what it would be read as.
QStringList accessibilityFaults(QWidget *window);
