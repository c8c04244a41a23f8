#pragma once

#include "platform/screengrabber.h"

// Screenshots through Qt's screens and clipboard, which live on the GUI thread: the picture is
// taken there through the host and written to its file on the calling thread. The active window
// is the one the window manager names in _NET_ACTIVE_WINDOW.
class QtScreenGrabber : public ScreenGrabber {
public:
    QString shoot(const ShotRequest &request, GuiHost *host) override;
};
