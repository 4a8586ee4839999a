#pragma once
// How format cells report: a network's callback may arrive on any thread, so
// a cell's log lines and events are handed to the main thread (at once when
// already there), in the order they were reported, and reach the format's
// manager only if the facade still lives there.

#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "reactive/MorvaneRx.h"

namespace Morvane::AdsSystem::CellReports {

// An error line, written on the main thread.
inline void LogErrorOnMainThread(std::string text) {
    RxSystem::MorvaneRx::RunAction([text = std::move(text)] { platform::Log::Error(text); });
}

// Runs emit(manager, cell) on the main thread with the live format manager,
// keeping the cell alive until then; nothing when the facade is gone.
template <class Traits, class Cell, class F>
void Deliver(std::shared_ptr<Cell> cell, F emit) {
    RxSystem::MorvaneRx::RunAction([cell = std::move(cell), emit = std::move(emit)] {
        if (auto* manager = Traits::Manager()) emit(*manager, *cell);
    });
}

}  // namespace Morvane::AdsSystem::CellReports
