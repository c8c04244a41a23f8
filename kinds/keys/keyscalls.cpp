#include "kinds/keys/keyscalls.h"

#include "kinds/family/reader.h"

void decodeKeys(Reader &r, Calls &calls) {
    calls.push_back(action::PressKey{r.command()});
}
