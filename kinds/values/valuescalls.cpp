#include "kinds/values/valuescalls.h"

#include "kinds/family/reader.h"

using namespace action;

void decodeVolume(Reader &r, Calls &calls) {
    const QList<int> v = r.numbers(r.command(), 2, QStringLiteral("音量（左声道|右声道）"));
    calls.push_back(AudioVolume{v.value(0), v.value(1)});
}

void decodeBeep(Reader &r, Calls &calls) {
    const QList<int> v = r.numbers(r.command(), 2, QStringLiteral("蜂鸣声设置（频率|时长）"));
    calls.push_back(PlayBeep{v.value(0), v.value(1)});
}

void decodeLink(Reader &r, Calls &calls) {
    calls.push_back(OpenWebFromUrl{r.command()});
}

void decodeClipboardText(Reader &r, Calls &calls) {
    calls.push_back(SetClipboardText{r.command()});
}

void decodeBatchCommands(Reader &r, Calls &calls) {
    calls.push_back(ExecuteCommands{r.command()});
}

void decodeBrightness(Reader &r, Calls &calls) {
    calls.push_back(MonitorBrightness{r.number(r.command(), QStringLiteral("屏幕亮度"))});
}
