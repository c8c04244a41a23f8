#include "core/keys.h"

QString keyDisplayText(const QString &name) {
    const int i = STRS_KEYS_NAME.indexOf(name);
    return i < 0 ? name : STRS_KEYS_TEXT.at(i);
}
