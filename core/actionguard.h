#pragma once

#include "core/actionresult.h"

#include <exception>
#include <functional>

// Whatever an action raises (no memory, no thread) ends that action as a failure with its reason;
// nothing passes the run or the test button that called it.
ActionResult guardedAction(const std::function<ActionResult()> &action);

// The failure text for what was caught, in the program's language.
QString failureOf(const std::exception_ptr &caught);
