#include "widgets/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(Placement, CentredAndMovedAsLittleAsNeededIntoTheArea) {
    const QRect area(0, 30, 1280, 770); // a panel takes the top 30 pixels
    struct Case {
        const char *name;
        QRect target;
        QSize size;
        QPoint at;
    };
    const Case cases[] = {
        {"fits", area, {400, 301}, {440, 264}},
        {"past_the_right_and_bottom", {1100, 700, 200, 160}, {400, 300}, {880, 500}},
        {"above_the_panel", {0, 0, 200, 80}, {400, 300}, {0, 30}},
        {"larger_than_the_area", area, {1500, 900}, {0, 30}},
    };
    for (const Case &c : cases) {
        const QPoint at = placement::fitted(area, c.target, c.size);
        EXPECT_EQ(at, c.at) << c.name;
        EXPECT_TRUE(c.size.width() > area.width() || area.contains(QRect(at, c.size))) << c.name;
    }
}

// A window placed before its layout has run would be placed by its default size; one centred
// over an owner at the screen's corner would stand half off it.
TEST(Placement, AWindowOpensWhollyInsideTheAvailableAreaAtItsLaidOutSize) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    owner.setGeometry(area.right() - 150, area.bottom() - 100, 150, 100);
    owner.show();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto *content = new QWidget(&window);
    content->setFixedSize(area.width() / 2, area.height() / 2);
    layout->addWidget(content);
    placement::centreOn(&window, &owner);
    window.show();
    EXPECT_GE(window.width(), area.width() / 2);
    EXPECT_TRUE(area.contains(window.frameGeometry()))
        << window.frameGeometry().x() << "," << window.frameGeometry().y() << " "
        << window.frameGeometry().width() << "x" << window.frameGeometry().height() << " in "
        << area.width() << "x" << area.height();

    // Grown while open, it is brought back.
    content->setFixedSize(area.width() * 3 / 4, area.height() * 3 / 4);
    window.move(area.right() - 50, area.top());
    placement::keepOnScreen(&window);
    EXPECT_TRUE(area.contains(window.frameGeometry()));
}

} // namespace
