#include "platform/linux/linuxservices.h"

#include "platform/commandrunner.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

QHash<QString, QString> properties(const QString &text) {
    QHash<QString, QString> out;
    for (const QString &line : text.split(u'\n')) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0)
            out.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return out;
}

ServiceState activeState(const QString &active) {
    if (active == u"active" || active == u"reloading")
        return ServiceState::Running;
    if (active == u"inactive" || active == u"failed")
        return ServiceState::Stopped;
    if (active == u"activating")
        return ServiceState::StartPending;
    if (active == u"deactivating")
        return ServiceState::StopPending;
    return ServiceState::Unknown;
}

QString verbName(ServiceVerb verb) {
    switch (verb) {
    case ServiceVerb::Start:
        return QStringLiteral("start");
    case ServiceVerb::Stop:
        return QStringLiteral("stop");
    case ServiceVerb::Pause:
        return QStringLiteral("freeze");
    case ServiceVerb::Continue:
        return QStringLiteral("thaw");
    }
    return QString();
}

} // namespace

QStringList systemctlListArguments() {
    return {QStringLiteral("list-units"),  QStringLiteral("--type=service"),
            QStringLiteral("--all"),       QStringLiteral("--plain"),
            QStringLiteral("--no-legend"), QStringLiteral("--no-pager")};
}

QStringList systemctlUnitFileArguments() {
    return {QStringLiteral("list-unit-files"), QStringLiteral("--type=service"),
            QStringLiteral("--no-legend"), QStringLiteral("--no-pager")};
}

// "--" keeps a name that starts with a dash from being read as an option.
QStringList systemctlDetailArguments(const QString &name) {
    return {QStringLiteral("show"), QStringLiteral("--property=Description,UnitFileState"),
            QStringLiteral("--"), name};
}

QStringList systemctlStateArguments(const QString &name) {
    return {QStringLiteral("show"),
            QStringLiteral("--property=LoadState,ActiveState,SubState,FreezerState"),
            QStringLiteral("--"), name};
}

QStringList systemctlVerbArguments(ServiceVerb verb, const QString &name) {
    return {verbName(verb), QStringLiteral("--"), name};
}

QList<ServiceRecord> parseSystemctlList(const QString &text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QList<ServiceRecord> out;
    for (const QString &line : text.split(u'\n')) {
        QStringList words = line.trimmed().split(blanks, Qt::SkipEmptyParts);
        // Failed and missing units carry a mark before their name.
        if (!words.isEmpty() && !words.first().at(0).isLetterOrNumber() &&
            !words.first().contains(u'.'))
            words.removeFirst();
        if (words.size() < 4 || !words.at(0).endsWith(QStringLiteral(".service")))
            continue;
        ServiceRecord r;
        r.name = words.at(0);
        r.type = QStringLiteral("service");
        r.state = activeState(words.at(2));
        r.displayName = words.mid(4).join(u' ');
        out.append(r);
    }
    return out;
}

ServiceStartType startTypeOfUnitFile(const QString &file) {
    if (file == u"enabled" || file == u"enabled-runtime" || file == u"generated")
        return ServiceStartType::Auto;
    if (file == u"disabled" || file == u"masked" || file == u"masked-runtime")
        return ServiceStartType::Disabled;
    if (file == u"static" || file == u"indirect")
        return ServiceStartType::Demand;
    return ServiceStartType::Unknown;
}

QList<ServiceRecord> mergeUnitFiles(QList<ServiceRecord> loaded, const QString &unitFiles,
                                    bool statesRead) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QHash<QString, qsizetype> known;
    for (qsizetype i = 0; i < loaded.size(); ++i)
        known.insert(loaded.at(i).name, i);
    for (const QString &line : unitFiles.split(u'\n')) {
        const QStringList words = line.trimmed().split(blanks, Qt::SkipEmptyParts);
        if (words.isEmpty() || !words.first().endsWith(QStringLiteral(".service")) ||
            words.first().endsWith(QStringLiteral("@.service")))
            continue;
        const ServiceStartType type = startTypeOfUnitFile(words.value(1));
        if (const auto at = known.constFind(words.first()); at != known.cend()) {
            loaded[at.value()].startType = type;
            continue;
        }
        known.insert(words.first(), loaded.size());
        loaded.append({words.first(), words.first(), QStringLiteral("service"),
                       statesRead ? ServiceState::Stopped : ServiceState::Unknown, type});
    }
    return loaded;
}

ServiceDetails parseSystemctlDetails(const QString &text) {
    const QHash<QString, QString> p = properties(text);
    ServiceDetails d;
    d.description = p.value(QStringLiteral("Description"));
    d.startType = startTypeOfUnitFile(p.value(QStringLiteral("UnitFileState")));
    return d;
}

ServiceState parseSystemctlState(const QString &text) {
    const QHash<QString, QString> p = properties(text);
    if (p.value(QStringLiteral("LoadState")) == u"not-found")
        return ServiceState::Unknown;
    const QString freezer = p.value(QStringLiteral("FreezerState"));
    if (freezer == u"frozen")
        return ServiceState::Paused;
    if (freezer == u"freezing")
        return ServiceState::Unknown;
    return activeState(p.value(QStringLiteral("ActiveState")));
}

QString LinuxServices::output(const QStringList &arguments, QString *failure) {
    const ProcessRun run =
        m_runner.runWaited(STR_SYSTEMCTL_PROGRAM, arguments, INT_SYSTEMCTL_TIME_LIMIT_MS);
    QString why;
    if (!run.started)
        why = run.error.isEmpty() ? QStringLiteral("无法启动 systemctl")
                                  : QStringLiteral("无法启动 systemctl（%1）").arg(run.error);
    else if (run.timedOut)
        why =
            QStringLiteral("systemctl 在 %1 秒内没有结束").arg(INT_SYSTEMCTL_TIME_LIMIT_MS / 1000);
    else if (!run.finished || run.exitCode != 0)
        why = QStringLiteral("systemctl 执行失败（退出码 %1）%2")
                  .arg(run.exitCode)
                  .arg(QString::fromUtf8(run.output).trimmed().section(u'\n', 0, 0));
    if (failure)
        *failure = why;
    return why.isEmpty() ? QString::fromUtf8(run.output) : QString();
}

ServiceListing LinuxServices::list() {
    // Without a running systemd the loaded units cannot be read; the unit files still can.
    QString failure;
    QList<ServiceRecord> loaded = parseSystemctlList(output(systemctlListArguments(), &failure));
    ServiceListing listing;
    listing.services =
        mergeUnitFiles(std::move(loaded), output(systemctlUnitFileArguments()), failure.isEmpty());
    if (!failure.isEmpty())
        listing.error = QStringLiteral("无法读取服务状态：") + failure;
    return listing;
}

ServiceDetails LinuxServices::details(const QString &name) {
    if (name.isEmpty())
        return {};
    return parseSystemctlDetails(output(systemctlDetailArguments(name)));
}

ServiceState LinuxServices::state(const QString &name) {
    if (name.isEmpty())
        return ServiceState::Unknown;
    return parseSystemctlState(output(systemctlStateArguments(name)));
}

QString LinuxServices::control(const QString &name, ServiceVerb verb) {
    if (name.isEmpty())
        return QStringLiteral("服务名为空");
    const ProcessRun run = m_runner.runWaited(
        STR_SYSTEMCTL_PROGRAM, systemctlVerbArguments(verb, name), INT_SYSTEMCTL_TIME_LIMIT_MS);
    if (!run.started)
        return QStringLiteral("无法启动 systemctl");
    if (!run.finished)
        return QStringLiteral("“%1”：systemctl %2 在 %3 秒内没有结束")
            .arg(name, verbName(verb))
            .arg(INT_SYSTEMCTL_TIME_LIMIT_MS / 1000);
    if (run.exitCode == 0)
        return QString();
    return QStringLiteral("“%1”：systemctl %2 失败（%3）%4")
        .arg(name, verbName(verb))
        .arg(run.exitCode)
        .arg(QString::fromUtf8(run.output).trimmed());
}
