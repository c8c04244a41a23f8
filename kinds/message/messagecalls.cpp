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

void decodeMessage(Reader &r, Calls &calls) {
    const QStringList head = splitMulti(r.p1());
    action::ShowMessage m;
    m.title = head.value(0);
    m.picture = head.value(1);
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
