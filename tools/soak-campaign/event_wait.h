#pragma once

#include <chrono>
#include <functional>

// Runs the event loop until the condition holds, waking on every event and never polling on a
// clock; false when the limit passed first.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
