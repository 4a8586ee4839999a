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

#include <mutex>
#include <optional>
#include <string>

#include "ads/core/AdsCell.h"

namespace Morvane::AdsSystem {

template <class Traits>
class ViewAdsCell : public AdsCell {
public:
    using CellStatus = typename Traits::CellStatus;
    using Action = typename Traits::Action;
    using Position = typename Traits::Position;
    using Size = typename Traits::Size;

    ViewAdsCell(platform::Ref<AdsService> adsService, AdsPlacement adsPlacement, Position position, Size size)
        : AdsCell(adsService, std::move(adsPlacement)), position(position), size(size) {}

    CellStatus AdsStatus() const;
    Action actionAfterLoaded() const;

    // The position and size the cell was built with (bannerPosition/bannerSize, mRecPosition/mRecSize).
    const Position position;
    const Size size;

    void Load();
    void Show();
    void Hide();
    void Destroy();

    // Called by the network, from any thread.
    void SetAdsLoaded();
    void SetAdsLoadFailed(std::optional<int> errorCode, std::string errorMessage);
    void NotifyAdsDisplayed();
    void SetAdsClosed();

protected:
    virtual void ExecuteLoad() = 0;
    virtual void ExecuteShow() = 0;
    virtual void ExecuteHide() = 0;
    virtual void ExecuteDestroy() = 0;

private:
    std::string Line(const std::string& rest) const;
    // Calls the network; its exception fails the cell and is logged.
    template <class F>
    void CallNetwork(F call);

    mutable std::mutex m_lock;
    CellStatus m_status = CellStatus::WaitToLoad;
    Action m_action = Action::Show;
};

}  // namespace Morvane::AdsSystem
