#pragma once

#include "platform/linux/linuxpowerdesktop.h"

#include <QString>
#include <QStringList>
#include <QThreadPool>

// Volume, beep, brightness and links on a Linux desktop: PulseAudio or PipeWire through pactl,
// a generated tone played with paplay (or aplay), brightnessctl for a backlight or xrandr's
// software brightness on the connected outputs, and xdg-open for links.
class LinuxValuesDesktop : public LinuxPowerDesktop {
public:
    static inline const QString STR_BACKLIGHT_DIR = QStringLiteral("/sys/class/backlight");

    // backlightDir: where the kernel lists backlight devices.
    explicit LinuxValuesDesktop(CommandRunner &runner,
                                const QString &backlightDir = STR_BACKLIGHT_DIR);
    ~LinuxValuesDesktop() override;

    QString setVolume(int left, int right) override;
    // Returns at once; the tone plays on a thread of its own, one beep after the other.
    QString beep(int frequency, int durationMs) override;
    QString setBrightness(int level) override;
    QString openLink(const QString &link) override;

    // Plays the tone and returns when it has sounded; what beep() runs.
    QString playTone(int frequency, int durationMs);
    // Waits until the beeps started so far have sounded; false when the time ran out first.
    bool waitForBeeps(int ms);

private:
    QString playerPath(QString *failure) const;

    QString m_backlightDir;
    QThreadPool m_beeps;
};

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
