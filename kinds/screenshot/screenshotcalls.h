#pragma once

#include "kinds/family/actioncall.h"

class Reader;

namespace action {

struct ScreenshotImage {
    static constexpr const char *actionName = "screenshotImage";
    int mode = 0;
    QString path;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    void describe(CallDescriber &d) const { d << mode << path << x << y << width << height; }
    bool operator==(const ScreenshotImage &) const = default;
};

} // namespace action

void decodeScreenshot(Reader &r, Calls &calls);
