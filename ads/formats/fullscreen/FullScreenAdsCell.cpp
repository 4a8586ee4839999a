#include "ads/formats/fullscreen/FullScreenAdsCell.h"

#include <exception>
#include <functional>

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
auto FullScreenAdsCell<Traits>::AdsStatus() const -> CellStatus {
    std::lock_guard lock(m_lock);
    return m_status;
}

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
std::string FullScreenAdsCell<Traits>::Line(const std::string& rest) const {
    return serviceIdText + " " + Traits::text + " ads " + rest + ". Ads Placement: " + adsPlacement.name;
}

template <class Traits>
void FullScreenAdsCell<Traits>::Load() {
    {
        std::lock_guard lock(m_lock);
        if (m_status != CellStatus::WaitToLoad) return;
        m_status = CellStatus::Loading;
    }
    try {
        ExecuteLoad();
    } catch (...) {
        {
            std::lock_guard lock(m_lock);
            m_status = CellStatus::Failed;
        }
        CellReports::LogException(std::current_exception());
    }
}

template <class Traits>
void FullScreenAdsCell<Traits>::Show() {
    {
        std::lock_guard lock(m_lock);
        if (m_status != CellStatus::WaitToShow) {
            platform::Log::Error(Line("cannot show because not wait to show"));
            return;
        }
        m_status = CellStatus::Showing;
        if constexpr (Traits::hasReward) m_timeStartShow = AdsManager::CurrentRealTime();
    }
    try {
        ExecuteShow();
    } catch (...) {
        {
            std::lock_guard lock(m_lock);
            m_status = CellStatus::Failed;
        }
        CellReports::LogException(std::current_exception());
    }
}

template <class Traits>
void FullScreenAdsCell<Traits>::Destroy() {
    try {
        ExecuteDestroy();
    } catch (...) {
        CellReports::LogException(std::current_exception());
    }
}

template <class Traits>
void FullScreenAdsCell<Traits>::SetAdsLoaded() {
    {
        std::lock_guard lock(m_lock);
        if (m_status != CellStatus::Loading) {
            CellReports::LogErrorOnMainThread(Line("cannot SetAdsLoaded because AdsStatus is not Loading"));
            return;
        }
        m_status = CellStatus::WaitToShow;
    }
    CellReports::Deliver<Traits>(
        std::static_pointer_cast<FullScreenAdsCell>(shared_from_this()),
        [](FullScreenAdsManager<Traits>& m, FullScreenAdsCell& c) {
            m.Events.OnLoaded.Emit(CellLoadedData<Traits>(c.adsService, c.adsPlacement, std::nullopt));
        });
}

template <class Traits>
void FullScreenAdsCell<Traits>::SetAdsLoadFailed(std::optional<int> errorCode, std::string errorMessage) {
    {
        std::lock_guard lock(m_lock);
        if (m_status != CellStatus::Loading) {
            CellReports::LogErrorOnMainThread(
                Line("cannot SetAdsLoadFailed because AdsStatus is not Loading"));
            return;
        }
        m_status = CellStatus::Failed;
        CellReports::LogErrorOnMainThread(serviceIdText + " " + Traits::text + " ads load failed: " +
                                          errorMessage + ". Ads Placement: " + adsPlacement.name);
    }
    CellReports::Deliver<Traits>(
        std::static_pointer_cast<FullScreenAdsCell>(shared_from_this()),
        [errorCode, errorMessage = std::move(errorMessage)](FullScreenAdsManager<Traits>& m,
                                                            FullScreenAdsCell& c) {
            m.Events.OnLoadFailed.Emit(CellLoadFailedData<Traits>(c.adsService, c.adsPlacement, std::nullopt,
                                                                  errorCode, errorMessage));
        });
}

template <class Traits>
void FullScreenAdsCell<Traits>::NotifyAdsDisplayed() {
    CellReports::Deliver<Traits>(
        std::static_pointer_cast<FullScreenAdsCell>(shared_from_this()),
        [](FullScreenAdsManager<Traits>& m, FullScreenAdsCell& c) {
            m.Events.OnDisplayed.Emit(CellDisplayedData<Traits>(c.adsService, c.adsPlacement, c.Parameters));
        });
}

template <class Traits>
void FullScreenAdsCell<Traits>::SetAdsDisplayFailed(std::optional<int> errorCode, std::string errorMessage) {
    {
        std::lock_guard lock(m_lock);
        if (m_status != CellStatus::Showing) {
            CellReports::LogErrorOnMainThread(
                Line("cannot SetAdsShowFailed because AdsStatus is not Showing"));
            return;
        }
        m_status = CellStatus::Failed;
        CellReports::LogErrorOnMainThread(serviceIdText + " " + Traits::text + " ads show failed: " +
                                          errorMessage + ". Ads Placement: " + adsPlacement.name);
    }
    CellReports::Deliver<Traits>(
        std::static_pointer_cast<FullScreenAdsCell>(shared_from_this()),
        [errorCode, errorMessage = std::move(errorMessage)](FullScreenAdsManager<Traits>& m,
                                                            FullScreenAdsCell& c) {
            m.Events.OnDisplayFailed.Emit(CellDisplayFailedData<Traits>(
                c.adsService, c.adsPlacement, c.Parameters, errorCode, errorMessage));
        });
}

template <class Traits>
void FullScreenAdsCell<Traits>::SetEarnedReward() requires Traits::hasReward {
    std::lock_guard lock(m_lock);
    if (m_status != CellStatus::Showing) {
        CellReports::LogErrorOnMainThread(Line("cannot SetEarnedReward because AdsStatus is not Showing"));
        return;
    }
    m_isEarnedRewarded = true;
}

template <class Traits>
void FullScreenAdsCell<Traits>::SetAdsClosed() {
    bool waitForReward = false;
    bool withReward = false;
    {
        std::lock_guard lock(m_lock);
        if (m_status != CellStatus::Showing || m_closing) {
            CellReports::LogErrorOnMainThread(Line("cannot SetAdsClosed because AdsStatus is not Showing"));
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
            auto self = std::static_pointer_cast<FullScreenAdsCell>(shared_from_this());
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
        withReward = m_isEarnedRewarded ||
                     AdsManager::CurrentRealTime() - m_timeStartShow > kRewardedMinimumWatchSeconds;
        m_status = withReward ? CellStatus::Finished : CellStatus::Skipped;
    }
    EmitClosed(withReward);
}

template <class Traits>
void FullScreenAdsCell<Traits>::EmitClosed(bool withReward) {
    CellReports::Deliver<Traits>(
        std::static_pointer_cast<FullScreenAdsCell>(shared_from_this()),
        [withReward](FullScreenAdsManager<Traits>& m, FullScreenAdsCell& c) {
            if constexpr (Traits::hasReward) {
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
