#pragma once

#include "core/actionresult.h"
#include "core/messagerequest.h"

struct Services;

// The action of the message kinds: asks the GUI host to show the box and blocks the run's
// thread until it has closed. The value is the box's answer; the error text is the box's (a
// missing picture), or why no box could be shown.
ActionResult showMessage(const Services &services, const MessageRequest &request);
