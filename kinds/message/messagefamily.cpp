#include "core/catalogue.h"
#include "kinds/family/familyregistry.h"
#include "kinds/message/messageactions.h"
#include "kinds/message/messagecalls.h"

void addMessageFamily(FamilyRegistry &f) {
    using action::ShowMessage;
    f.add(FamilyRow({kinds::MessageOk, kinds::MessageOkCancel, kinds::MessageYesNoCancel,
                     kinds::MessageYesNo, kinds::MessageInput, kinds::MessageChoice,
                     kinds::MessageFlow},
                    decodeMessage)
              .waitingForAnswer());
    f.action<ShowMessage>([](const Services &s, const ShowMessage &m) {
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
