#include "support/waitfor.h"

#include <QTest>

bool waitFor(const std::function<bool()> &condition, int limitMs) {
    return QTest::qWaitFor(condition, limitMs);
}

bool serveUntil(const std::atomic<bool> &flag, int limitMs) {
    return waitFor([&flag] { return flag.load(); }, limitMs);
}
