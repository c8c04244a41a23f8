#pragma once

#include "fakes/fakedisplay.h"
#include "fakes/fakelinkopener.h"
#include "fakes/fakesession.h"
#include "fakes/fakesound.h"
#include "platform/services.h"

// One fake per desktop concern, writing to one list of calls in the order they came and
// answering with one scripted error, for tests whose tasks reach several concerns.
class FakeDesktopSet {
public:
    FakeDesktopSet();
    FakeDesktopSet(const FakeDesktopSet &) = delete;
    FakeDesktopSet &operator=(const FakeDesktopSet &) = delete;

    // Points the bundle's desktop concerns at these fakes.
    void install(Services &services);
    // The bundle given, with its desktop concerns pointed at these fakes.
    Services services(Services base = {});

    QStringList calls() const { return sound.calls(); }
    void clear() { sound.clear(); }
    void setError(const QString &error) { sound.setError(error); }

    FakeSound sound;
    FakeDisplay display;
    FakeSession session;
    FakeLinkOpener links;
};
