#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The common commands of the batch kind: a name for the list and the command line inserted.
struct CommonCommand {
    QString name;
    QString code;
    bool operator==(const CommonCommand &) const = default;
};

// The Windows programs of the list, in their order.
extern const QStringList STRS_COMMONLY_COMMAND_NAME;
extern const QStringList STRS_COMMONLY_COMMAND_CODE;

// A desktop counterpart of a Windows entry: the programs that can stand in for it, the first
// one found being used, and the arguments they take.
struct DesktopCounterpart {
    QString name;
    QList<QStringList> candidates; // program followed by its arguments
};
const QList<DesktopCounterpart> &linuxCounterparts();

// The Linux list: each counterpart whose program is installed, with the first installed
// candidate as its command line; entries with none are left out. found(program) tells whether
// the program is on PATH.
QList<CommonCommand> linuxCommonCommands(const std::function<bool(const QString &)> &found);

// The list of this platform.
QList<CommonCommand> commonlyCommands();
