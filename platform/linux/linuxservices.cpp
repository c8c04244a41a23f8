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

QList<ServiceRecord> mergeUnitFiles(QList<ServiceRecord> loaded, const QString &unitFiles) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QSet<QString> known;
    for (const ServiceRecord &r : loaded)
        known.insert(r.name);
    for (const QString &line : unitFiles.split(u'\n')) {
        const QStringList words = line.trimmed().split(blanks, Qt::SkipEmptyParts);
        if (words.isEmpty() || !words.first().endsWith(QStringLiteral(".service")) ||
            words.first().endsWith(QStringLiteral("@.service")) || known.contains(words.first()))
            continue;
        known.insert(words.first());
        loaded.append(
            {words.first(), words.first(), QStringLiteral("service"), ServiceState::Stopped});
    }
    return loaded;
}

ServiceDetails parseSystemctlDetails(const QString &text) {
    const QHash<QString, QString> p = properties(text);
    ServiceDetails d;
    d.description = p.value(QStringLiteral("Description"));
    const QString file = p.value(QStringLiteral("UnitFileState"));
    if (file == u"enabled" || file == u"enabled-runtime" || file == u"generated")
        d.startType = ServiceStartType::Auto;
    else if (file == u"disabled" || file == u"masked" || file == u"masked-runtime")
        d.startType = ServiceStartType::Disabled;
    else if (file == u"static" || file == u"indirect")
        d.startType = ServiceStartType::Demand;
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

QString LinuxServices::output(const QStringList &arguments) {
    const ProcessRun run =
        m_runner.runWaited(STR_SYSTEMCTL_PROGRAM, arguments, INT_SYSTEMCTL_TIME_LIMIT_MS);
    if (!run.started || !run.finished)
        return QString();
    return QString::fromUtf8(run.output);
}

QList<ServiceRecord> LinuxServices::list() {
    QList<ServiceRecord> loaded = parseSystemctlList(output(systemctlListArguments()));
    return mergeUnitFiles(std::move(loaded), output(systemctlUnitFileArguments()));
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
