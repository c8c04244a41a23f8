#include "app/trayicon.h"

#include "widgets/imageload.h"
#include "widgets/windowicon.h"

#include <QMenu>
#include <QSystemTrayIcon>

namespace {

std::optional<bool> g_availability;

} // namespace

TaskIcon::TaskIcon(const QString &title, QObject *parent)
    : QObject(parent), m_menu(std::make_unique<QMenu>()) {
    const QPixmap picture = loadImage(QStringLiteral("icon.ico"));
    // Without icon.ico the program's own built-in icon stands in.
    m_icon = new QSystemTrayIcon(picture.isNull() ? programWindowIcon() : QIcon(picture), this);
    m_icon->setToolTip(title);
    m_menu->setTitle(title);
    m_show = m_menu->addAction(QStringLiteral("显示主窗口"));
    m_menu->setDefaultAction(m_show);
    m_menu->addSeparator();
    m_exit = m_menu->addAction(QStringLiteral("退出程度"));
    m_icon->setContextMenu(m_menu.get());

    connect(m_show, &QAction::triggered, this, &TaskIcon::showRequested);
    connect(m_exit, &QAction::triggered, this, &TaskIcon::exitRequested);
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    emit showRequested();
            });
}

TaskIcon::~TaskIcon() {
    // The icon goes before the menu it points to.
    m_icon->hide();
    delete m_icon;
}

bool TaskIcon::available() {
    return g_availability ? *g_availability : QSystemTrayIcon::isSystemTrayAvailable();
}

void TaskIcon::show() {
    m_icon->show();
}

void TaskIcon::hide() {
    m_icon->hide();
}

bool TaskIcon::isVisible() const {
    return m_icon->isVisible();
}

ScopedTrayAvailability::ScopedTrayAvailability(bool available) : m_previous(g_availability) {
    g_availability = available;
}

ScopedTrayAvailability::~ScopedTrayAvailability() {
    g_availability = m_previous;
}
