#pragma once

#include <QDialog>
#include <QString>

class QLabel;

// The look the small borderless popups share: a 2-pixel "#565656" border and a title strip in
// white on "#000099".
class PopupFrame : public QDialog {
public:
    PopupFrame(QWidget *owner, int width, int height);
    // A title strip over the whole width, height pixels high.
    QLabel *addTitle(const QString &text, int height = 25);

    // Return and Enter confirm, Escape cancels.
    virtual void confirm() = 0;
    virtual void cancel() = 0;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
