#include "platform/linux/linuxvalues.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace linuxvalues {

QStringList channelVolumes(const QString &sinkVolume, int left, int right) {
    // "Volume: front-left: 65536 / 100% / 0.00 dB,   front-right: 65536 / 100% / 0.00 dB"
    static const QRegularExpression channel(QStringLiteral("([a-z0-9-]+):\\s*\\d+\\s*/"));
    const QString l = QString::number(left);
    const QString r = QString::number(right);
    const QString mean = QString::number((left + right) / 2);
    const QString firstLine = sinkVolume.section(QLatin1Char('\n'), 0, 0);
    QStringList out;
    for (auto it = channel.globalMatch(firstLine); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (name.contains(QLatin1String("left")))
            out.append(l);
        else if (name.contains(QLatin1String("right")))
            out.append(r);
        else
            out.append(mean);
    }
    if (out.isEmpty())
        return {l, r};
    return out;
}

QStringList connectedOutputs(const QString &query) {
    static const QRegularExpression connected(QStringLiteral("^(\\S+) connected\\b"),
                                              QRegularExpression::MultilineOption);
    QStringList out;
    for (auto it = connected.globalMatch(query); it.hasNext();)
        out.append(it.next().captured(1));
    return out;
}

QString linkTarget(const QString &link) {
    static const QRegularExpression scheme(
        QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*://|(mailto|tel|magnet|news|about|data):)"));
    const QString text = link.trimmed();
    if (text.isEmpty())
        return text;
    if (QFileInfo::exists(text))
        return QFileInfo(text).absoluteFilePath();
    if (scheme.match(text).hasMatch())
        return text;
    const QUrl url = QUrl::fromUserInput(text);
    const QString out = url.isValid() ? url.toString(QUrl::FullyEncoded) : text;
    // Never an option of xdg-open.
    return out.startsWith(QLatin1Char('-')) ? QStringLiteral("./") + out : out;
}

} // namespace linuxvalues
