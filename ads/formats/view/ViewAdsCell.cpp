/*
 * Runs a view ad that can be shown and hidden repeatedly after one load. Show, Hide and
 * SetAdsLoaded set the status under m_lock, and ApplyStatusToView then brings the network's view
 * in line with it. While the ad is loading, Show and Hide only record which of the two is wanted,
 * and SetAdsLoaded picks the status from that.
 */
#include "ads/formats/view/ViewAdsCell.h"

#include "ads/formats/common/FormatEventData.h"
#include "ads/formats/view/ViewAdsManager.h"

namespace Morvane::AdsSystem {

template <class Traits>
auto ViewAdsCell<Traits>::actionAfterLoaded() const -> Action {
    std::lock_guard lock(m_lock);
    return m_action;
}

template <class Traits>
void ViewAdsCell<Traits>::Load() {
    {
        std::lock_guard lock(m_lock);
        if (m_status != CellStatus::WaitToLoad) return;
        m_status = CellStatus::Loading;
        // The default wish is to show; a Hide call during loading replaces it, and the last call
        // before the ad arrives wins.
        m_action = Action::Show;
    }
    // Called with the lock released, so a network that answers inside the call can take it in
    // SetAdsLoaded.
    this->CallNetwork([this] { ExecuteLoad(); });
}

template <class Traits>
void ViewAdsCell<Traits>::Show() {
    {
        std::lock_guard lock(m_lock);
        if (m_status == CellStatus::Loading) m_action = Action::Show;
        if (m_status != CellStatus::Hiding) return;
        m_status = CellStatus::Showing;
    }
    ApplyStatusToView();
}

template <class Traits>
void ViewAdsCell<Traits>::Hide() {
    {
        std::lock_guard lock(m_lock);
        if (m_status == CellStatus::Loading) m_action = Action::Hide;
        if (m_status != CellStatus::Showing) return;
        m_status = CellStatus::Hiding;
    }
    ApplyStatusToView();
}

template <class Traits>
void ViewAdsCell<Traits>::ApplyStatusToView() {
    // Repeats until the view matches the status. If Hide comes while ExecuteShow is running, it
    // sets Hiding and returns at the flag; the next pass here finds Hiding against a last request
    // of Show, calls ExecuteHide, and the pass after that returns.
    for (;;) {
        bool show;
        {
            std::lock_guard lock(m_lock);
            // Another thread's call is under way: it looks at the status again when done.
            if (m_viewCallUnderWay) return;
            if (m_status != CellStatus::Showing && m_status != CellStatus::Hiding) return;
            show = m_status == CellStatus::Showing;
            if (m_viewAsked == (show ? ViewAsked::Show : ViewAsked::Hide)) return;
            m_viewCallUnderWay = true;
        }
        if (show)
            this->CallNetwork([this] { ExecuteShow(); });
        else
            this->CallNetwork([this] { ExecuteHide(); });
        // The flag and the last request change under one lock, which is released at the end of
        // this pass, before the next one takes it again.
        std::lock_guard lock(m_lock);
        m_viewCallUnderWay = false;
        m_viewAsked = show ? ViewAsked::Show : ViewAsked::Hide;
    }
}

template <class Traits>
void ViewAdsCell<Traits>::SetAdsLoaded() {
    Action pending;
    {
        std::lock_guard lock(m_lock);
        if (!this->StatusIs(CellStatus::Loading, "cannot SetAdsLoaded because AdsStatus is not Loading"))
            return;
        pending = m_action;
        m_action = Action::None;
        // A pending hide passes through Showing, a pending show through Hiding:
        // only the network's own hide or show is called.
        m_status = pending == Action::Show ? CellStatus::Showing : CellStatus::Hiding;
    }
    ApplyStatusToView();
    this->ReportLoaded();
}

template <class Traits>
void ViewAdsCell<Traits>::SetAdsClosed() {
    this->Report([](ViewAdsManager<Traits>& m, auto& c) {
        m.Events.OnClosed.Emit(CellClosedData<Traits>(c.adsService, c.adsPlacement, c.Parameters));
    });
}

}  // namespace Morvane::AdsSystem

#include "ads/formats/view/ViewInstances.h"
// The member definitions above are visible only in this file, so the instances other files link to
// have to be made here, after them.
MORVANE_VIEW_INSTANTIATE(ViewAdsCell)
