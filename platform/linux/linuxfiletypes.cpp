#include "platform/linux/linuxfiletypes.h"

#include "core/diag.h"
#include "platform/linux/desktopentry.h"
#include "platform/linux/linuxtool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>

namespace {

const LinuxTool XDG_MIME{QStringLiteral("xdg-mime"), QStringLiteral("xdg-utils")};
const QString FILE_MARK = QStringLiteral("%1");

QString quoteArgument(const QString &a) {
    if (a == FILE_MARK)
        return QStringLiteral("\"%1\"");
    if (!a.isEmpty() && !a.contains(QLatin1Char(' ')) && !a.contains(QLatin1Char('\t')) &&
        !a.contains(QLatin1Char('"')))
        return a;
    QString q = a;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

struct Token {
    QString text;
    bool quoted = false;
};

// Splits an Exec value by the desktop entry rules: blanks separate arguments, double quotes
// group them and inside them a backslash escapes the next character.
std::optional<QList<Token>> tokens(const QString &exec) {
    QList<Token> out;
    Token current;
    bool in = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == QLatin1Char('"'))
                quoted = false;
            else if (c == QLatin1Char('\\') && i + 1 < exec.size())
                current.text += exec[++i];
            else
                current.text += c;
            continue;
        }
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (in)
                out.append(current);
            current = {};
            in = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            current.quoted = true;
            in = true;
        } else {
            current.text += c;
            in = true;
        }
    }
    if (quoted)
        return std::nullopt;
    if (in)
        out.append(current);
    return out;
}

} // namespace

namespace linuxfiletypes {

QString openCommandFromExec(const QString &exec) {
    const auto split = tokens(exec);
    if (!split || split->isEmpty())
        return QString();
    QStringList args;
    bool namesFile = false;
    for (const Token &t : *split) {
        // Field codes are expanded only outside quotes; %% is a literal percent sign.
        if (t.quoted) {
            args.append(QString(t.text).replace(QStringLiteral("%%"), QStringLiteral("%")));
            continue;
        }
        static const QStringList fileCodes = {QStringLiteral("%f"), QStringLiteral("%F"),
                                              QStringLiteral("%u"), QStringLiteral("%U")};
        if (fileCodes.contains(t.text)) {
            if (!namesFile)
                args.append(FILE_MARK);
            namesFile = true;
            continue;
        }
        QString a;
        bool dropped = false;
        for (qsizetype i = 0; i < t.text.size(); ++i) {
            const QChar c = t.text[i];
            if (c != QLatin1Char('%') || i + 1 >= t.text.size()) {
                a += c;
                continue;
            }
            const QChar code = t.text[++i];
            if (code == QLatin1Char('%')) {
                a += code;
            } else if (QStringLiteral("fFuU").contains(code)) {
                a += FILE_MARK;
                namesFile = true;
            } else {
                dropped = true; // %i %c %k and the deprecated codes
            }
        }
        if (!(dropped && a.isEmpty()))
            args.append(a);
    }
    if (args.isEmpty())
        return QString();
    if (!namesFile)
        args.append(FILE_MARK);
    QStringList quoted;
    for (const QString &a : args) {
        if (a == FILE_MARK || !a.contains(FILE_MARK))
            quoted.append(quoteArgument(a));
        else // "--file=%1": the file's quotes go round the mark alone
            quoted.append(QString(a).replace(FILE_MARK, QStringLiteral("\"%1\"")));
    }
    return quoted.join(QLatin1Char(' '));
}

QString findDesktopFile(const QString &desktopId) {
    if (desktopId.isEmpty() || desktopId.contains(QLatin1Char('/')))
        return QString();
    QStringList dirs;
    const QString home = qEnvironmentVariable("XDG_DATA_HOME");
    dirs.append(home.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : home);
    QString system = qEnvironmentVariable("XDG_DATA_DIRS");
    if (system.isEmpty())
        system = QStringLiteral("/usr/local/share:/usr/share");
    dirs.append(system.split(QLatin1Char(':'), Qt::SkipEmptyParts));
    for (const QString &d : dirs) {
        const QString apps = d + QStringLiteral("/applications/");
        const QString flat = apps + desktopId;
        if (QFileInfo(flat).isFile())
            return flat;
        // "vendor-app.desktop" may live in applications/vendor/app.desktop.
        QString nested = desktopId;
        nested.replace(QLatin1Char('-'), QLatin1Char('/'));
        if (QFileInfo(apps + nested).isFile())
            return apps + nested;
    }
    return QString();
}

QString inTerminal(const QString &command, const QStringList &searchPath) {
    // Each terminal with the option after which the rest of the line is the program to run.
    static const QList<std::pair<QString, QString>> terminals = {
        {QStringLiteral("x-terminal-emulator"), QStringLiteral("-e")},
        {QStringLiteral("xterm"), QStringLiteral("-e")},
        {QStringLiteral("gnome-terminal"), QStringLiteral("--")},
        {QStringLiteral("konsole"), QStringLiteral("-e")},
        {QStringLiteral("xfce4-terminal"), QStringLiteral("-x")},
        {QStringLiteral("mate-terminal"), QStringLiteral("-x")},
        {QStringLiteral("lxterminal"), QStringLiteral("-e")},
        {QStringLiteral("alacritty"), QStringLiteral("-e")},
        {QStringLiteral("urxvt"), QStringLiteral("-e")},
    };
    for (const auto &[name, option] : terminals) {
        if (!QStandardPaths::findExecutable(name, searchPath).isEmpty())
            return name + QLatin1Char(' ') + option + QLatin1Char(' ') + command;
    }
    return QString();
}

} // namespace linuxfiletypes

QString LinuxFileTypes::openCommand(const QString &extension) {
    if (!extension.startsWith(QLatin1Char('.')) || extension.size() < 2)
        return QString();
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("file") + extension,
                                                           QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return QString();
    const LinuxToolRun query =
        linuxtool::run(m_runner, XDG_MIME,
                       {QStringLiteral("query"), QStringLiteral("default"), type.name()}, 10'000);
    if (!query.ok())
        return QString();
    const QString id = query.output.split(QLatin1Char('\n')).value(0).trimmed();
    const QString path = linuxfiletypes::findDesktopFile(id);
    if (path.isEmpty())
        return QString();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const auto group = desktopentry::readGroup(QString::fromUtf8(f.readAll()));
    const QString command =
        linuxfiletypes::openCommandFromExec(group.value(QStringLiteral("Exec")));
    if (command.isEmpty() || group.value(QStringLiteral("Terminal")) != QLatin1String("true"))
        return command;
    const QString wrapped = linuxfiletypes::inTerminal(command);
    if (wrapped.isEmpty())
        diag::write(
            QStringLiteral("%1 runs in a terminal, and no terminal emulator is installed").arg(id));
    return wrapped;
}
