#include "engine/systemhelpers.h"

#include "platform/autostart.h"
#include "platform/commandrunner.h"
#include "platform/environment.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Every break that text editors and Python's splitlines() know.
bool isLineBreak(QChar c) {
    switch (c.unicode()) {
    case '\n':
    case '\r':
    case 0x0B:
    case 0x0C:
    case 0x1C:
    case 0x1D:
    case 0x1E:
    case 0x85:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

} // namespace

QStringList consoleLines(const QString &output) {
    QStringList lines;
    QString current;
    auto flush = [&] {
        if (!current.trimmed().isEmpty())
            lines.append(current);
        current.clear();
    };
    for (qsizetype i = 0; i < output.size(); ++i) {
        const QChar c = output[i];
        if (!isLineBreak(c)) {
            current += c;
            continue;
        }
        if (c == QLatin1Char('\r') && i + 1 < output.size() && output[i + 1] == QLatin1Char('\n'))
            ++i;
        flush();
    }
    flush();
    return lines;
}

QString consoleText(const QString &output) {
    QString text = output;
    text.remove(QLatin1Char('\r'));
    return text;
}

QStringList getCommandInfos(CommandRunner &runner, const QString &commandLine) {
    return consoleLines(runner.runConsole(commandLine).text);
}

QString getCommandInfosText(CommandRunner &runner, const QString &commandLine) {
    return consoleText(runner.runConsole(commandLine).text);
}

QString getEnvironmentVariable(Environment &environment, const QString &name) {
    const QString wrapped =
        name.startsWith(QLatin1Char('%')) ? name : QLatin1Char('%') + name + QLatin1Char('%');
    // Only %NAME% is a variable; anything else is echoed as written.
    if (wrapped.size() < 3 || !wrapped.endsWith(QLatin1Char('%')))
        return wrapped.trimmed();
    const QString bare = wrapped.mid(1, wrapped.size() - 2);
    if (bare.contains(QLatin1Char('%')))
        return wrapped.trimmed();
    if (auto value = environment.value(bare))
        return value->trimmed();
    return wrapped.trimmed();
}

int getTagValue(const QString &value, const QString &tag) {
    return value == tag ? 0 : 1;
}

QString currentExecutablePath() {
    const QString path = QCoreApplication::applicationFilePath();
    const QString real = QFileInfo(path).canonicalFilePath();
    return real.isEmpty() ? path : real;
}

bool isAutonRun(Autostart &autostart, const QString &path, const QString &name) {
    return autostart.isRegistered(name, path);
}

bool setAutonRun(Autostart &autostart, const QString &path, const QString &name) {
    return autostart.setRegistered(name, path);
}

bool removeAutonRun(Autostart &autostart, const QString &name) {
    return autostart.removeRegistered(name);
}
