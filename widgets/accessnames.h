#pragma once

#include <QString>

class QWidget;

// A tip's text as read aloud: the emphasis markers removed, lines kept.
QString plainTip(const QString &markedTip);

// Gives every operable control under root that has no accessible name the name a sighted user
// reads beside it: a label that is its buddy, else the label just before it in its layout row
// (which then becomes its buddy). Controls a screen reader would otherwise read by their
// group's title, or not at all, are named here; explicit names stay.
void nameControlsByLabels(QWidget *root);

// A control without a label or text of its own is named by its tip's first line; a label
// found later takes precedence over such a name.
void nameByTip(QWidget *control, const QString &plainTipText);
bool isNamedByTip(const QWidget *control);

// Names a control (and describes it, when desc is given) for screen readers.
void setAccessible(QWidget *control, const QString &name, const QString &desc = QString());
