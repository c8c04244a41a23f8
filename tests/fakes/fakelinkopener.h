#pragma once

#include "fakes/fakerecorder.h"
#include "platform/linkopener.h"

// Records the links it is given ("openLink https://a.cn/") instead of opening them.
class FakeLinkOpener : public LinkOpener, public FakeRecorder {
public:
    QString openLink(const QString &link) override;
};
