#include "widgets/accessnames.h"
#include "support/qstringprint.h"
#include "widgets/tooltip.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#ifndef Q_OS_WIN
namespace {

QString read(QWidget *w, QAccessible::Text what) {
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(what) : QStringLiteral("(none)");
}

} // namespace

// A drop-down is read by what it is for, the item it shows being its value; without a label or
// a name it still says its item.
TEST(DropDownReading, IsItsLabelWithTheShownItemAsItsValue) {
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    row->addWidget(new QLabel(QStringLiteral("单位："), &window));
    auto *unit = new QComboBox(&window);
    unit->addItems({QStringLiteral("秒钟"), QStringLiteral("分钟")});
    row->addWidget(unit);
    auto *typed = new QComboBox(&window);
    typed->setEditable(true);
    typed->addItem(QStringLiteral("截图#"));
    row->addWidget(typed);
    auto *bare = new QComboBox(&window);
    bare->addItem(QStringLiteral("左键"));
    row->addWidget(bare);
    setAccessible(typed, QStringLiteral("文件名"));
    nameControlsByLabels(&window);
    window.show();

    EXPECT_EQ(read(unit, QAccessible::Name), QStringLiteral("单位"));
    EXPECT_EQ(read(unit, QAccessible::Value), QStringLiteral("秒钟"));
    unit->setCurrentIndex(1);
    EXPECT_EQ(read(unit, QAccessible::Value), QStringLiteral("分钟"));
    EXPECT_EQ(read(typed, QAccessible::Name), QStringLiteral("文件名"));
    typed->lineEdit()->setText(QStringLiteral("报表#"));
    EXPECT_EQ(read(typed, QAccessible::Value), QStringLiteral("报表#"));
    EXPECT_EQ(read(typed->lineEdit(), QAccessible::Name), QStringLiteral("文件名"));
    EXPECT_EQ(read(bare, QAccessible::Name), QStringLiteral("左键"));

    // Its list is its first child, and pressing it opens the list as Alt+Down does.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(unit);
    ASSERT_GE(face->childCount(), 1);
    EXPECT_EQ(face->child(0)->object(), static_cast<QObject *>(unit->view()));
    EXPECT_EQ(face->indexOfChild(face->child(0)), 0);
    ASSERT_NE(face->actionInterface(), nullptr);
    face->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(QTest::qWaitFor([unit] { return unit->view()->isVisible(); }));
    EXPECT_TRUE(face->state().expanded);
    unit->hidePopup();
}
#endif

// Fields with the same label ("单位" for two different times) are read by what their tips say
// they are for; a single one keeps its label.
TEST(LabelNaming, ControlsOfTheSameLabelAreToldApartByTheirTips) {
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    QSpinBox *boxes[3];
    for (QSpinBox *&box : boxes) {
        row->addWidget(new QLabel(QStringLiteral(" 单位"), &window));
        box = new QSpinBox(&window);
        row->addWidget(box);
    }
    row->addWidget(new QLabel(QStringLiteral("次数"), &window));
    auto *count = new QSpinBox(&window);
    row->addWidget(count);
    bindToolTip(boxes[0], QStringLiteral("子任务@1延时时间@1的单位"));
    bindToolTip(boxes[1], QStringLiteral("周期时间的@1单位@1\n第二行"));
    bindToolTip(count, QStringLiteral("重复的@1次数@1"));
    nameControlsByLabels(&window);

    EXPECT_EQ(boxes[0]->accessibleName(), QStringLiteral("子任务延时时间的单位"));
    EXPECT_EQ(boxes[1]->accessibleName(), QStringLiteral("周期时间的单位"));
    EXPECT_EQ(boxes[2]->accessibleName(), QStringLiteral("单位")) << "no tip to tell it apart";
    EXPECT_EQ(count->accessibleName(), QStringLiteral("次数"));
    EXPECT_EQ(boxes[1]->findChild<QLineEdit *>()->accessibleName(),
              QStringLiteral("周期时间的单位"));
}
