#pragma once

#include <atomic>
#include <functional>

// How long a test waits for something another thread or process does. Only a failing test
// waits this long, so it is generous enough for a loaded machine.
constexpr int WAIT_LIMIT_MS = 30000;

// Serves the GUI thread's events until the condition holds or the limit has passed; true when
// it holds.
bool waitFor(const std::function<bool()> &condition, int limitMs = WAIT_LIMIT_MS);

// The same for a flag that another thread sets.
bool serveUntil(const std::atomic<bool> &flag, int limitMs = WAIT_LIMIT_MS);
