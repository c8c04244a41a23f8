#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

// A tip window with "@1" (red) and "@2" (blue) emphasis, standing above its anchor and closing
// by itself after the display time, on a click, or through hidetip.
class ToolTip : public QObject {
public:
    explicit ToolTip(QWidget *widget, QWidget *owner = nullptr, int time = 8000);
    ~ToolTip() override;

    // Shows the tip unless one is shown already or the text is empty. Anchored at the top-left
    // corner of the widget, or of the given widget plus (x, y).
    void showtip(const QString &text, QWidget *widget = nullptr, int x = 0, int y = 0);
    void hidetip();
    // Display time in ms of later tips.
    void setTime(int ms) { m_time = ms; }
    int time() const { return m_time; }

    // The open tip window, or null.
    QWidget *tipWindow() const { return m_tip && m_tip->isVisible() ? m_tip.data() : nullptr; }

    // The size of a tip for a text: the widest line (markers removed) at 6 pixels a cell plus
    // 4, plus 2 for each marker, plus 1; 12 pixels a line plus 4 plus 1.
    static QSize tipSize(const QString &text);

private:
    QWidget *m_widget;
    QWidget *m_owner;
    int m_time;
    QPointer<QWidget> m_tip;
};

// Binds a tooltip to a control the way every window does: entering the control shows the
// text for seconds, leaving hides it. The returned object lives with the control; a control
// bound again keeps its one tip with the new text and time.
class BoundToolTip : public ToolTip {
public:
    BoundToolTip(QWidget *control, const QString &text, int seconds);
    // The control's accessible description follows the text.
    void setText(const QString &text);
    QString text() const { return m_text; }
    void setSeconds(int seconds) { m_seconds = seconds; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void describeControl();

    QWidget *m_control;
    QString m_text;
    int m_seconds;
};

BoundToolTip *bindToolTip(QWidget *control, const QString &text, int seconds = 8);
// Gives every tip bound within root (root included) the new display time.
void setBoundToolTipSeconds(QWidget *root, int seconds);
