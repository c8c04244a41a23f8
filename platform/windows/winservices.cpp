#include "platform/windows/winservices.h"

#include "platform/commandrunner.h"
#include "platform/windows/wincmd.h"

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// The value of a line that starts, after blanks, with the label, optional blanks and a colon;
// nullopt for any other line.
std::optional<QString> labelled(const QString &line, const QString &label) {
    qsizetype i = 0;
    while (i < line.size() && isBlank(line.at(i)))
        ++i;
    if (QStringView(line).mid(i, label.size()) != label)
        return std::nullopt;
    i += label.size();
    while (i < line.size() && isBlank(line.at(i)))
        ++i;
    if (i >= line.size() || line.at(i) != u':')
        return std::nullopt;
    return line.mid(i + 1).trimmed();
}

QString field(const QStringList &lines, const QString &label) {
    for (const QString &line : lines)
        if (const std::optional<QString> value = labelled(line, label))
            return *value;
    return QString();
}

QStringList linesOf(const QString &text) {
    QString clean = text;
    clean.remove(u'\r');
    return clean.split(u'\n');
}

QString verbName(ServiceVerb verb) {
    switch (verb) {
    case ServiceVerb::Start:
        return QStringLiteral("start");
    case ServiceVerb::Stop:
        return QStringLiteral("stop");
    case ServiceVerb::Pause:
        return QStringLiteral("pause");
    case ServiceVerb::Continue:
        return QStringLiteral("continue");
    }
    return QString();
}

} // namespace

QStringList scListArguments() {
    return {QStringLiteral("query"), QStringLiteral("type="), QStringLiteral("service"),
            QStringLiteral("state="), QStringLiteral("all")};
}

QStringList scQueryArguments(const QString &name) {
    return {QStringLiteral("query"), name};
}

QStringList scDescriptionArguments(const QString &name) {
    return {QStringLiteral("qdescription"), name};
}

QStringList scConfigArguments(const QString &name) {
    return {QStringLiteral("qc"), name};
}

QStringList scVerbArguments(ServiceVerb verb, const QString &name) {
    return {verbName(verb), name};
}

ServiceState scStateOf(const QString &value) {
    static const std::pair<const char *, ServiceState> words[] = {
        {"RUNNING", ServiceState::Running},
        {"STOPPED", ServiceState::Stopped},
        {"PAUSED", ServiceState::Paused},
        {"START_PENDING", ServiceState::StartPending},
        {"STOP_PENDING", ServiceState::StopPending}};
    for (const auto &[word, state] : words)
        if (value.contains(QLatin1String(word)))
            return state;
    return ServiceState::Unknown;
}

QList<ServiceRecord> parseScQuery(const QString &text) {
    QList<ServiceRecord> out;
    QStringList block;
    const auto flush = [&] {
        ServiceRecord r;
        r.name = field(block, QStringLiteral("SERVICE_NAME"));
        if (!r.name.isEmpty()) {
            r.displayName = field(block, QStringLiteral("DISPLAY_NAME"));
            r.type = field(block, QStringLiteral("TYPE"));
            r.state = scStateOf(field(block, QStringLiteral("STATE")));
            out.append(r);
        }
        block.clear();
    };
    for (const QString &line : linesOf(text)) {
        if (line.trimmed().isEmpty())
            flush();
        else
            block.append(line);
    }
    flush();
    return out;
}

QString parseScDescription(const QString &text) {
    return field(linesOf(text), QStringLiteral("描述"));
}

ServiceStartType parseScStartType(const QString &text) {
    static const std::pair<const char *, ServiceStartType> names[] = {
        {"DEMAND_START", ServiceStartType::Demand},
        {"AUTO_START", ServiceStartType::Auto},
        {"DISABLED", ServiceStartType::Disabled},
        {"AUTO_START  (DELAYED)", ServiceStartType::AutoDelayed},
        {"BOOT_START", ServiceStartType::Boot},
        {"SYSTEM_START", ServiceStartType::System}};
    const QStringList lines = linesOf(text);
    bool found = false;
    for (const QString &line : lines)
        found = found || labelled(line, QStringLiteral("START_TYPE")).has_value();
    if (!found)
        return ServiceStartType::Unknown;
    QString value = field(lines, QStringLiteral("START_TYPE"));
    qsizetype i = 0;
    while (i < value.size() && value.at(i).isDigit())
        ++i;
    if (i == 0)
        return ServiceStartType::Unknown;
    value = value.mid(i).trimmed();
    for (const auto &[name, type] : names)
        if (value == QLatin1String(name))
            return type;
    return ServiceStartType::Unknown;
}

QString WinServices::output(const QStringList &arguments, QString *failure) {
    const ProcessRun run = m_runner.runWaited(STR_SC_PROGRAM, arguments, INT_SC_TIME_LIMIT_MS);
    const QString why = winToolFailure(STR_SC_PROGRAM, run, INT_SC_TIME_LIMIT_MS);
    if (failure)
        *failure = why;
    return why.isEmpty() ? decodeWindowsConsole(run.output) : QString();
}

ServiceListing WinServices::list() {
    QString failure;
    ServiceListing listing;
    listing.services = parseScQuery(output(scListArguments(), &failure));
    if (!failure.isEmpty())
        listing.error = QStringLiteral("无法读取服务状态：") + failure;
    return listing;
}

ServiceDetails WinServices::details(const QString &name) {
    if (name.isEmpty())
        return {};
    return {parseScDescription(output(scDescriptionArguments(name))),
            parseScStartType(output(scConfigArguments(name)))};
}

ServiceState WinServices::state(const QString &name) {
    if (name.isEmpty())
        return ServiceState::Unknown;
    const QList<ServiceRecord> records = parseScQuery(output(scQueryArguments(name)));
    for (const ServiceRecord &r : records)
        if (r.name.compare(name, Qt::CaseInsensitive) == 0)
            return r.state;
    return ServiceState::Unknown;
}

QString WinServices::control(const QString &name, ServiceVerb verb) {
    if (name.isEmpty())
        return QStringLiteral("服务名为空");
    const ProcessRun run =
        m_runner.runWaited(STR_SC_PROGRAM, scVerbArguments(verb, name), INT_SC_TIME_LIMIT_MS);
    if (!run.started)
        return QStringLiteral("无法启动 sc");
    if (!run.finished)
        return QStringLiteral("“%1”：sc 在 %2 秒内没有结束")
            .arg(name)
            .arg(INT_SC_TIME_LIMIT_MS / 1000);
    if (run.exitCode == 0)
        return QString();
    QString last;
    for (const QString &line : linesOf(decodeWindowsConsole(run.output)))
        if (!line.trimmed().isEmpty())
            last = line.trimmed();
    return QStringLiteral("“%1”：sc %2 失败（%3）%4")
        .arg(name, verbName(verb))
        .arg(run.exitCode)
        .arg(last);
}
