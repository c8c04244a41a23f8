#include "platform/linux/desktopentry.h"

namespace desktopentry {
namespace {

const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");

} // namespace

QString quoteExecArgument(const QString &argument) {
    bool needs = argument.isEmpty();
    for (QChar c : argument)
        needs = needs || reserved.contains(c);
    QString out;
    if (needs) {
        out = QStringLiteral("\"");
        for (QChar c : argument) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                c == QLatin1Char('\\'))
                out += QLatin1Char('\\');
            out += c;
        }
        out += QLatin1Char('"');
    } else {
        out = argument;
    }
    out.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return out;
}

QString buildExec(const QStringList &arguments) {
    QStringList parts;
    for (const QString &a : arguments)
        parts.append(quoteExecArgument(a));
    return parts.join(QLatin1Char(' '));
}

QStringList splitExec(const QString &exec, bool *ok) {
    QStringList args;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    bool fieldCodeOnly = false;
    bool valid = true;
    auto finish = [&] {
        if (inArgument && !fieldCodeOnly)
            args.append(current);
        current.clear();
        inArgument = false;
        fieldCodeOnly = false;
    };
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                current += exec[++i];
            } else if (c == QLatin1Char('%') && i + 1 < exec.size() &&
                       exec[i + 1] == QLatin1Char('%')) {
                current += c;
                ++i;
            } else {
                current += c;
            }
            continue;
        }
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            finish();
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            inArgument = true;
        } else if (c == QLatin1Char('%') && i + 1 < exec.size()) {
            const QChar code = exec[++i];
            if (code == QLatin1Char('%')) {
                current += code;
            } else if (!inArgument) {
                // A field code standing alone is filled in by the launcher, not an argument.
                fieldCodeOnly = true;
            }
            inArgument = true;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (quoted)
        valid = false;
    finish();
    if (ok)
        *ok = valid;
    return args;
}

QString escapeValue(const QString &value) {
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else if (c == QLatin1Char(' ') && i == 0)
            out += QStringLiteral("\\s");
        else
            out += c;
    }
    return out;
}

QString unescapeValue(const QString &value) {
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != QLatin1Char('\\') || i + 1 >= value.size()) {
            out += c;
            continue;
        }
        const QChar e = value[++i];
        if (e == QLatin1Char('s'))
            out += QLatin1Char(' ');
        else if (e == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (e == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else if (e == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else if (e == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        else
            out += QLatin1Char('\\') + QString(e);
    }
    return out;
}

QMap<QString, QString> readGroup(const QString &fileContent, const QString &group) {
    QMap<QString, QString> keys;
    bool inGroup = false;
    const QString header = QLatin1Char('[') + group + QLatin1Char(']');
    for (const QString &raw : fileContent.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == header;
            continue;
        }
        if (!inGroup)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        if (!keys.contains(key))
            keys.insert(key, unescapeValue(raw.mid(raw.indexOf(QLatin1Char('=')) + 1).trimmed()));
    }
    return keys;
}

} // namespace desktopentry
