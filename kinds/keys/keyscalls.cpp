#include "kinds/keys/keyscalls.h"

#include "core/keys.h"
#include "kinds/family/reader.h"

void decodeKeys(Reader &r, Calls &calls) {
    const KeyExpression keys = parseKeyExpression(r.command());
    if (!keys.ok()) {
        r.fail(keys.error);
        return;
    }
    calls.push_back(action::PressKey{r.command()});
}
