#include "fakes/fakedesktopset.h"

FakeDesktopSet::FakeDesktopSet() {
    display.shareLog(sound);
    session.shareLog(sound);
    links.shareLog(sound);
}

void FakeDesktopSet::install(Services &services) {
    services.sound = &sound;
    services.display = &display;
    services.session = &session;
    services.linkOpener = &links;
}

Services FakeDesktopSet::services(Services base) {
    install(base);
    return base;
}
