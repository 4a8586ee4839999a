#include "ads/formats/view/ViewAdsCell.h"

#include <exception>

#include "ads/formats/common/CellReports.h"
#include "ads/formats/common/FormatEventData.h"
#include "ads/formats/view/ViewAdsManager.h"

namespace Morvane::AdsSystem {

template <class Traits>
auto ViewAdsCell<Traits>::AdsStatus() const -> CellStatus {
    std::lock_guard lock(m_lock);
    return m_status;
}

template <class Traits>
auto ViewAdsCell<Traits>::actionAfterLoaded() const -> Action {
    std::lock_guard lock(m_lock);
    return m_action;
}

template <class Traits>
std::string ViewAdsCell<Traits>::Line(const std::string& rest) const {
    return serviceIdText + " " + Traits::text + " ads " + rest + ". Ads Placement: " + adsPlacement.name;
}

template <class Traits>
template <class F>
void ViewAdsCell<Traits>::CallNetwork(F call) {
    try {
        call();
    } catch (...) {
        {
            std::lock_guard lock(m_lock);
            m_status = CellStatus::Failed;
        }
        CellReports::LogException(std::current_exception());
    }
}

template <class Traits>
void ViewAdsCell<Traits>::Load() {
    {
        std::lock_guard lock(m_lock);
        if (m_status != CellStatus::WaitToLoad) return;
        m_status = CellStatus::Loading;
        m_action = Action::Show;
    }
    CallNetwork([this] { ExecuteLoad(); });
}

template <class Traits>
void ViewAdsCell<Traits>::Show() {
    {
        std::lock_guard lock(m_lock);
        if (m_status == CellStatus::Loading) m_action = Action::Show;
        if (m_status != CellStatus::Hiding) return;
        m_status = CellStatus::Showing;
    }
    CallNetwork([this] { ExecuteShow(); });
}

template <class Traits>
void ViewAdsCell<Traits>::Hide() {
    {
        std::lock_guard lock(m_lock);
        if (m_status == CellStatus::Loading) m_action = Action::Hide;
        if (m_status != CellStatus::Showing) return;
        m_status = CellStatus::Hiding;
    }
    CallNetwork([this] { ExecuteHide(); });
}

template <class Traits>
void ViewAdsCell<Traits>::Destroy() {
    try {
        ExecuteDestroy();
    } catch (...) {
        CellReports::LogException(std::current_exception());
    }
}

template <class Traits>
void ViewAdsCell<Traits>::SetAdsLoaded() {
    Action pending;
    {
        std::lock_guard lock(m_lock);
        if (m_status != CellStatus::Loading) {
            CellReports::LogErrorOnMainThread(Line("cannot SetAdsLoaded because AdsStatus is not Loading"));
            return;
        }
        pending = m_action;
        m_action = Action::None;
        // A pending hide passes through Showing, a pending show through Hiding:
        // only the network's own hide or show is called.
        m_status = pending == Action::Show ? CellStatus::Showing : CellStatus::Hiding;
    }
    if (pending == Action::Show) CallNetwork([this] { ExecuteShow(); });
    if (pending == Action::Hide) CallNetwork([this] { ExecuteHide(); });
    CellReports::Deliver<Traits>(
        std::static_pointer_cast<ViewAdsCell>(shared_from_this()),
        [](ViewAdsManager<Traits>& m, ViewAdsCell& c) {
            m.Events.OnLoaded.Emit(CellLoadedData<Traits>(c.adsService, c.adsPlacement, c.Parameters));
        });
}

template <class Traits>
void ViewAdsCell<Traits>::SetAdsLoadFailed(std::optional<int> errorCode, std::string errorMessage) {
    {
        std::lock_guard lock(m_lock);
        if (m_status != CellStatus::Loading) {
            CellReports::LogErrorOnMainThread(
                Line("cannot SetAdsLoadFailed because AdsStatus is not Loading"));
            return;
        }
        m_status = CellStatus::Failed;
    }
    CellReports::LogErrorOnMainThread(serviceIdText + " " + Traits::text + " ads load failed: " +
                                      errorMessage + ". Ads Placement: " + adsPlacement.name);
    CellReports::Deliver<Traits>(
        std::static_pointer_cast<ViewAdsCell>(shared_from_this()),
        [errorCode, errorMessage = std::move(errorMessage)](ViewAdsManager<Traits>& m, ViewAdsCell& c) {
            m.Events.OnLoadFailed.Emit(CellLoadFailedData<Traits>(c.adsService, c.adsPlacement, c.Parameters,
                                                                  errorCode, errorMessage));
        });
}

template <class Traits>
void ViewAdsCell<Traits>::NotifyAdsDisplayed() {
    CellReports::Deliver<Traits>(
        std::static_pointer_cast<ViewAdsCell>(shared_from_this()),
        [](ViewAdsManager<Traits>& m, ViewAdsCell& c) {
            m.Events.OnDisplayed.Emit(CellDisplayedData<Traits>(c.adsService, c.adsPlacement, c.Parameters));
        });
}

template <class Traits>
void ViewAdsCell<Traits>::SetAdsClosed() {
    CellReports::Deliver<Traits>(
        std::static_pointer_cast<ViewAdsCell>(shared_from_this()),
        [](ViewAdsManager<Traits>& m, ViewAdsCell& c) {
            m.Events.OnClosed.Emit(CellClosedData<Traits>(c.adsService, c.adsPlacement, c.Parameters));
        });
}

}  // namespace Morvane::AdsSystem

#include "ads/formats/view/ViewInstances.h"
MORVANE_VIEW_INSTANTIATE(ViewAdsCell)
