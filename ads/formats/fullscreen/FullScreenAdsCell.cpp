/*
 * Moves one ad through load, show and close, changing the status under the lock before the network
 * is called or an event is reported. Load goes from WaitToLoad to Loading, SetAdsLoaded to
 * WaitToShow and Show to Showing; a call in another status changes nothing. A close ends at
 * ShowSuccess for formats without reward. With a reward it ends at once as Finished if the reward
 * is in, else EndRewardWindow later decides between Finished and Skipped.
 */
#include "ads/formats/fullscreen/FullScreenAdsCell.h"

#include "ads/core/AdsManager.h"
#include "ads/formats/common/CellReports.h"
#include "ads/formats/common/FormatEventData.h"
#include "ads/formats/fullscreen/FullScreenAdsManager.h"
#include "platform/core/Log.h"
#include "reactive/MorvaneRx.h"

namespace Morvane::AdsSystem {

namespace {

// A close without reward waits this long for a late reward callback.
constexpr float kRewardWindowSeconds = 0.75f;
// A show that lasted longer than this counts as watched to the end, reward
// callback or not.
constexpr float kRewardedMinimumWatchSeconds = 30.75f;

}  // namespace

template <class Traits>
float FullScreenAdsCell<Traits>::timeStartShow() const requires Traits::hasReward {
    std::lock_guard lock(m_lock);
    return m_timeStartShow;
}

template <class Traits>
bool FullScreenAdsCell<Traits>::isEarnedRewarded() const requires Traits::hasReward {
    std::lock_guard lock(m_lock);
    return m_isEarnedRewarded;
}

template <class Traits>
void FullScreenAdsCell<Traits>::Load() {
    {
        std::lock_guard lock(m_lock);
        // Check and change share one lock hold, so a repeated Load sees Loading and returns
        // quietly without a second request.
        if (m_status != CellStatus::WaitToLoad) return;
        m_status = CellStatus::Loading;
    }
    // Called with the lock released, since the network may report from inside ExecuteLoad and
    // SetAdsLoaded takes the same lock.
    this->CallNetwork([this] { ExecuteLoad(); });
}

template <class Traits>
void FullScreenAdsCell<Traits>::Show() {
    {
        std::lock_guard lock(m_lock);
        if (m_status != CellStatus::WaitToShow) {
            platform::Log::Error(this->Line("cannot show because not wait to show"));
            return;
        }
        m_status = CellStatus::Showing;
        if constexpr (Traits::hasReward) m_timeStartShow = AdsManager::CurrentRealTime();
    }
    this->CallNetwork([this] { ExecuteShow(); });
}

template <class Traits>
void FullScreenAdsCell<Traits>::SetAdsLoaded() {
    {
        std::lock_guard lock(m_lock);
        if (!this->StatusIs(CellStatus::Loading, "cannot SetAdsLoaded because AdsStatus is not Loading"))
            return;
        m_status = CellStatus::WaitToShow;
    }
    this->ReportLoaded();
}

template <class Traits>
void FullScreenAdsCell<Traits>::SetAdsDisplayFailed(std::optional<int> errorCode, std::string errorMessage) {
    {
        std::lock_guard lock(m_lock);
        if (!this->Fail(CellStatus::Showing, "cannot SetAdsShowFailed because AdsStatus is not Showing",
                        "show", errorMessage))
            return;
    }
    // The message is moved out only after Fail has read it, and the lambda holds it by value
    // because it may outlive this call.
    this->Report(
        [errorCode, errorMessage = std::move(errorMessage)](FullScreenAdsManager<Traits>& m, auto& c) {
            m.Events.OnDisplayFailed.Emit(CellDisplayFailedData<Traits>(
                c.adsService, c.adsPlacement, c.Parameters, errorCode, errorMessage));
        });
}

template <class Traits>
void FullScreenAdsCell<Traits>::SetEarnedReward() requires Traits::hasReward {
    std::lock_guard lock(m_lock);
    if (!this->StatusIs(CellStatus::Showing, "cannot SetEarnedReward because AdsStatus is not Showing"))
        return;
    // Only sets the flag; the reward event waits for the close, in EmitClosed.
    m_isEarnedRewarded = true;
}

template <class Traits>
void FullScreenAdsCell<Traits>::SetAdsClosed() {
    bool waitForReward = false;
    bool withReward = false;
    {
        std::lock_guard lock(m_lock);
        // m_closing is needed beside the status, which stays Showing during the window: without it
        // a second close would start a second timer.
        if (m_status != CellStatus::Showing || m_closing) {
            CellReports::LogErrorOnMainThread(
                this->Line("cannot SetAdsClosed because AdsStatus is not Showing"));
            return;
        }
        if constexpr (Traits::hasReward) {
            if (m_isEarnedRewarded) {
                m_status = CellStatus::Finished;
                withReward = true;
            } else {
                // Stays Showing through the window, so that a late reward still counts.
                m_closing = true;
                waitForReward = true;
            }
        } else {
            m_status = CellStatus::ShowSuccess;
        }
    }
    if constexpr (Traits::hasReward) {
        if (waitForReward) {
            // The captured shared pointer keeps the cell alive until the window has passed, even
            // if its owner drops it meanwhile.
            auto self = std::static_pointer_cast<FullScreenAdsCell>(this->shared_from_this());
            RxSystem::MorvaneRx::RunActionDelayUnscaledTime([self] { self->EndRewardWindow(); },
                                                            kRewardWindowSeconds);
            return;
        }
    }
    EmitClosed(withReward);
}

template <class Traits>
void FullScreenAdsCell<Traits>::EndRewardWindow() requires Traits::hasReward {
    bool withReward;
    {
        std::lock_guard lock(m_lock);
        // A display failure reported inside the window has ended the show already.
        if (m_status != CellStatus::Showing) return;
        // The time is read at the window's end, so it includes the 0.75 s wait. A show started at
        // 100 and closed at 130.5 is judged near 131.25: 31.25 > 30.75, so Finished. Closed at 120
        // it gives about 20.75 and, without a reward callback, Skipped.
        withReward = m_isEarnedRewarded ||
                     AdsManager::CurrentRealTime() - m_timeStartShow > kRewardedMinimumWatchSeconds;
        m_status = withReward ? CellStatus::Finished : CellStatus::Skipped;
    }
    EmitClosed(withReward);
}

template <class Traits>
void FullScreenAdsCell<Traits>::EmitClosed(bool withReward) {
    this->Report([withReward](FullScreenAdsManager<Traits>& m, auto& c) {
        if constexpr (Traits::hasReward) {
            // Both events go out in one report, reward first, so an OnClosed listener can already
            // know of the reward.
            if (withReward)
                m.Events.OnEarnedReward.Emit(
                    CellEarnedRewardData<Traits>(c.adsService, c.adsPlacement, c.Parameters));
        }
        m.Events.OnClosed.Emit(CellClosedData<Traits>(c.adsService, c.adsPlacement, c.Parameters));
    });
}

}  // namespace Morvane::AdsSystem

#include "ads/formats/fullscreen/FullScreenInstances.h"
MORVANE_FULLSCREEN_INSTANTIATE(FullScreenAdsCell)
