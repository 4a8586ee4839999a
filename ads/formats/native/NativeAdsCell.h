#pragma once
// The load/show state machine of one native placement on one network. A
// network derives it and implements ExecuteLoad, ExecuteShow(layout) and
// ExecuteDestroy. Each loaded ad is shown once.
//
// Threads: Load, Show and Destroy on the main thread; SetAdsLoaded and
// SetAdsLoadFailed may come from the network's threads: the status sits under
// the cell's lock and the cell's log lines and events go to the main thread.

#include <mutex>
#include <optional>
#include <string>

#include "ads/core/AdsCell.h"
#include "ads/formats/native/NativeLayout.h"
#include "ads/formats/native/NativeTypes.h"

namespace Morvane::AdsSystem {

class NativeAdsCell : public AdsCell {
public:
    using AdsCell::AdsCell;

    NativeAdsCellStatus AdsStatus() const;
    void Load();
    void Show(NativeLayout& layout);
    void Destroy();
    // Called by the network, from any thread.
    void SetAdsLoaded();
    void SetAdsLoadFailed(std::optional<int> errorCode, std::string errorMessage);

protected:
    virtual void ExecuteLoad() = 0;
    virtual void ExecuteShow(NativeLayout& layout) = 0;
    virtual void ExecuteDestroy() = 0;

private:
    std::string Line(const std::string& rest) const;
    mutable std::mutex m_lock;
    NativeAdsCellStatus m_status = NativeAdsCellStatus::WaitToLoad;
};

}  // namespace Morvane::AdsSystem
