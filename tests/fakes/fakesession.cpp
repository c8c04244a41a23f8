#include "fakes/fakesession.h"

QString FakeSession::lockWorkstation() {
    return record(QStringLiteral("lockWorkstation"));
}
QString FakeSession::standby() {
    return record(QStringLiteral("standby"));
}
QString FakeSession::hibernate() {
    return record(QStringLiteral("hibernate"));
}
QString FakeSession::endSession(SessionEnd how) {
    return record(QStringLiteral("endSession"), {QString::number(static_cast<int>(how))});
}
