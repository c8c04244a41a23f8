#pragma once

#include "core/actionresult.h"

#include <QString>

struct Services;

// Reads the text aloud, or, with an empty text, the content of the text file; speed -10..10,
// volume 0-100. Returns once the speaking has started.
ActionResult speakText(const Services &services, const QString &text, const QString &file,
                       int speed, int volume);
