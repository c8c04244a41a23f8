#include "core/guihost.h"
#include "engine/dispatchdecoder.h"
#include "engine/dispatcher.h"
#include "kinds/message/messageactions.h"
#include "kinds/message/messagecalls.h"
#include "platform/services.h"

#include "kindtestsupport.h"

#include <gtest/gtest.h>

namespace {

// Answers every box with a scripted answer and keeps the requests.
class ScriptedMessageHost : public GuiHost {
public:
    void requestTimerRefresh() override {}
    MessageAnswer showMessage(const MessageRequest &request) override {
        requests.append(request);
        return answer;
    }
    QList<MessageRequest> requests;
    MessageAnswer answer;
};

// A host that brings no message boxes of its own.
class BareHost : public GuiHost {
public:
    void requestTimerRefresh() override {}
};

// Older records may hold a "|" inside the title: the title never swallows the picture and the
// picture never swallows part of the title.
TEST(MessageAction, TitleAndPictureAreReadTolerantly) {
    const struct {
        QString stored;
        QString title;
        QString picture;
    } cases[] = {
        {"会议", "会议", ""},
        {"会议|", "会议", ""},
        {"会议|/p.png", "会议", "/p.png"},
        {"会议|提醒|/p.png", "会议", "/p.png"},
        {"会议|提醒|", "会议", ""},
        {"|/p.png", "", "/p.png"},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        const TitlePicture got = splitTitlePicture(c.stored);
        EXPECT_EQ(got.title, c.title) << c.stored.toStdString();
        EXPECT_EQ(got.picture, c.picture) << c.stored.toStdString();
    }
}

TEST(MessageAction, StoredValuesReachTheBoxAndTheAnswerComesBack) {
    ScriptedMessageHost host;
    host.answer = {QStringLiteral("ok"), QStringLiteral("图片不存在：/x.png")};
    Services services;
    services.host = &host;
    Dispatcher dispatcher(services);

    const ActionResult r = dispatcher.perform(
        decodeKindValues(33, {QStringLiteral("<b>几点</b>"), QStringLiteral("提问|/x.png"),
                              QStringLiteral("30|320|240"), QStringLiteral("3点|-1"),
                              QStringLiteral("不用")})
            .run);
    ASSERT_EQ(host.requests.size(), 1);
    const MessageRequest &q = host.requests.first();
    EXPECT_EQ(q.title, QStringLiteral("提问"));
    EXPECT_EQ(q.picture, QStringLiteral("/x.png"));
    EXPECT_EQ(q.message, QStringLiteral("<b>几点</b>"));
    EXPECT_EQ(q.sort, 4);
    EXPECT_EQ(q.closeTime, 30);
    EXPECT_EQ(q.width, 320);
    EXPECT_EQ(q.height, 240);
    EXPECT_EQ(q.answer, QStringLiteral("3点"));
    EXPECT_EQ(q.tries, -1);
    EXPECT_EQ(q.options, QStringLiteral("不用"));
    EXPECT_EQ(r.value, QStringLiteral("ok"));
    EXPECT_EQ(r.error, QStringLiteral("图片不存在：/x.png"));

    // Other sorts take no answer and no tries, and a title without a picture.
    dispatcher.perform(
        decodeKindValues(35, {QString(), QStringLiteral("流程"), QStringLiteral("0|0|0"),
                              QStringLiteral("忽略"), QStringLiteral("甲|乙")})
            .run);
    ASSERT_EQ(host.requests.size(), 2);
    EXPECT_EQ(host.requests[1].sort, 6);
    EXPECT_TRUE(host.requests[1].picture.isEmpty());
    EXPECT_TRUE(host.requests[1].answer.isEmpty());
    EXPECT_EQ(host.requests[1].tries, 0);
    EXPECT_EQ(host.requests[1].options, QStringLiteral("甲|乙"));
}

TEST(MessageAction, WithoutABoxTheRunFailsWithCancel) {
    Services none;
    const ActionResult noHost = showMessage(none, MessageRequest{});
    EXPECT_EQ(noHost.value, QStringLiteral("cancel"));
    EXPECT_EQ(noHost.error, QStringLiteral("【确定信息】无法显示消息框：程序没有图形界面"));

    BareHost bare;
    Services headless;
    headless.host = &bare;
    const ActionResult noGui = showMessage(headless, MessageRequest{});
    EXPECT_EQ(noGui.value, QStringLiteral("cancel"));
    EXPECT_FALSE(noGui.error.isEmpty());

    ScriptedMessageHost host;
    Services services;
    services.host = &host;
    MessageRequest bad;
    bad.sort = 7;
    EXPECT_FALSE(showMessage(services, bad).error.isEmpty());
    EXPECT_TRUE(host.requests.isEmpty());
}

} // namespace
