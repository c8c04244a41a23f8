#include "kinds/keys/keysactions.h"

#include "core/catalogue.h"
#include "core/keys.h"
#include "kinds/family/reader.h"
#include "platform/inputcontrol.h"
#include "platform/services.h"

ActionResult pressKey(const Services &services, const QString &expression) {
    const QString label = QStringLiteral("【%1】").arg(kindLabel(kinds::PressKeys));
    const KeyExpression keys = parseKeyExpression(expression);
    if (!keys.ok())
        return ActionResult::failure(label + keys.error);
    return ActionResult::errorOrSuccess(services.keyboard->pressKeys(keys.groups));
}
