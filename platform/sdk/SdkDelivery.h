#pragma once
// Carries a simulated SDK's answer to its caller the way a Delivery says:
// inside the call, on the main thread after some frames (counted by a frame
// system of the current engine), or on a worker thread after a delay: in real
// time under the real clock (or without an engine), and under the virtual
// clock in the engine's unscaled virtual time, released to a worker at the
// first frame that reaches it (counted from the next frame when asked for off
// the main thread).

#include <functional>

#include "platform/sdk/SdkScript.h"

namespace platform::sdk {

// Runs `answer` as `delivery` says. Frame deliveries need the current engine;
// they are counted from the next frame (0 frames: the next frame). Any thread.
void Deliver(const Delivery& delivery, std::function<void()> answer);

// Answers queued for the main thread and not yet run.
std::size_t PendingFrameDeliveries();
// Worker answers waiting for the engine's virtual time.
std::size_t PendingWorkerDeliveries();
// Drops every queued main-thread answer and every waiting worker answer (tests, reset).
void ClearFrameDeliveries();

// Lockstep, for whole runs on the virtual clock (the player turns it on): every
// worker answer waits for the engine's virtual time, whatever its delay (none:
// the next frame) and the thread that asked; and a frame that delivers answers,
// or a call answered inline on the main thread, waits (bounded) until those
// answers and the background work they started (task continuations) are done,
// so what they do lands at the same point of every run, still from a worker
// where the settings say so. Off by default: tests cross real threads freely.
// Main thread, with the engine current: its frame counting starts at once.
void SetLockstep(bool on);
bool Lockstep();

}  // namespace platform::sdk
