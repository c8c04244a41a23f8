#include "core/keys.h"

QString keyDisplayText(const QString &name) {
    const int i = STRS_KEYS_NAME.indexOf(name);
    return i < 0 ? name : STRS_KEYS_TEXT.at(i);
}

QString KeyGroup::text() const {
    QStringList parts;
    if (ctrl)
        parts.append(QStringLiteral("ctrl"));
    if (alt)
        parts.append(QStringLiteral("alt"));
    if (shift)
        parts.append(QStringLiteral("shift"));
    parts.append(key);
    return parts.join(QLatin1Char('+'));
}

bool keyIsModifier(const QString &key, bool *ctrl, bool *alt, bool *shift) {
    *ctrl = key == QLatin1String("ctrl") || key == QLatin1String("leftctrl") ||
            key == QLatin1String("rightctrl");
    *alt = key == QLatin1String("alt") || key == QLatin1String("leftmenu") ||
           key == QLatin1String("rightmenu");
    *shift = key == QLatin1String("shift") || key == QLatin1String("leftshift") ||
             key == QLatin1String("rightshift");
    return *ctrl || *alt || *shift;
}

KeyExpression parseKeyGroup(const QString &group) {
    KeyExpression out;
    const QStringList parts = group.split(QLatin1Char('+'));
    if (parts.contains(QString())) {
        out.error = QStringLiteral("按键组“%1”不完整，缺少按键名称").arg(group);
        return out;
    }
    KeyGroup g;
    const QString key = parts.last();
    for (const QString &name : STRS_KEYS_NAME) {
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            g.key = name;
    }
    if (g.key.isEmpty()) {
        out.error = QStringLiteral("未知的按键名称“%1”").arg(key);
        return out;
    }
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const QString modifier = parts.at(i).toLower();
        if (modifier == QLatin1String("ctrl"))
            g.ctrl = true;
        else if (modifier == QLatin1String("alt"))
            g.alt = true;
        else if (modifier == QLatin1String("shift"))
            g.shift = true;
        else {
            out.error = QStringLiteral("按键组“%1”中的“%2”不是修饰键（ctrl、alt、shift）")
                            .arg(group, parts.at(i));
            return out;
        }
    }
    bool ctrl = false, alt = false, shift = false;
    keyIsModifier(g.key, &ctrl, &alt, &shift);
    if ((ctrl && g.ctrl) || (alt && g.alt) || (shift && g.shift)) {
        out.error = QStringLiteral("按键组“%1”中的修饰键与按键重复").arg(group);
        return out;
    }
    out.groups.append(g);
    return out;
}

KeyExpression parseKeyExpression(const QString &expression) {
    KeyExpression out;
    const QStringList groups = expression.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &text : groups) {
        KeyExpression one = parseKeyGroup(text);
        if (!one.ok())
            return one;
        out.groups.append(one.groups);
    }
    if (out.groups.isEmpty())
        out.error = QStringLiteral("没有要按下的按键");
    return out;
}

QString keyExpressionText(const QList<KeyGroup> &groups) {
    QStringList out;
    for (const KeyGroup &g : groups)
        out.append(g.text());
    return out.join(QLatin1Char(' '));
}
