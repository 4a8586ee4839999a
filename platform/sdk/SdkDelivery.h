#pragma once
// Carries a simulated SDK's answer to its caller the way a Delivery says:
// inside the call, on the main thread after some frames (counted by a frame
// system of the current engine), or on a worker thread after a real delay.

#include <functional>

#include "platform/sdk/SdkScript.h"

namespace platform::sdk {

// Runs `answer` as `delivery` says. Frame deliveries need the current engine;
// they are counted from the next frame (0 frames: the next frame). Any thread.
void Deliver(const Delivery& delivery, std::function<void()> answer);

// Answers queued for the main thread and not yet run.
std::size_t PendingFrameDeliveries();
// Drops every queued main-thread answer (tests, reset).
void ClearFrameDeliveries();

}  // namespace platform::sdk
