#include "engine/dispatch_message.h"

#include "engine/dispatchtable.h"
#include "kinds/message/messageactions.h"

void registerMessageActions(ActionTable &table) {
    table.set<action::ShowMessage>([](const Services &s, const action::ShowMessage &m) {
        MessageRequest request;
        request.title = m.title;
        request.message = m.message;
        request.picture = m.picture;
        request.sort = m.buttons;
        request.closeTime = m.timeout;
        request.options = m.question;
        request.answer = m.answer;
        request.tries = m.tries;
        request.width = m.width;
        request.height = m.height;
        return showMessage(s, request);
    });
}
