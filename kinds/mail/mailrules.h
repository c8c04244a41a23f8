#pragma once

#include <QString>
#include <QStringList>

// The address and host rules shared by the mail editor and the sending.
namespace mailrules {

// The pieces of an address field, split at ",", ";", "，" and "；"; empty pieces dropped, the
// others kept as typed (untrimmed).
QStringList pieces(const QString &field);
bool isAddress(const QString &text);
bool isHost(const QString &text);
// The pieces of the list that are no address.
QStringList badAddresses(const QStringList &list);

} // namespace mailrules
