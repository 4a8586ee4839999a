#pragma once
// The load/show state machine of one full-screen placement on one network
// (RewardedAdsCell, InterstitialAdsCell, AppOpenAdsCell), driven by the
// network's callbacks. A network derives it and implements ExecuteLoad,
// ExecuteShow and ExecuteDestroy. A cell serves one show at most.
//
// Threads: Load, Show and Destroy on the main thread. The network's reports
// (SetAdsLoaded ... SetAdsClosed) may come from any thread: the status, the
// reward flag and the show start time sit under the cell's lock, and every
// log line and event of a report is handed to the main thread (MorvaneRx),
// in the order the reports arrived. The reward window of the rewarded close
// is counted in unscaled time on the main thread.

#include <optional>
#include <string>

#include "ads/formats/common/FormatAdsCell.h"

namespace Morvane::AdsSystem {

template <class Traits>
class FullScreenAdsCell : public FormatAdsCell<Traits> {
    using Base = FormatAdsCell<Traits>;

public:
    using CellStatus = typename Traits::CellStatus;

    FullScreenAdsCell(platform::Ref<AdsService> adsService, AdsPlacement adsPlacement)
        : Base(adsService, std::move(adsPlacement), Base::LoadRecords::WithoutParameters) {}

    // When the show started (AdsManager::CurrentRealTime).
    float timeStartShow() const requires Traits::hasReward;
    bool isEarnedRewarded() const requires Traits::hasReward;

    // Called by the format service (AdsStatus and Destroy come with FormatAdsCell).
    void Load();
    void Show();

    // Called by the network, from any thread (SetAdsLoadFailed and
    // NotifyAdsDisplayed come with FormatAdsCell).
    void SetAdsLoaded();
    void SetAdsDisplayFailed(std::optional<int> errorCode, std::string errorMessage);
    void SetEarnedReward() requires Traits::hasReward;
    void SetAdsClosed();

protected:
    // The network starts loading, starts showing (ExecuteDestroy releases the ad). Main thread.
    virtual void ExecuteLoad() = 0;
    virtual void ExecuteShow() = 0;

private:
    using Base::m_lock;
    using Base::m_status;

    // The rewarded close, once the reward window has passed (main thread).
    void EndRewardWindow() requires Traits::hasReward;
    void EmitClosed(bool withReward);

    float m_timeStartShow = 0;
    bool m_isEarnedRewarded = false;
    // A close without reward is waiting out its window; a second close is a duplicate.
    bool m_closing = false;
};

}  // namespace Morvane::AdsSystem
