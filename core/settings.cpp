#include "core/settings.h"

#include "core/database.h"

namespace setup {

QString defaultValue(const QString &key) {
    for (const Setting &s : SETTINGS) {
        if (QStringView(s.key) == key)
            return detail::text(s.defaultText);
    }
    return QString();
}

QString value(const QString &key) {
    return getDatabSetup(key, defaultValue(key));
}

int intValue(const QString &key) {
    return getDatabSetupInt(key, defaultValue(key).toInt());
}

} // namespace setup
