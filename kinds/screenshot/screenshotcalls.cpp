#include "kinds/screenshot/screenshotcalls.h"

#include "kinds/family/reader.h"

void decodeScreenshot(Reader &r, Calls &calls) {
    action::ScreenshotImage s;
    s.mode = r.number(r.p1(), QStringLiteral("截图模式"));
    s.path = r.command();
    if (!r.p2().isEmpty()) {
        const QList<int> region = r.numbers(r.p2(), 4, QStringLiteral("截图区域（X|Y|宽|高）"));
        s.x = region.value(0);
        s.y = region.value(1);
        s.width = region.value(2);
        s.height = region.value(3);
    }
    calls.push_back(s);
}
