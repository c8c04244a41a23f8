#include "widgets/placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

const QScreen *screenFor(const QWidget *window, QPoint at) {
    if (const QScreen *s = QGuiApplication::screenAt(at))
        return s;
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

// The size the window will have on screen: laid out first, since a window placed before its
// layout has run would be placed by its default size.
QSize finalSize(QWidget *window) {
    window->ensurePolished();
    if (QLayout *layout = window->layout())
        layout->activate();
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    return window->frameGeometry().size();
}

QPoint inside(const QRect &area, QPoint at, QSize size) {
    at.setX(std::max(area.left(), std::min(at.x(), area.x() + area.width() - size.width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.y() + area.height() - size.height())));
    return at;
}

// Checks the placement once more when the window is first shown.
class RecheckAtShow : public QObject {
public:
    explicit RecheckAtShow(QWidget *window) : QObject(window), m_window(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == m_window && event->type() == QEvent::Show) {
            m_window->removeEventFilter(this);
            m_window->setProperty("vellorinPlacementRecheck", false);
            placement::keepOnScreen(m_window);
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

namespace placement {

QPoint fitted(const QRect &area, const QRect &target, QSize size) {
    return inside(area,
                  QPoint(target.x() + (target.width() - size.width()) / 2,
                         target.y() + (target.height() - size.height()) / 2),
                  size);
}

void centreIn(QWidget *window, const QRect &target) {
    const QSize size = finalSize(window);
    if (const QScreen *screen = screenFor(window, target.center()))
        window->move(fitted(screen->availableGeometry(), target, size));
    else
        window->move(target.x() + (target.width() - size.width()) / 2,
                     target.y() + (target.height() - size.height()) / 2);
    static const char *const pending = "vellorinPlacementRecheck";
    if (!window->isVisible() && !window->property(pending).toBool()) {
        window->setProperty(pending, true);
        new RecheckAtShow(window);
    }
}

void centreOn(QWidget *window, const QWidget *owner) {
    if (owner && owner->isVisible()) {
        centreIn(window, owner->frameGeometry());
        return;
    }
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen)
        centreIn(window, screen->availableGeometry());
}

void keepOnScreen(QWidget *window) {
    const QSize size = finalSize(window);
    const QRect frame = window->frameGeometry();
    if (const QScreen *screen = screenFor(window, frame.center())) {
        const QPoint at = inside(screen->availableGeometry(), frame.topLeft(), size);
        if (at != frame.topLeft())
            window->move(at);
    }
}

} // namespace placement
