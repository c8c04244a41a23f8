#include "engine/dispatch_values.h"

#include "engine/dispatchtable.h"
#include "kinds/values/valuesactions.h"

void registerValuesActions(ActionTable &table) {
    using namespace action;
    table.set<AudioVolume>(
        [](const Services &s, const AudioVolume &c) { return audioVolume(s, c.left, c.right); });
    table.set<PlayBeep>(
        [](const Services &s, const PlayBeep &c) { return playBeep(s, c.frequency, c.duration); });
    table.set<OpenWebFromUrl>(
        [](const Services &s, const OpenWebFromUrl &c) { return openWebFromUrl(s, c.link); });
    table.set<SetClipboardText>(
        [](const Services &s, const SetClipboardText &c) { return setClipboardText(s, c.text); });
    table.set<ExecuteCommands>(
        [](const Services &s, const ExecuteCommands &c) { return executeCommands(s, c.lines); });
    table.set<MonitorBrightness>([](const Services &s, const MonitorBrightness &c) {
        return monitorBrightness(s, c.level);
    });
}
