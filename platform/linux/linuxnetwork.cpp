#include "platform/linux/linuxnetwork.h"

#include "platform/commandrunner.h"
#include "platform/linux/linuxtool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const LinuxTool TOOL_IP{QStringLiteral("ip"), QStringLiteral("iproute2")};
const LinuxTool TOOL_NMCLI{QStringLiteral("nmcli"), QStringLiteral("network-manager")};

QJsonArray jsonArray(const QByteArray &json) {
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    return doc.isArray() ? doc.array() : QJsonArray();
}

bool hasFlag(const QJsonObject &link, const QString &flag) {
    return link.value(QStringLiteral("flags")).toArray().contains(flag);
}

} // namespace

namespace linuxnetwork {

QStringList terseFields(const QString &line) {
    QStringList out;
    QString field;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == u'\\' && i + 1 < line.size()) {
            field.append(line.at(++i));
        } else if (c == u':') {
            out.append(field);
            field.clear();
        } else {
            field.append(c);
        }
    }
    out.append(field);
    return out;
}

QList<NmDevice> parseNmDevices(const QString &text) {
    QList<NmDevice> out;
    for (const QString &line : text.split(u'\n')) {
        const QStringList f = terseFields(line.trimmed());
        if (f.size() < 3 || f.at(0).isEmpty())
            continue;
        out.append({f.at(0), f.at(1), f.at(2)});
    }
    return out;
}

QList<AdapterRecord> parseIpLinks(const QByteArray &json) {
    QList<AdapterRecord> out;
    for (const QJsonValue &v : jsonArray(json)) {
        const QJsonObject link = v.toObject();
        const QString name = link.value(QStringLiteral("ifname")).toString();
        if (name.isEmpty() ||
            link.value(QStringLiteral("link_type")).toString() == QStringLiteral("loopback"))
            continue;
        out.append(
            {name, hasFlag(link, QStringLiteral("UP")), hasFlag(link, QStringLiteral("LOWER_UP"))});
    }
    return out;
}

std::optional<QString> parseIpAddress(const QByteArray &json) {
    const QJsonArray links = jsonArray(json);
    if (links.isEmpty())
        return std::nullopt;
    QString v6;
    for (const QJsonValue &a :
         links.first().toObject().value(QStringLiteral("addr_info")).toArray()) {
        const QJsonObject info = a.toObject();
        const QString local = info.value(QStringLiteral("local")).toString();
        if (info.value(QStringLiteral("family")).toString() == QStringLiteral("inet"))
            return local;
        if (v6.isEmpty())
            v6 = local;
    }
    return v6;
}

QString switchFailure(const QString &tool, const QString &output, const QString &otherwise) {
    const QString lower = output.toLower();
    if (lower.contains(QStringLiteral("operation not permitted")) ||
        lower.contains(QStringLiteral("not authorized")) ||
        lower.contains(QStringLiteral("permission denied")) ||
        lower.contains(QStringLiteral("insufficient privileges")))
        return QStringLiteral("没有切换网络连接的权限（%1 需要 root 或 CAP_NET_ADMIN 权限）：%2")
            .arg(tool, output.trimmed());
    return otherwise;
}

} // namespace linuxnetwork

using namespace linuxnetwork;

std::optional<QList<NmDevice>> LinuxNetwork::nmDevices(QString *failure) {
    if (!m_useNm || linuxtool::find(TOOL_NMCLI).isEmpty())
        return std::nullopt;
    const LinuxToolRun running =
        linuxtool::run(m_runner, TOOL_NMCLI,
                       {QStringLiteral("-t"), QStringLiteral("-f"), QStringLiteral("RUNNING"),
                        QStringLiteral("general")},
                       INT_NETWORK_TOOL_LIMIT_MS);
    if (!running.ok() || running.output != QStringLiteral("running"))
        return std::nullopt;
    const LinuxToolRun devices = linuxtool::run(
        m_runner, TOOL_NMCLI,
        {QStringLiteral("-t"), QStringLiteral("-f"), QStringLiteral("DEVICE,TYPE,STATE"),
         QStringLiteral("device"), QStringLiteral("status")},
        INT_NETWORK_TOOL_LIMIT_MS);
    if (!devices.ok()) {
        if (failure)
            *failure = devices.failure;
        return QList<NmDevice>();
    }
    return parseNmDevices(devices.output);
}

QString LinuxNetwork::sysValue(const QString &name, const QString &file) const {
    QFile f(m_sysNet + u'/' + name + u'/' + file);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll()).trimmed();
}

AdapterListing LinuxNetwork::list() {
    AdapterListing listing;
    if (const auto devices = nmDevices(&listing.diagnostic)) {
        for (const NmDevice &d : *devices) {
            if (d.type == QStringLiteral("loopback"))
                continue;
            const bool off = d.state.startsWith(QStringLiteral("disconnected")) ||
                             d.state.startsWith(QStringLiteral("deactivating"));
            listing.adapters.append(
                {d.name, !off, d.state.startsWith(QStringLiteral("connected"))});
        }
        // NetworkManager knows nothing of the devices it leaves alone: their link tells.
        bool unmanaged = false;
        for (const NmDevice &d : *devices)
            unmanaged = unmanaged || (d.type != QStringLiteral("loopback") &&
                                      d.state.startsWith(QStringLiteral("unmanaged")));
        if (unmanaged) {
            const LinuxToolRun links = linuxtool::run(
                m_runner, TOOL_IP,
                {QStringLiteral("-j"), QStringLiteral("link"), QStringLiteral("show")},
                INT_NETWORK_TOOL_LIMIT_MS);
            const QList<AdapterRecord> byLink = parseIpLinks(links.output.toUtf8());
            for (qsizetype i = 0; i < listing.adapters.size(); ++i) {
                const NmDevice *d = nullptr;
                for (const NmDevice &candidate : *devices)
                    if (candidate.name == listing.adapters.at(i).name)
                        d = &candidate;
                if (!d || !d->state.startsWith(QStringLiteral("unmanaged")))
                    continue;
                for (const AdapterRecord &link : byLink)
                    if (link.name == d->name)
                        listing.adapters[i] = link;
            }
        }
        return listing;
    }
    const LinuxToolRun links = linuxtool::run(
        m_runner, TOOL_IP, {QStringLiteral("-j"), QStringLiteral("link"), QStringLiteral("show")},
        INT_NETWORK_TOOL_LIMIT_MS);
    if (!links.ok()) {
        listing.diagnostic = links.failure;
        return listing;
    }
    listing.adapters = parseIpLinks(links.output.toUtf8());
    for (AdapterRecord &r : listing.adapters) {
        // The kernel's carrier is the one to trust; it reads only while the link is up.
        const QString carrier = sysValue(r.name, QStringLiteral("carrier"));
        if (!carrier.isEmpty())
            r.connected = r.enabled && carrier == QStringLiteral("1");
    }
    return listing;
}

std::optional<QString> LinuxNetwork::address(const QString &name) {
    if (name.isEmpty())
        return std::nullopt;
    const LinuxToolRun run = linuxtool::run(m_runner, TOOL_IP,
                                            {QStringLiteral("-j"), QStringLiteral("addr"),
                                             QStringLiteral("show"), QStringLiteral("dev"), name},
                                            INT_NETWORK_TOOL_LIMIT_MS);
    if (!run.ok())
        return std::nullopt;
    return parseIpAddress(run.output.toUtf8());
}

std::optional<AdapterOther> LinuxNetwork::other(const QString &name) {
    if (name.isEmpty() || name.contains(u'/') || name == QStringLiteral(".") ||
        name == QStringLiteral("..") || !QDir(m_sysNet + u'/' + name).exists())
        return std::nullopt;
    AdapterOther o;
    o.mac = sysValue(name, QStringLiteral("address"));
    o.wireless = QDir(m_sysNet + u'/' + name + QStringLiteral("/wireless")).exists() ||
                 QDir(m_sysNet + u'/' + name + QStringLiteral("/phy80211")).exists();
    // The driver names real hardware; virtual links say what kind of link they are.
    const QString driverLink =
        QFile::symLinkTarget(m_sysNet + u'/' + name + QStringLiteral("/device/driver"));
    if (!driverLink.isEmpty()) {
        o.description = QFileInfo(driverLink).fileName();
    } else {
        const LinuxToolRun run =
            linuxtool::run(m_runner, TOOL_IP,
                           {QStringLiteral("-j"), QStringLiteral("-d"), QStringLiteral("link"),
                            QStringLiteral("show"), QStringLiteral("dev"), name},
                           INT_NETWORK_TOOL_LIMIT_MS);
        const QJsonObject link = jsonArray(run.output.toUtf8()).first().toObject();
        o.description = link.value(QStringLiteral("linkinfo"))
                            .toObject()
                            .value(QStringLiteral("info_kind"))
                            .toString();
    }
    if (o.wireless && o.description.isEmpty())
        o.description = QStringLiteral("wireless");
    return o;
}

QString LinuxNetwork::setEnabled(const QString &name, bool enabled) {
    if (name.isEmpty())
        return QStringLiteral("网络连接名称为空");
    // nmcli would read a leading "-" as an option; ip takes the word after "dev" as the name.
    if (!name.startsWith(u'-')) {
        if (const auto devices = nmDevices(nullptr)) {
            for (const NmDevice &d : *devices) {
                if (d.name != name || d.state.startsWith(QStringLiteral("unmanaged")))
                    continue;
                const LinuxToolRun run = linuxtool::run(
                    m_runner, TOOL_NMCLI,
                    {QStringLiteral("device"),
                     enabled ? QStringLiteral("connect") : QStringLiteral("disconnect"), name},
                    INT_NETWORK_TOOL_LIMIT_MS);
                return run.ok() ? QString()
                                : switchFailure(TOOL_NMCLI.name, run.output, run.failure);
            }
        }
    }
    const QString ip = linuxtool::find(TOOL_IP);
    if (ip.isEmpty())
        return linuxtool::missingText(TOOL_IP);
    const ProcessRun run =
        m_runner.runWaited(ip,
                           {QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("dev"),
                            name, enabled ? QStringLiteral("up") : QStringLiteral("down")},
                           INT_NETWORK_TOOL_LIMIT_MS, true);
    const QString output = QString::fromLocal8Bit(run.output);
    if (!run.started)
        return QStringLiteral("无法启动 ip");
    if (run.timedOut)
        return QStringLiteral("ip 在 %1 秒内没有结束，已被终止")
            .arg(INT_NETWORK_TOOL_LIMIT_MS / 1000);
    if (!run.finished || run.exitCode != 0) {
        QString failure = QStringLiteral("ip 执行失败（退出码 %1）").arg(run.exitCode);
        if (!output.trimmed().isEmpty())
            failure += QStringLiteral("：") + output.trimmed();
        return switchFailure(TOOL_IP.name, output, failure);
    }
    return QString();
}
