#include "core/catalogue.h"
#include "kinds/family/familyregistry.h"
#include "kinds/speech/speechactions.h"
#include "kinds/speech/speechcalls.h"

void addSpeechFamily(FamilyRegistry &f) {
    f.add(FamilyRow({kinds::Speech}, decodeSpeech).withCheck(speechFileMissing));
    f.action<action::SpeakText>([](const Services &s, const action::SpeakText &c) {
        return speakText(s, c.text, c.file, c.speed, c.volume);
    });
}
