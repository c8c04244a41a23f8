#pragma once

#include <QObject>

#include <functional>

// Delayed calls of the GUI: blinking status lines, tooltip time-outs, rolling labels. Every
// call is bound to a context object and is dropped when that object is destroyed first, so a
// window closed with a call pending cannot crash.
class Deferrer {
public:
    virtual ~Deferrer() = default;
    virtual void after(QObject *context, int ms, std::function<void()> fn) = 0;
};

// The process-wide deferrer: Qt's single-shot timers unless a test installed its own.
Deferrer &deferrer();
// Installs a deferrer (nullptr restores Qt's timers); returns the one installed before.
Deferrer *setDeferrer(Deferrer *d);

// Runs fn after ms milliseconds on the context's thread, unless the context is gone by then.
inline void callLater(QObject *context, int ms, std::function<void()> fn) {
    deferrer().after(context, ms, std::move(fn));
}
