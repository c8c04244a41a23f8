#include "kinds/message/messagecalls.h"

#include "core/catalogue.h"
#include "core/taskrecord.h"
#include "kinds/family/reader.h"

namespace {

// The sorts whose box checks a typed or chosen answer.
bool asksForAnswer(int kind) {
    return kind == kinds::MessageInput || kind == kinds::MessageChoice;
}

} // namespace

TitlePicture splitTitlePicture(const QString &parameter1) {
    const qsizetype first = parameter1.indexOf(STR_MULTI_SEP);
    if (first < 0)
        return {parameter1, QString()};
    const qsizetype last = parameter1.lastIndexOf(STR_MULTI_SEP);
    return {parameter1.left(first), parameter1.mid(last + STR_MULTI_SEP.size())};
}

void decodeMessage(Reader &r, Calls &calls) {
    const TitlePicture head = splitTitlePicture(r.p1());
    action::ShowMessage m;
    m.title = head.title;
    m.picture = head.picture;
    const QList<int> box = r.numbers(r.p2(), 3, QStringLiteral("消息框参数（关闭时间|宽|高）"));
    m.timeout = box.value(0);
    m.width = box.value(1);
    m.height = box.value(2);
    if (asksForAnswer(r.kind())) {
        const QStringList answer = r.parts(r.p3(), 2, QStringLiteral("回答设置（答案|次数）"));
        m.answer = answer.value(0);
        if (!r.failed())
            m.tries = r.number(answer.value(1), QStringLiteral("回答次数"));
    }
    m.message = r.command();
    m.question = r.object();
    m.buttons = messageSort(r.kind());
    calls.push_back(m);
}
