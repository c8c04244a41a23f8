#include "fakes/fakeinput.h"

QString FakeKeyboard::pressKeys(const QList<KeyGroup> &groups) {
    return record(QStringLiteral("pressKeys"), {keyExpressionText(groups)});
}

QString FakeMouse::moveCursor(CursorMove mode, int x, int y) {
    return record(QStringLiteral("moveCursor"), {QString::number(static_cast<int>(mode)),
                                                 QString::number(x), QString::number(y)});
}
QString FakeMouse::click(MouseButton button, int count) {
    return record(QStringLiteral("click"),
                  {QString::number(static_cast<int>(button)), QString::number(count)});
}
QString FakeMouse::turnWheel(int steps) {
    return record(QStringLiteral("turnWheel"), {QString::number(steps)});
}
