#include "core/catalogue.h"
#include "kinds/family/familyregistry.h"
#include "kinds/speech/speechcalls.h"

void addSpeechFamily(FamilyRegistry &f) {
    f.add(FamilyRow({kinds::Speech}, decodeSpeech).withCheck(speechFileMissing));
}
