#include "platform/hotkeycombo.h"

#include "core/helpers.h"
#include "core/keys.h"

#include <QStringList>

std::optional<HotkeyCombo> parseHotkey(const QString &hotkey) {
    const QStringList parts = hotkey.trimmed().split(QLatin1Char('+'));
    HotkeyCombo combo;
    // The key table's own spelling, whatever case the text used.
    const QString key = parts.last().trimmed();
    for (const QString &name : STRS_KEYS_NAME) {
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            combo.key = name;
    }
    if (combo.key.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const QString modifier = parts.at(i).trimmed().toLower();
        if (modifier == QLatin1String("ctrl"))
            combo.ctrl = true;
        else if (modifier == QLatin1String("alt"))
            combo.alt = true;
        else if (modifier == QLatin1String("shift"))
            combo.shift = true;
        else
            return std::nullopt;
    }
    return combo;
}

QString hotkeyNotUnderstoodText(const QString &hotkey) {
    return QStringLiteral("无法识别热键“%1”").arg(hotkey);
}

QString hotkeyTakenText(const QString &hotkey) {
    return QStringLiteral("热键 %1 已被其他程序占用").arg(hotkeyText(hotkey));
}
