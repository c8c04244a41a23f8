#include "kinds/network/networkcalls.h"

#include "core/catalogue.h"
#include "core/taskrecord.h"
#include "kinds/family/reader.h"

void decodeNetwork(Reader &r, Calls &calls) {
    const int state = r.kind() == kinds::NetworkOn ? 1 : 0;
    for (const QString &name : splitMulti(r.object()))
        calls.push_back(action::SetNetworkStatus{state, name});
}
