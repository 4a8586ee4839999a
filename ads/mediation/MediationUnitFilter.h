#pragma once
// The guard of every mediation cell's SDK handler: an SDK event reports every
// ad unit of its format, so a handler acts only for its cell's unit and only
// while the cell lives. And the load handlers every mediation cell registers
// through that guard. Any thread.

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/sdk/mediation/MediationSdk.h"

namespace Morvane::AdsSystem {

// A function of the event's unit id giving the cell, or null for another unit or a gone cell.
template <class Cell>
auto ForUnit(std::weak_ptr<Cell> cell, std::string adUnitId) {
    return [cell = std::move(cell), adUnitId = std::move(adUnitId)](const std::string& id) {
        return id == adUnitId ? cell.lock() : std::shared_ptr<Cell>();
    };
}

// The guard of a cell that a shared_ptr already owns, for its own unit (adUnitId).
template <class Cell>
auto ForUnitOf(Cell& cell) {
    return ForUnit(std::weak_ptr<Cell>(std::static_pointer_cast<Cell>(cell.shared_from_this())),
                   cell.adUnitId);
}

// The SDK a cell registered its handlers with, for one call into it. Throws
// when that SDK was replaced and released: the cell's call fails it, and the
// placement's next load builds a cell on the SDK installed now.
inline std::shared_ptr<platform::sdk::MediationSdk> MediationSdkOf(
    const std::weak_ptr<platform::sdk::MediationSdk>& sdk) {
    std::shared_ptr<platform::sdk::MediationSdk> held = sdk.lock();
    if (!held) throw std::runtime_error("The mediation SDK of this ad was replaced and is gone");
    return held;
}

// Registers the guarded cell's SetAdsLoaded and SetAdsLoadFailed on the
// format's loaded and load-failed events, giving the two handler ids.
template <class FormatEvents, class Guard>
void AddLoadHandlers(FormatEvents& events, const Guard& mine, platform::sdk::AdUnitEvent::Id& onAdLoadedEvent,
                     platform::sdk::AdUnitEvent::Id& onAdLoadFailedEvent) {
    onAdLoadedEvent = events.onAdLoadedEvent.Add([mine](const std::string& id, const platform::sdk::AdInfo&) {
        if (auto cell = mine(id)) cell->SetAdsLoaded();
    });
    onAdLoadFailedEvent =
        events.onAdLoadFailedEvent.Add([mine](const std::string& id, const platform::sdk::ErrorInfo& error) {
            if (auto cell = mine(id)) cell->SetAdsLoadFailed(error.code, error.message);
        });
}

}  // namespace Morvane::AdsSystem
