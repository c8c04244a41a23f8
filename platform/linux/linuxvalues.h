#pragma once

#include <QString>
#include <QStringList>

// What the Linux side reads from its tools' output and hands to them.
namespace linuxvalues {

// The volumes for "pactl set-sink-volume", one per channel of the sink as "pactl
// get-sink-volume" lists them: left channels take left, right channels right, the others the
// mean. Two values when the listing cannot be read.
QStringList channelVolumes(const QString &sinkVolume, int left, int right);

// The outputs that "xrandr --query" lists as connected.
QStringList connectedOutputs(const QString &query);

// What xdg-open is given for a link: an existing file as its absolute path, a text with a
// scheme as it is, anything else as the web address a browser would make of it
// ("www.example.com" gives "http://www.example.com"), never a text that would be read as an
// option.
QString linkTarget(const QString &link);

} // namespace linuxvalues
