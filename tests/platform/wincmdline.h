#pragma once

#include <QStringList>

// How a Windows program reads its command line (the C runtime and CommandLineToArgvW rules),
// to check that built argument strings come back as the intended arguments.
inline QStringList parseWinCommandLine(const QString &line) {
    QStringList args;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        while (i < n && (line[i] == QLatin1Char(' ') || line[i] == QLatin1Char('\t')))
            ++i;
        if (i >= n)
            break;
        QString current;
        bool quoted = false;
        while (i < n) {
            const QChar c = line[i];
            if (!quoted && (c == QLatin1Char(' ') || c == QLatin1Char('\t')))
                break;
            if (c == QLatin1Char('\\')) {
                qsizetype count = 0;
                while (i < n && line[i] == QLatin1Char('\\')) {
                    ++count;
                    ++i;
                }
                if (i < n && line[i] == QLatin1Char('"')) {
                    current += QString(count / 2, QLatin1Char('\\'));
                    if (count % 2) {
                        current += QLatin1Char('"');
                        ++i;
                    }
                } else {
                    current += QString(count, QLatin1Char('\\'));
                }
                continue;
            }
            if (c == QLatin1Char('"')) {
                if (quoted && i + 1 < n && line[i + 1] == QLatin1Char('"')) {
                    current += QLatin1Char('"');
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            current += c;
            ++i;
        }
        args.append(current);
    }
    return args;
}
