#pragma once
// The cell of one banner or MRec placement on one network (BannerAdsCell,
// MRecAdsCell): built on the first show, loaded, then shown and hidden as the
// game asks; hiding keeps it for the next show. A show or hide asked while it
// loads is remembered and carried out once it has loaded.
//
// Threads: Load, Show, Hide and Destroy on the main thread. SetAdsLoaded,
// SetAdsLoadFailed, NotifyAdsDisplayed and SetAdsClosed may come from the
// network's threads: the status and the pending action sit under the cell's
// lock, the network's show or hide that a load triggers runs on that same
// thread, and the cell's log lines and events are handed to the main thread.
// The network's show and hide calls never overlap, and the last one made
// always matches the status: a hide asked while a show is on its way (or the
// reverse) is carried out after it, by the thread making that call.

#include <string>

#include "ads/formats/common/FormatAdsCell.h"

namespace Morvane::AdsSystem {

template <class Traits>
class ViewAdsCell : public FormatAdsCell<Traits> {
    using Base = FormatAdsCell<Traits>;

public:
    using CellStatus = typename Traits::CellStatus;
    using Action = typename Traits::Action;
    using Position = typename Traits::Position;
    using Size = typename Traits::Size;

    ViewAdsCell(platform::Ref<AdsService> adsService, AdsPlacement adsPlacement, Position position, Size size)
        : Base(adsService, std::move(adsPlacement), Base::LoadRecords::WithParameters),
          position(position),
          size(size) {}

    Action actionAfterLoaded() const;

    // The position and size the cell was built with (bannerPosition/bannerSize, mRecPosition/mRecSize).
    const Position position;
    const Size size;

    // AdsStatus and Destroy come with FormatAdsCell.
    void Load();
    void Show();
    void Hide();

    // Called by the network, from any thread (SetAdsLoadFailed and
    // NotifyAdsDisplayed come with FormatAdsCell).
    void SetAdsLoaded();
    void SetAdsClosed();

protected:
    // ExecuteDestroy comes with FormatAdsCell.
    virtual void ExecuteLoad() = 0;
    virtual void ExecuteShow() = 0;
    virtual void ExecuteHide() = 0;

private:
    using Base::m_lock;
    using Base::m_status;

    // What the network was last asked to do with the view.
    enum class ViewAsked { Nothing, Show, Hide };

    // Asks the network to show or hide the view until what it was last asked
    // matches the status (Showing or Hiding), one call at a time, outside the lock.
    void ApplyStatusToView();

    Action m_action = Action::Show;
    ViewAsked m_viewAsked = ViewAsked::Nothing;
    bool m_viewCallUnderWay = false;
};

}  // namespace Morvane::AdsSystem
