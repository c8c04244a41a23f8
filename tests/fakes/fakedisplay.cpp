#include "fakes/fakedisplay.h"

QString FakeDisplay::monitorOff() {
    return record(QStringLiteral("monitorOff"));
}
QString FakeDisplay::startScreenSaver() {
    return record(QStringLiteral("startScreenSaver"));
}
QString FakeDisplay::setBrightness(int level) {
    return record(QStringLiteral("setBrightness"), {QString::number(level)});
}
