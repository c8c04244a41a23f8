#include "widgets/tooltip.h"

#include "core/helpers.h"
#include "core/statusmarkers.h"
#include "widgets/accessnames.h"
#include "widgets/deferred.h"
#include "widgets/fonts.h"
#include "widgets/statusline.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// A click anywhere on the tip closes it.
class ClickCloser : public QObject {
public:
    ClickCloser(QWidget *tip, QObject *parent) : QObject(parent), m_tip(tip) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::MouseButtonPress && m_tip) {
            m_tip->hide();
            m_tip->deleteLater();
            return true;
        }
        return false;
    }

private:
    QPointer<QWidget> m_tip;
};

} // namespace

ToolTip::ToolTip(QWidget *widget, QWidget *owner, int time)
    : QObject(widget), m_widget(widget), m_owner(owner), m_time(time) {}

ToolTip::~ToolTip() {
    delete m_tip.data();
}

QSize ToolTip::tipSize(const QString &text) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    int widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, getTextRealLen(statusmarkers::strip(line)));
    const int width = widest * 6 + 4 + 2 * statusmarkers::count(text) + 1;
    const int height = static_cast<int>(lines.size()) * 12 + 4 + 1;
    return {width, height};
}

void ToolTip::showtip(const QString &text, QWidget *widget, int x, int y) {
    if ((m_tip && m_tip->isVisible()) || text.isEmpty())
        return;
    delete m_tip.data(); // closed already, waiting for deletion
    const QPoint anchor = widget ? widget->mapToGlobal(QPoint(0, 0)) + QPoint(x, y)
                                 : m_widget->mapToGlobal(QPoint(0, 0));
    const QSize size = tipSize(text);

    QWidget *parent = m_owner ? m_owner : m_widget;
    auto *tip =
        new QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    tip->setAttribute(Qt::WA_ShowWithoutActivating);
    auto *layout = new QVBoxLayout(tip);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *box = new QTextEdit(tip);
    box->setObjectName(QStringLiteral("tipText"));
    box->setReadOnly(true);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setLineWrapMode(QTextEdit::NoWrap);
    box->setFont(makeFont(QStringLiteral("宋体"), 9));
    box->setStyleSheet(
        QStringLiteral("QTextEdit { background: #ffffe0; border: 1px solid black; }"));
    box->document()->setDocumentMargin(1);
    QTextCursor cursor(box->document());
    insertMarkedText(box, cursor, text, QString(), true);
    layout->addWidget(box);

    auto *closer = new ClickCloser(tip, tip);
    tip->installEventFilter(closer);
    box->viewport()->installEventFilter(closer);

    // The box is sized for a 12-pixel line; a CJK font with taller lines gets room to show
    // every line instead of scrolling the first one out of sight.
    const QSizeF needed = box->document()->size();
    QSize fitted = size.expandedTo(QSize(static_cast<int>(std::ceil(needed.width())) + 2,
                                         static_cast<int>(std::ceil(needed.height())) + 2));
    // A tip wider than the screen is wrapped at the screen's width and kept on it.
    const QScreen *screen = QGuiApplication::screenAt(anchor);
    if (!screen)
        screen = parent->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    if (area.isValid() && fitted.width() > area.width()) {
        box->setLineWrapMode(QTextEdit::WidgetWidth);
        box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        box->document()->setTextWidth(area.width() - 2);
        const qreal height = box->document()->size().height();
        fitted =
            QSize(area.width(), std::min(area.height(), static_cast<int>(std::ceil(height)) + 2));
    }
    tip->setFixedSize(fitted);
    QPoint at(anchor.x(), anchor.y() - fitted.height());
    if (area.isValid()) {
        at.setX(std::clamp(at.x(), area.left(), area.right() + 1 - fitted.width()));
        at.setY(std::clamp(at.y(), area.top(), area.bottom() + 1 - fitted.height()));
    }
    tip->move(at);
    tip->show();
    m_tip = tip;
    QPointer<QWidget> guard(tip);
    callLater(tip, m_time, [guard] {
        if (guard) {
            guard->hide();
            guard->deleteLater();
        }
    });
}

void ToolTip::hidetip() {
    if (!m_tip)
        return;
    QWidget *tip = m_tip;
    m_tip = nullptr;
    tip->hide();
    tip->deleteLater();
}

BoundToolTip::BoundToolTip(QWidget *control, const QString &text, int seconds)
    : ToolTip(control), m_control(control), m_text(text), m_seconds(seconds) {
    control->installEventFilter(this);
    describeControl();
}

void BoundToolTip::setText(const QString &text) {
    m_text = text;
    describeControl();
}

void BoundToolTip::describeControl() {
    // What the tip says is what a screen reader tells of the control; a control with no text of
    // its own (an icon, a glyph) is named by the tip's first line.
    const QString plain = plainTip(m_text);
    m_control->setAccessibleDescription(plain);
    const auto *button = qobject_cast<QAbstractButton *>(m_control);
    const bool ownText = button && button->text().remove(QLatin1Char('&')).trimmed().size() > 1;
    if (!ownText && (m_control->accessibleName().isEmpty() || isNamedByTip(m_control)))
        nameByTip(m_control, plain);
}

bool BoundToolTip::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_control) {
        const auto focusReason = [event] { return static_cast<QFocusEvent *>(event)->reason(); };
        if (event->type() == QEvent::Enter ||
            (event->type() == QEvent::FocusIn &&
             (focusReason() == Qt::TabFocusReason || focusReason() == Qt::BacktabFocusReason))) {
            // The keyboard reaches the tip as the pointer does.
            setTime(m_seconds * 1000);
            showtip(m_text);
        } else if (event->type() == QEvent::Leave || event->type() == QEvent::Hide ||
                   event->type() == QEvent::FocusOut) {
            hidetip();
        }
    }
    return false;
}

BoundToolTip *bindToolTip(QWidget *control, const QString &text, int seconds) {
    // A control has one tip: binding again replaces its text, so two never show at once.
    for (QObject *child : control->children()) {
        if (auto *bound = dynamic_cast<BoundToolTip *>(child)) {
            bound->setText(text);
            bound->setSeconds(seconds);
            return bound;
        }
    }
    return new BoundToolTip(control, text, seconds);
}

void setBoundToolTipSeconds(QWidget *root, int seconds) {
    for (QObject *child : root->findChildren<QObject *>()) {
        if (auto *bound = dynamic_cast<BoundToolTip *>(child))
            bound->setSeconds(seconds);
    }
}
