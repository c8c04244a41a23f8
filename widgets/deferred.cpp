#include "widgets/deferred.h"

#include <QTimer>

namespace {

class QtDeferrer : public Deferrer {
public:
    void after(QObject *context, int ms, std::function<void()> fn) override {
        QTimer::singleShot(ms < 0 ? 0 : ms, context, std::move(fn));
    }
};

QtDeferrer qtDeferrer;
Deferrer *current = &qtDeferrer;

} // namespace

Deferrer &deferrer() {
    return *current;
}

Deferrer *setDeferrer(Deferrer *d) {
    Deferrer *old = current;
    current = d ? d : &qtDeferrer;
    return old;
}
