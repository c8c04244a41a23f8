// The program's own boxes name their buttons in Chinese themselves, so they read right even
// where Qt's translations are not installed.
#include "widgets/questionbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// The texts of the buttons of the box that opens, read while it is open; then it is closed.
QStringList buttonsOfTheBoxThat(const std::function<void()> &opens) {
    QStringList texts;
    QTimer::singleShot(0, [&texts] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box) {
            ADD_FAILURE() << "no box is open";
            return;
        }
        for (QAbstractButton *b : box->findChildren<QAbstractButton *>())
            if (b->isVisible())
                texts.append(b->text());
        std::sort(texts.begin(), texts.end());
        if (auto *dialog = qobject_cast<QDialog *>(box))
            dialog->reject();
    });
    opens();
    return texts;
}

// The question boxes' own captions are checked with the boxes; the text prompt is built here.
TEST(QuestionBox, TheTextPromptNamesItsButtonsInChinese) {
    EXPECT_EQ(buttonsOfTheBoxThat([] { questionbox::askText(nullptr, "名称", "请输入：", "a"); }),
              QStringList({"取消", "确定"}));
}

} // namespace
