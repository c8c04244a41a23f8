#include "platform/windows/winfiletypes.h"

#include "platform/environment.h"
#include "platform/windows/registry.h"

#include <QRegularExpression>

namespace {

QString defaultValue(Registry &registry, const QString &key) {
    QString error;
    const auto v = registry.read(RegRoot::ClassesRoot, key, QString(), &error);
    return v ? v->toString() : QString();
}

} // namespace

namespace winfiletypes {

QString normaliseOpenCommand(const QString &command, const QString &systemRoot) {
    QString out = command;
    out.replace(QStringLiteral("%SystemRoot%"), systemRoot, Qt::CaseSensitive);
    static const QRegularExpression mark(QStringLiteral("\"?%1\"?"));
    out.replace(mark, QStringLiteral("\"%1\""));
    return out;
}

} // namespace winfiletypes

QString WinFileTypes::openCommand(const QString &extension) {
    const QString progId = defaultValue(m_registry, extension);
    if (progId.isEmpty())
        return QString();
    const QString command =
        defaultValue(m_registry, progId + QStringLiteral("\\shell\\open\\command"));
    if (command.isEmpty())
        return QString();
    return winfiletypes::normaliseOpenCommand(
        command, m_environment.value(QStringLiteral("SystemRoot")).value_or(QString()));
}
