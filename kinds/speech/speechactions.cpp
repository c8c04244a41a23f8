#include "kinds/speech/speechactions.h"

#include "platform/services.h"
#include "platform/speech.h"

#include <QFileInfo>

ActionResult speakText(const Services &services, const QString &text, const QString &file,
                       int speed, int volume) {
    if (!text.isEmpty())
        return ActionResult::errorOrSuccess(services.speech->speakText(text, speed, volume));
    if (file.isEmpty())
        return ActionResult::failure(QStringLiteral("【播放语音】没有要播放的文本"));
    if (!QFileInfo(file).isFile())
        return ActionResult::failure(QStringLiteral("【播放语音】文件不存在：") + file);
    return ActionResult::errorOrSuccess(services.speech->speakFile(file, speed, volume));
}
