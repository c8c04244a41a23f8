#include "editor/setbuttonresult.h"

#include "editor/editortestsupport.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

using taskeditor::getButtonResultText;
using taskeditor::ResultChoice;
using taskeditor::resultChoices;
using taskeditor::setButtonResult;

namespace {

const QString UNBOUND = QStringLiteral("不挂接（总会执行子任务）");

struct ChoiceCase {
    int kind;
    QString object;
    QList<ResultChoice> expected;
};

QStringList captionsOf(const setButtonResult &dialog) {
    QStringList out;
    for (const QRadioButton *b : dialog.choiceButtons())
        out << b->text();
    return out;
}

} // namespace

TEST(ResultChoices, EachMessageSortOffersTheOutcomesOfItsBox) {
    const ResultChoice none{UNBOUND, QString()};
    const ResultChoice ok{QStringLiteral("确定"), QStringLiteral("ok")};
    const ResultChoice cancel{QStringLiteral("取消"), QStringLiteral("cancel")};
    const ResultChoice yes{QStringLiteral("是"), QStringLiteral("yes")};
    const ResultChoice no{QStringLiteral("否"), QStringLiteral("not")};
    const QList<ChoiceCase> cases = {
        {29, QString(), {none, ok}},
        {30, QString(), {none, ok, cancel}},
        {31, QString(), {none, yes, no, cancel}},
        {32, QString(), {none, yes, no}},
        {33, QString(), {none, ok, cancel}},
        {34, QStringLiteral("a|b"), {none, ok, cancel}},
        {35,
         QStringLiteral("甲|乙"),
         {{QStringLiteral("甲"), QStringLiteral("甲")},
          {QStringLiteral("乙"), QStringLiteral("乙")}}},
        {35, QString(), {}},
        {28, QStringLiteral("x"), {}},
    };
    for (const ChoiceCase &c : cases)
        EXPECT_EQ(resultChoices(c.kind, c.object), c.expected) << c.kind;
}

TEST(ResultChoices, DisplayTextOfABoundResult) {
    const QList<QPair<QString, QString>> cases = {
        {QString(), QStringLiteral("未挂接")},
        {QStringLiteral("ok"), QStringLiteral("确定")},
        {QStringLiteral("cancel"), QStringLiteral("取消")},
        {QStringLiteral("yes"), QStringLiteral("是")},
        {QStringLiteral("not"), QStringLiteral("否")},
        {QStringLiteral("乙方案"), QStringLiteral("乙方案")},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(getButtonResultText(value), text) << value.toStdString();
}

using ResultSelectorTest = HomeTest;

TEST_F(ResultSelectorTest, ABoundNotIsPreselectedAndConfirmed) {
    const qint64 parent = storeTask(QStringLiteral("问询"), 0, 31, 0,
                                    QStringLiteral("<font color=red>继续</font>吗"));
    setButtonResult dialog(nullptr, parent, QStringLiteral("not"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("消息结果动作设置"));
    EXPECT_EQ(dialog.messageFrame()->title(), QStringLiteral("信息内容【提示信息】"));
    EXPECT_EQ(dialog.messageBox()->toPlainText(), QStringLiteral("继续吗"));
    EXPECT_TRUE(dialog.messageBox()->isReadOnly());
    EXPECT_EQ(captionsOf(dialog), (QStringList{UNBOUND, QStringLiteral("是"), QStringLiteral("否"),
                                               QStringLiteral("取消")}));
    EXPECT_EQ(dialog.chosenIndex(), 2);
    dialog.choiceButtons().at(3)->click();
    dialog.okButton()->click();
    EXPECT_TRUE(dialog.isOK());
    EXPECT_EQ(dialog.result(), QStringLiteral("cancel"));
}

TEST_F(ResultSelectorTest, FlowOptionsAreTheChoicesAndAStaleOneFallsBackToTheFirst) {
    const qint64 parent =
        storeTask(QStringLiteral("流程"), 0, 35, 0, QStringLiteral("选"), QStringLiteral("甲|乙"));
    for (const QString &current : {QString(), QStringLiteral("丙")}) {
        setButtonResult dialog(nullptr, parent, current);
        EXPECT_EQ(dialog.messageFrame()->title(), QStringLiteral("信息内容【选择流程】"));
        EXPECT_EQ(captionsOf(dialog), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
        EXPECT_EQ(dialog.chosenIndex(), 0);
        dialog.okButton()->click();
        EXPECT_TRUE(dialog.isOK());
        EXPECT_EQ(dialog.result(), QStringLiteral("甲"));
    }
    setButtonResult dialog(nullptr, parent, QStringLiteral("乙"));
    EXPECT_EQ(dialog.chosenIndex(), 1);
}

TEST_F(ResultSelectorTest, AFlowParentWithoutOptionsCannotBeConfirmed) {
    const qint64 parent = storeTask(QStringLiteral("空流程"), 0, 35, 0, QStringLiteral("选"));
    setButtonResult dialog(nullptr, parent, QStringLiteral("甲"));
    EXPECT_TRUE(dialog.choiceButtons().isEmpty());
    EXPECT_EQ(dialog.chosenIndex(), -1);
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    dialog.confirm();
    EXPECT_FALSE(dialog.isOK());
    EXPECT_TRUE(dialog.result().isEmpty());
}

TEST_F(ResultSelectorTest, CancelAndTheCloseBoxConfirmNothing) {
    const qint64 parent = storeTask(QStringLiteral("确认"), 0, 29, 0, QStringLiteral("好"));
    {
        setButtonResult dialog(nullptr, parent, QString());
        EXPECT_EQ(captionsOf(dialog), (QStringList{UNBOUND, QStringLiteral("确定")}));
        EXPECT_EQ(dialog.messageFrame()->title(), QStringLiteral("信息内容【提示信息 】"));
        whenModal<setButtonResult>([](setButtonResult *d) {
            d->choiceButtons().at(1)->click();
            d->cancelButton()->click();
        });
        dialog.show();
        EXPECT_FALSE(dialog.isOK());
    }
    setButtonResult dialog(nullptr, parent, QString());
    whenModal<setButtonResult>([](setButtonResult *d) { d->close(); });
    dialog.show();
    EXPECT_FALSE(dialog.isOK());
}
