#include "platform/windows/winnetwork.h"

#include "platform/commandrunner.h"
#include "platform/windows/wincmd.h"

#include <QRegularExpression>

namespace {

const QRegularExpression &columnGap() {
    static const QRegularExpression gap(QStringLiteral("\\s{3,}"));
    return gap;
}

} // namespace

QStringList netshListArguments() {
    return {QStringLiteral("interface"), QStringLiteral("show"), QStringLiteral("interface")};
}

QStringList netshAddressArguments(const QString &name) {
    return {QStringLiteral("interface"), QStringLiteral("ip"), QStringLiteral("show"),
            QStringLiteral("address"), name};
}

QStringList netshSwitchArguments(const QString &name, bool enabled) {
    return {QStringLiteral("interface"), QStringLiteral("set"), QStringLiteral("interface"), name,
            enabled ? QStringLiteral("enable") : QStringLiteral("disable")};
}

QStringList ipconfigArguments() {
    return {QStringLiteral("/all")};
}

QStringList nonBlankLines(const QString &text) {
    QString clean = text;
    clean.remove(u'\r');
    QStringList out;
    for (const QString &line : clean.split(u'\n'))
        if (!line.trimmed().isEmpty())
            out.append(line);
    return out;
}

QList<AdapterRecord> parseInterfaceList(const QString &text) {
    QList<AdapterRecord> out;
    bool heading = true;
    for (const QString &line : nonBlankLines(text)) {
        const QStringList fields = line.split(columnGap());
        if (fields.size() < 4)
            continue;
        // The name is what follows the third gap: a name with a wide gap of its own stays whole.
        qsizetype at = 0;
        QRegularExpressionMatch m;
        for (int gap = 0; gap < 3; ++gap) {
            m = columnGap().match(line, at);
            at = m.capturedEnd();
        }
        AdapterRecord r;
        r.enabled = fields.at(0).contains(QStringLiteral("启用"));
        r.connected = !fields.at(1).contains(QStringLiteral("断开"));
        r.name = line.mid(at).trimmed();
        if (heading) {
            heading = false;
            continue;
        }
        out.append(r);
    }
    return out;
}

std::optional<QString> parseAddress(const QString &text) {
    const QStringList lines = nonBlankLines(text);
    if (lines.size() < 5)
        return std::nullopt;
    const QString value = lines.at(2).trimmed().split(columnGap()).value(1);
    // An adapter without an address has another line third; its value is no address.
    static const QRegularExpression address(QStringLiteral("^[0-9A-Fa-f]*[.:][0-9A-Fa-f.:%]*$"));
    return address.match(value).hasMatch() ? value : QString();
}

std::optional<AdapterOther> parseIpconfig(const QString &text, const QString &name) {
    if (name.isEmpty())
        return std::nullopt;
    QString clean = text;
    clean.remove(u'\r');
    const QStringList lines = clean.split(u'\n');
    qsizetype headingAt = -1;
    AdapterOther o;
    for (qsizetype i = 0; i < lines.size() && headingAt < 0; ++i) {
        const QString line = lines.at(i);
        QString head = line;
        while (!head.isEmpty() && head.back().isSpace())
            head.chop(1);
        if (!head.endsWith(name + u':'))
            continue;
        // The heading names the adapter right after its type ("以太网适配器 NAME:"): a name
        // that is only the tail of another adapter's name does not match.
        const QString before = head.left(head.size() - name.size() - 1);
        if (!before.endsWith(QStringLiteral("适配器 ")) &&
            !before.endsWith(QStringLiteral("adapter ")))
            continue;
        headingAt = i;
        o.wireless = before.contains(QStringLiteral("无线"));
    }
    if (headingAt < 0)
        return std::nullopt;
    static const QRegularExpression mac(
        QStringLiteral("物理地址.*:[ \\t]*([A-Za-z0-9_-]+)[ \\t]*$"));
    static const QRegularExpression description(QStringLiteral("描述.*?:[ \\t]*(.*)$"));
    bool macFound = false;
    bool descriptionFound = false;
    for (qsizetype i = headingAt + 1; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        // The adapter's block ends at the next heading, which starts at the margin.
        if (!line.isEmpty() && !line.front().isSpace())
            break;
        if (!macFound && line.contains(QStringLiteral("物理地址"))) {
            const QRegularExpressionMatch m = mac.match(line);
            if (m.hasMatch()) {
                o.mac = m.captured(1);
                macFound = true;
            }
        }
        if (!descriptionFound && line.contains(QStringLiteral("描述"))) {
            const QRegularExpressionMatch m = description.match(line);
            if (m.hasMatch()) {
                o.description = m.captured(1).trimmed();
                descriptionFound = true;
            }
        }
    }
    return o;
}

QString WinNetwork::run(const QString &program, const QStringList &arguments, QString *failure) {
    const ProcessRun done = m_runner.runWaited(program, arguments, INT_NETWORK_TOOL_LIMIT_MS);
    // A refusal (no administrator rights, no such adapter) is told by the exit status.
    *failure = winToolFailure(program, done, INT_NETWORK_TOOL_LIMIT_MS);
    return failure->isEmpty() ? decodeWindowsConsole(done.output) : QString();
}

AdapterListing WinNetwork::list() {
    AdapterListing listing;
    const QString text = run(STR_NETSH_PROGRAM, netshListArguments(), &listing.diagnostic);
    if (listing.diagnostic.isEmpty())
        listing.adapters = parseInterfaceList(text);
    return listing;
}

std::optional<QString> WinNetwork::address(const QString &name) {
    QString failure;
    const QString text = run(STR_NETSH_PROGRAM, netshAddressArguments(name), &failure);
    if (!failure.isEmpty())
        return std::nullopt;
    return parseAddress(text);
}

std::optional<AdapterOther> WinNetwork::other(const QString &name) {
    QString failure;
    const QString text = run(STR_IPCONFIG_PROGRAM, ipconfigArguments(), &failure);
    if (!failure.isEmpty())
        return std::nullopt;
    return parseIpconfig(text, name);
}

QString WinNetwork::setEnabled(const QString &name, bool enabled) {
    QString failure;
    run(STR_NETSH_PROGRAM, netshSwitchArguments(name, enabled), &failure);
    return failure;
}
