#include "editor/tasktypebar.h"

#include "core/catalogue.h"
#include "widgets/deferred.h"
#include "widgets/imageload.h"
#include "widgets/taskicons.h"
#include "widgets/treehelpers.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int INT_ICON_SIZE = 20;
constexpr int INT_ROW_HEIGHT = 22;
constexpr int INT_POPUP_ROW_PIXELS = 23;
constexpr int INT_CLOSE_DELAY_MS = 150;
constexpr int KindRole = Qt::UserRole + 1;
const QString STR_NAME_GAP = QStringLiteral("  ");

// Read by a screen reader as a drop-down named by the kind it shows; pressing it opens the list.
class TypeBarAccessible : public QAccessibleWidget {
public:
    explicit TypeBarAccessible(taskeditor::TaskTypeBar *bar)
        : QAccessibleWidget(bar, QAccessible::ComboBox) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name || t == QAccessible::Value)
            return bar()->shownText().trimmed();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString &action) override {
        if (action == showMenuAction() || action == pressAction())
            bar()->openList();
    }

private:
    taskeditor::TaskTypeBar *bar() const {
        return static_cast<taskeditor::TaskTypeBar *>(widget());
    }
};

QAccessibleInterface *typeBarAccessible(const QString &className, QObject *object) {
    if (className == QLatin1String("taskeditor::TaskTypeBar") && object && object->isWidgetType())
        return new TypeBarAccessible(static_cast<taskeditor::TaskTypeBar *>(object));
    return nullptr;
}

} // namespace

namespace taskeditor {

taskType::taskType(TaskTypeBar *bar, int width, int height, int lastKind)
    : QFrame(bar->window(), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_bar(bar) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    m_list = new QTreeWidget(this);
    m_list->setColumnCount(1);
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->setIconSize(QSize(INT_ICON_SIZE, INT_ICON_SIZE));
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    setTreetableStyle(m_list, INT_ROW_HEIGHT, QStringLiteral("typeMenu"));
    layout->addWidget(m_list);

    for (const int kind : kindsInDisplayOrder()) {
        auto *row = new QTreeWidgetItem(m_list);
        row->setText(0, STR_NAME_GAP + kindLongName(kind));
        row->setIcon(0, QIcon(bar->m_icons.value(kind)));
        row->setData(0, KindRole, kind);
    }
    if (QTreeWidgetItem *last = rowOf(lastKind)) {
        m_list->setCurrentItem(last);
        last->setSelected(true);
        m_list->scrollToItem(last);
    }
    const auto choose = [this](QTreeWidgetItem *row) {
        if (!row || !m_list->isEnabled())
            return;
        // One choice per opening, even when a second click comes before the list closes.
        m_list->setEnabled(false);
        m_bar->chosen(row->data(0, KindRole).toInt());
    };
    connect(m_list, &QTreeWidget::itemClicked, this, choose);
    // Enter and Return on the current row choose it, as a click does.
    connect(m_list, &QTreeWidget::itemActivated, this, choose);
    if (!m_list->currentItem() && m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));

    resize(width, height * INT_POPUP_ROW_PIXELS);
    move(bar->mapToGlobal(QPoint(0, bar->height())));
    QFrame::show();
    raise();
    activateWindow();
    m_list->setFocus(Qt::PopupFocusReason);
}

QTreeWidgetItem *taskType::rowOf(int kind) const {
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = m_list->topLevelItem(i);
        if (row->data(0, KindRole).toInt() == kind)
            return row;
    }
    return nullptr;
}

void taskType::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QFrame::keyPressEvent(event);
}

void taskType::leaveEvent(QEvent *event) {
    QFrame::leaveEvent(event);
    if (m_list->isEnabled())
        close();
}

TaskTypeBar::TaskTypeBar(QWidget *owner, std::function<void()> callback, int kind, int width,
                         int height, int margin)
    : QFrame(owner), m_callback(std::move(callback)), m_width(width), m_rows(height),
      m_icons(loadTaskIcons(INT_ICON_SIZE, INT_ICON_SIZE)) {
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(typeBarAccessible);
        return true;
    }();
    (void)accessibleInstalled;
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setFixedWidth(width);
    setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(margin, 1, margin, 1);
    layout->setSpacing(0);
    m_icon = new QLabel(this);
    m_icon->setFixedSize(INT_ICON_SIZE, INT_ICON_SIZE);
    m_text = new QLabel(this);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(m_icon);
    layout->addWidget(m_text, 1);
    if (isValidKind(kind)) {
        m_taskType = kind;
        display(kind, kindShortName(kind));
        setStatus(false);
    } else {
        m_icon->setPixmap(loadImage(QStringLiteral("unknow.png"), INT_ICON_SIZE, INT_ICON_SIZE));
        m_text->setText(STR_NAME_GAP + STR_TASK_TYPE_PROMPT);
        setTextColor(QStringLiteral("#BBBBBB"));
        setBackground(true);
    }
}

void TaskTypeBar::display(int kind, const QString &name) {
    m_icon->setPixmap(m_icons.value(kind));
    m_text->setText(STR_NAME_GAP + name);
    setTextColor(QStringLiteral("#000000"));
}

void TaskTypeBar::onSeletedType(int kind) {
    if (!isValidKind(kind))
        return;
    m_taskType = kind;
    display(kind, kindLongName(kind));
}

void TaskTypeBar::setStatus(bool enabled) {
    m_enabled = enabled;
    setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
    setBackground(enabled);
    if (!enabled && m_popup)
        m_popup->close();
}

QString TaskTypeBar::shownText() const {
    return m_text->text();
}

void TaskTypeBar::setTextColor(const QString &color) {
    m_text->setStyleSheet(QStringLiteral("color: %1;").arg(color));
}

void TaskTypeBar::setBackground(bool white) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window,
                 white ? QColor(Qt::white) : QApplication::palette(this).color(QPalette::Window));
    setPalette(pal);
}

void TaskTypeBar::openList() {
    if (!m_enabled || popup())
        return;
    m_popup = new taskType(this, m_width, m_rows, m_lastChosen);
}

void TaskTypeBar::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) {
        openList();
        return;
    }
    QFrame::mousePressEvent(event);
}

void TaskTypeBar::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter ||
        key == Qt::Key_F4 || (key == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))) {
        openList();
        return;
    }
    QFrame::keyPressEvent(event);
}

void TaskTypeBar::focusInEvent(QFocusEvent *event) {
    QFrame::focusInEvent(event);
    // The field shows that the keyboard is on it.
    setFrameStyle(QFrame::Box | QFrame::Plain);
}

void TaskTypeBar::focusOutEvent(QFocusEvent *event) {
    QFrame::focusOutEvent(event);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

void TaskTypeBar::chosen(int kind) {
    onSeletedType(kind);
    m_lastChosen = kind;
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
    callLater(this, INT_CLOSE_DELAY_MS, [this] {
        const bool hadFocus = m_popup && m_popup->isActiveWindow();
        if (m_popup)
            m_popup->close();
        if (hadFocus) {
            window()->activateWindow();
            setFocus(Qt::OtherFocusReason);
        }
        if (m_callback)
            m_callback();
    });
}

} // namespace taskeditor
