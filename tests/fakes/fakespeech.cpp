#include "fakes/fakespeech.h"

QString FakeSpeech::speakText(const QString &text, int speed, int volume) {
    return record(QStringLiteral("speakText"),
                  {text, QString::number(speed), QString::number(volume)});
}
QString FakeSpeech::speakFile(const QString &path, int speed, int volume) {
    return record(QStringLiteral("speakFile"),
                  {path, QString::number(speed), QString::number(volume)});
}
