#include "kinds/power/powercalls.h"

#include "core/catalogue.h"
#include "kinds/family/reader.h"

#include <map>

namespace {

using namespace action;

const std::map<int, ActionCall> &fixedCalls() {
    static const std::map<int, ActionCall> calls = {
        {kinds::Mute, AudioControl{0}},
        {kinds::Unmute, AudioControl{1}},
        {kinds::ScreenSaver, StartScreenSaver{}},
        {kinds::MonitorOff, CloseMonitor{0}},
        {kinds::Lock, LockSystem{}},
        {kinds::LogOff, ShutdownPC{2}},
        {kinds::Restart, ShutdownPC{1}},
        {kinds::ShutDown, ShutdownPC{0}},
        {kinds::Standby, SystemStandby{}},
        {kinds::Hibernate, SystemDormancy{}},
        {kinds::MicrophoneOff, ControlMicrophone{0}},
        {kinds::MicrophoneOn, ControlMicrophone{1}},
    };
    return calls;
}

} // namespace

std::vector<int> powerKinds() {
    std::vector<int> out;
    for (const auto &[kind, call] : fixedCalls())
        out.push_back(kind);
    return out;
}

void decodePower(Reader &r, Calls &calls) {
    calls.push_back(fixedCalls().at(r.kind()));
}
