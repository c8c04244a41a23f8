#pragma once

#include "platform/effecttypes.h"

#include <QRect>
#include <QString>

class GuiHost;

struct ShotRequest {
    ShotArea area = ShotArea::Region;
    // Used with ShotArea::Region when it is not empty; else the whole current screen.
    QRect region;
    // A file already created for the shot, its format named by its extension; empty puts the
    // picture on the clipboard.
    QString path;
};

// Takes screenshots. The GUI host reaches the GUI thread where a side grabs through it.
class ScreenGrabber {
public:
    virtual ~ScreenGrabber() = default;
    // Empty text or the failure.
    virtual QString shoot(const ShotRequest &request, GuiHost *host) = 0;
};
