#include "core/catalogue.h"
#include "kinds/family/familyregistry.h"
#include "kinds/values/valuesactions.h"
#include "kinds/values/valuescalls.h"

namespace {

// Batch lines report their own ends, for which they need to know whose they are.
QString nameBatchCall(const Services &, const RunOwner &owner, ActionCall &call) {
    if (const auto *batch = call.getIf<action::ExecuteCommands>()) {
        action::ExecuteCommands named = *batch;
        named.taskId = owner.taskId;
        named.taskName = owner.taskName;
        call = ActionCall(std::move(named));
    }
    return QString();
}

// The beep before a task's action does not wait for its tone.
ActionCall beepBeforeTask(int frequency, int durationMs) {
    return ActionCall(action::PlayBeep{frequency, durationMs, false});
}

} // namespace

void addValuesFamily(FamilyRegistry &f) {
    using namespace action;
    f.setBeepCall(beepBeforeTask);
    f.add({{kinds::Volume}, decodeVolume});
    f.add({{kinds::Beep}, decodeBeep});
    // A link that cannot be handed over (no opener, a NUL, too long to start) fails the run.
    f.add({{kinds::OpenLink}, decodeLink});
    f.add({{kinds::ClipboardText}, decodeClipboardText});
    f.add(FamilyRow({kinds::BatchCommands}, decodeBatchCommands).withPreparation(nameBatchCall));
    f.add({{kinds::Brightness}, decodeBrightness});

    f.action<AudioVolume>(
        [](const Services &s, const AudioVolume &c) { return audioVolume(s, c.left, c.right); });
    f.action<PlayBeep>([](const Services &s, const PlayBeep &c) {
        return c.waits ? beepTask(s, c.frequency, c.duration)
                       : playBeep(s, c.frequency, c.duration);
    });
    f.action<OpenWebFromUrl>(
        [](const Services &s, const OpenWebFromUrl &c) { return openWebFromUrl(s, c.link); });
    f.action<SetClipboardText>(
        [](const Services &s, const SetClipboardText &c) { return setClipboardText(s, c.text); });
    f.action<ExecuteCommands>([](const Services &s, const ExecuteCommands &c) {
        return executeCommands(s, c.lines, c.taskId, c.taskName);
    });
    f.action<MonitorBrightness>([](const Services &s, const MonitorBrightness &c) {
        return monitorBrightness(s, c.level);
    });
}
