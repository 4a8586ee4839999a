/*
 * Takes a native ad from load to show by moving one status under m_lock, with the network's part
 * in ExecuteLoad, ExecuteShow and ExecuteDestroy. The order is WaitToLoad, Loading, WaitToShow,
 * Showing, ShowSuccess, with Failed as the other end of a load or show. After Load the network
 * answers through SetAdsLoaded or SetAdsLoadFailed, and the first answer wins.
 */
#include "ads/formats/native/NativeAdsCell.h"

#include "ads/formats/common/CellReports.h"
#include "ads/formats/native/NativeAdsManager.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"

namespace Morvane::AdsSystem {

NativeAdsCellStatus NativeAdsCell::AdsStatus() const {
    std::lock_guard lock(m_lock);
    return m_status;
}

std::string NativeAdsCell::Line(const std::string& rest) const {
    return serviceIdText + " native ads " + rest + ". Ads Placement: " + adsPlacement.name;
}

void NativeAdsCell::Load() {
    {
        // Test and change share one lock, so of two calls only one gets to ExecuteLoad. The lock
        // is released before that runs, so an ExecuteLoad that reports at once finds it free and
        // the status already Loading.
        std::lock_guard lock(m_lock);
        if (m_status != NativeAdsCellStatus::WaitToLoad) return;
        m_status = NativeAdsCellStatus::Loading;
    }
    try {
        ExecuteLoad();
    } catch (...) {
        {
            std::lock_guard lock(m_lock);
            m_status = NativeAdsCellStatus::Failed;
        }
        platform::LogCurrentException();
    }
}

void NativeAdsCell::Show(NativeLayout& layout) {
    {
        std::lock_guard lock(m_lock);
        if (m_status != NativeAdsCellStatus::WaitToShow) {
            platform::Log::Error(Line("cannot show because not wait to show"));
            return;
        }
        m_status = NativeAdsCellStatus::Showing;
    }
    // Showing lasts only while ExecuteShow runs: its return counts as the successful end, a throw
    // as Failed.
    NativeAdsCellStatus after = NativeAdsCellStatus::ShowSuccess;
    try {
        ExecuteShow(layout);
    } catch (...) {
        after = NativeAdsCellStatus::Failed;
        platform::LogCurrentException();
    }
    std::lock_guard lock(m_lock);
    m_status = after;
}

void NativeAdsCell::Destroy() {
    try {
        ExecuteDestroy();
    } catch (...) {
        platform::LogCurrentException();
    }
}

void NativeAdsCell::SetAdsLoaded() {
    {
        // A repeated report is refused: after a first SetAdsLoaded the status is WaitToShow, so a
        // second logs an error and emits nothing.
        std::lock_guard lock(m_lock);
        if (m_status != NativeAdsCellStatus::Loading) {
            CellReports::LogErrorOnMainThread(Line("cannot SetAdsLoaded because AdsStatus is not Loading"));
            return;
        }
        m_status = NativeAdsCellStatus::WaitToShow;
    }
    // Outside the lock, since a handler may call AdsStatus, which takes it. shared_from_this needs
    // the cell to be owned by a shared_ptr.
    CellReports::Deliver<NativeTraits>(
        std::static_pointer_cast<NativeAdsCell>(shared_from_this()),
        [](NativeAdsManager& m, NativeAdsCell& c) {
            m.Events.OnLoaded.Emit(OnNativeLoadedData(c.adsService, c.adsPlacement, c.Parameters));
        });
}

void NativeAdsCell::SetAdsLoadFailed(std::optional<int> errorCode, std::string errorMessage) {
    {
        std::lock_guard lock(m_lock);
        if (m_status != NativeAdsCellStatus::Loading) {
            CellReports::LogErrorOnMainThread(
                Line("cannot SetAdsLoadFailed because AdsStatus is not Loading"));
            return;
        }
        m_status = NativeAdsCellStatus::Failed;
    }
    // Logged first, because errorMessage is moved into the delivery below.
    CellReports::LogErrorOnMainThread(serviceIdText + " native ads load failed: " + errorMessage +
                                      ". Ads Placement: " + adsPlacement.name);
    CellReports::Deliver<NativeTraits>(
        std::static_pointer_cast<NativeAdsCell>(shared_from_this()),
        [errorCode, errorMessage = std::move(errorMessage)](NativeAdsManager& m, NativeAdsCell& c) {
            m.Events.OnLoadFailed.Emit(
                OnNativeLoadFailedData(c.adsService, c.adsPlacement, c.Parameters, errorCode, errorMessage));
        });
}

}  // namespace Morvane::AdsSystem
