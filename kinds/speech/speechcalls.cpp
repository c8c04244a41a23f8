#include "kinds/speech/speechcalls.h"

#include "kinds/family/reader.h"

#include <QFileInfo>

void decodeSpeech(Reader &r, Calls &calls) {
    action::SpeakText s;
    s.speed = r.number(r.p2(), QStringLiteral("语速"));
    s.volume = r.number(r.p3(), QStringLiteral("音量"));
    if (r.command().isEmpty())
        s.file = r.p1();
    else
        s.text = r.command();
    calls.push_back(s);
}

QString speechFileMissing(const Calls &calls) {
    for (const ActionCall &call : calls) {
        const auto *speech = call.getIf<action::SpeakText>();
        if (!speech || !speech->text.isEmpty())
            continue;
        if (speech->file.isEmpty())
            return QStringLiteral("【播放语音】没有要播放的文本");
        if (!QFileInfo(speech->file).isFile())
            return QStringLiteral("【播放语音】文件不存在：") + speech->file;
    }
    return QString();
}
