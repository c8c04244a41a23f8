#pragma once

#include "core/actionresult.h"

#include <optional>

struct Services;

// Moves the cursor when x and y are given (mode 0 in the active window, 1 on the screen, 2 by
// an offset from where it is) and then clicks button 0 left, 1 right or 2 middle once
// (action 0) or twice (1), or for button 3 turns the wheel by action steps (positive up). A
// value out of range does nothing; a move that fails leaves the button alone, so no click lands
// where the cursor happened to be.
ActionResult mouseAction(const Services &services, int button, int action, std::optional<int> x,
                         std::optional<int> y, int mode);

// The largest number of wheel steps one action turns, either way.
inline constexpr int INT_WHEEL_STEPS_MAX = 99;
