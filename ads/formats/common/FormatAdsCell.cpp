/*
 * Implements the status checks, failure handling and event reports shared by the cells of every
 * format. A load failure is checked and recorded under m_lock, then its event goes through Report
 * to the main thread, where the manager's stream emits it. A refused report leaves the status
 * alone and produces an error line but no event.
 */
#include "ads/formats/common/FormatAdsCell.h"

#include "ads/formats/common/FormatEventData.h"
#include "ads/formats/fullscreen/FullScreenAdsManager.h"
#include "ads/formats/view/ViewAdsManager.h"
#include "platform/core/ExceptionText.h"

namespace Morvane::AdsSystem {

template <class Traits>
auto FormatAdsCell<Traits>::AdsStatus() const -> CellStatus {
    std::lock_guard lock(m_lock);
    return m_status;
}

template <class Traits>
void FormatAdsCell<Traits>::Destroy() {
    // An exception from the network's release ends here, so a caller such as DropCell carries on.
    try {
        ExecuteDestroy();
    } catch (...) {
        platform::LogCurrentException();
    }
}

template <class Traits>
std::string FormatAdsCell<Traits>::Line(const std::string& rest) const {
    return serviceIdText + " " + Traits::text + " ads " + rest + ". Ads Placement: " + adsPlacement.name;
}

template <class Traits>
bool FormatAdsCell<Traits>::StatusIs(CellStatus expected, const std::string& refusal) const {
    if (m_status == expected) return true;
    CellReports::LogErrorOnMainThread(Line(refusal));
    return false;
}

template <class Traits>
bool FormatAdsCell<Traits>::Fail(CellStatus expected, const std::string& refusal, const char* what,
                                 const std::string& errorMessage) {
    // After a first load failure the status is Failed and no longer Loading, so a repeated report
    // is refused here.
    if (!StatusIs(expected, refusal)) return false;
    m_status = CellStatus::Failed;
    CellReports::LogErrorOnMainThread(serviceIdText + " " + Traits::text + " ads " + what +
                                      " failed: " + errorMessage + ". Ads Placement: " + adsPlacement.name);
    return true;
}

template <class Traits>
OptionalAdsParameters FormatAdsCell<Traits>::LoadParameters() const {
    return m_loadRecords == LoadRecords::WithParameters ? Parameters : std::nullopt;
}

template <class Traits>
void FormatAdsCell<Traits>::ReportLoaded() {
    Report([](auto& m, FormatAdsCell& c) {
        m.Events.OnLoaded.Emit(CellLoadedData<Traits>(c.adsService, c.adsPlacement, c.LoadParameters()));
    });
}

template <class Traits>
void FormatAdsCell<Traits>::SetAdsLoadFailed(std::optional<int> errorCode, std::string errorMessage) {
    {
        // The lock's scope ends before Report, which may emit at once on the main thread: a
        // listener calling AdsStatus would otherwise lock the same non-recursive mutex again.
        std::lock_guard lock(m_lock);
        if (!Fail(CellStatus::Loading, "cannot SetAdsLoadFailed because AdsStatus is not Loading", "load",
                  errorMessage))
            return;
    }
    Report([errorCode, errorMessage = std::move(errorMessage)](auto& m, FormatAdsCell& c) {
        m.Events.OnLoadFailed.Emit(CellLoadFailedData<Traits>(c.adsService, c.adsPlacement,
                                                              c.LoadParameters(), errorCode, errorMessage));
    });
}

// Neither checks nor changes the status, so each call by the network leads to its own event.
template <class Traits>
void FormatAdsCell<Traits>::NotifyAdsDisplayed() {
    Report([](auto& m, FormatAdsCell& c) {
        m.Events.OnDisplayed.Emit(CellDisplayedData<Traits>(c.adsService, c.adsPlacement, c.Parameters));
    });
}

}  // namespace Morvane::AdsSystem

#include "ads/formats/fullscreen/FullScreenInstances.h"
#include "ads/formats/view/ViewInstances.h"
// The member bodies above are visible only in this source file, so other units can link only to
// the formats instantiated here.
MORVANE_FULLSCREEN_INSTANTIATE(FormatAdsCell)
MORVANE_VIEW_INSTANTIATE(FormatAdsCell)
