#include "platform/windows/winspeech.h"

#include "platform/windows/nircmd.h"

QString WinSpeech::speakableText(const QString &text) {
    QString out = text;
    out.replace(QLatin1Char('"'), QChar(0xFF02));
    out.remove(QLatin1Char('\r'));
    out.remove(QLatin1Char('\n'));
    return out;
}

QString WinSpeech::speakText(const QString &text, int speed, int volume) {
    return nircmdEffect(m_runner, nircmd::speakText(speakableText(text), speed, volume));
}

QString WinSpeech::speakFile(const QString &path, int speed, int volume) {
    return nircmdEffect(m_runner, nircmd::speakFile(path, speed, volume));
}
