/*
 * Serves shows from a map with one cell per placement, creating the cell at the first show and
 * reusing it afterwards. Show answers at once when a usable cell exists; otherwise it starts
 * ShowRoutine on the network, which builds the cell, loads it and finishes the token given to the
 * caller. Hide and the queries work on the same map, and a placement without a cell counts as
 * ready and not showing. Cell statuses can change on a network's thread, so they are read through
 * AdsStatus when needed.
 */
#include "ads/formats/view/ViewAdsServiceQuickStart.h"

#include "ads/core/AdsService.h"
#include "ads/formats/common/AbandonedShow.h"
#include "ads/formats/common/PlacementList.h"
#include "platform/core/Log.h"
#include "reactive/WaitTokenGuard.h"

namespace Morvane::AdsSystem {

// Returns a shared pointer rather than a reference into the map, so the caller's cell stays alive
// even if its entry is erased meanwhile.
template <class Traits>
auto ViewAdsServiceQuickStart<Traits>::Find(const std::string& placementName) const -> std::shared_ptr<Cell> {
    auto it = dictAdsCell.find(placementName);
    return it == dictAdsCell.end() ? nullptr : it->second;
}

template <class Traits>
bool ViewAdsServiceQuickStart<Traits>::IsReady(const std::string& placementName) {
    std::shared_ptr<Cell> cell = Find(placementName);
    // A failed cell counts as ready too, since Show replaces it; so do loading and hidden ones,
    // which Show can still act on.
    return !cell || cell->AdsStatus() != Traits::CellStatus::Showing;
}

template <class Traits>
bool ViewAdsServiceQuickStart<Traits>::IsShowing(const std::string& placementName) {
    std::shared_ptr<Cell> cell = Find(placementName);
    return cell && cell->AdsStatus() == Traits::CellStatus::Showing;
}

template <class Traits>
bool ViewAdsServiceQuickStart<Traits>::IsShowingOrWillShow(const std::string& placementName) {
    std::shared_ptr<Cell> cell = Find(placementName);
    if (!cell) return false;
    const auto status = cell->AdsStatus();
    // A loading cell counts only while its pending action is Show: after a Hide during the load
    // this turns false, although the load goes on.
    return status == Traits::CellStatus::Showing ||
           (status == Traits::CellStatus::Loading && cell->actionAfterLoaded() == Traits::Action::Show);
}

template <class Traits>
auto ViewAdsServiceQuickStart<Traits>::Show(const std::string& placementName, Position position, Size size,
                                            OptionalAdsParameters parameters) -> ShowToken {
    using Status = typename Traits::CellStatus;
    using Token = RxSystem::WaitToken<ShowResult>;
    if (std::shared_ptr<Cell> cell = Find(placementName)) {
        // An existing cell keeps the position and size of its first show, so those arguments go
        // unused here. Failed is the one case that leaves the switch and reaches the creation of a
        // new cell below.
        switch (cell->AdsStatus()) {
            case Status::WaitToLoad:
            case Status::Loading:
                cell->Show();  // remembered until it has loaded
                return Token::CreateHasResulted(ShowResult::Pending);
            case Status::Hiding:
                // Set before Show, so that what the cell does from there on can already use this
                // request's parameters.
                cell->Parameters = std::move(parameters);
                cell->Show();
                // The status is read again after the call, so Success is answered only if the cell
                // really ended up Showing.
                return Token::CreateHasResulted(cell->AdsStatus() == Status::Showing ? ShowResult::Success
                                                                                     : ShowResult::Failed);
            case Status::Showing:
                return Token::CreateHasResulted(ShowResult::Success);
            case Status::Failed:
                // The entry goes first, so nothing can find the cell while it is being destroyed;
                // the local pointer keeps it alive until Destroy returns.
                dictAdsCell.erase(placementName);
                cell->Destroy();
                break;
        }
    }
    const AdsPlacement* placement = PlacementList::FindUsable(this->ListPlacement(), placementName);
    if (!placement) return Token::CreateHasResulted(ShowResult::Failed);
    AdsService* network = this->adsService.Lock();
    if (!network) {
        platform::Log::Error(std::string("Cannot show ") + Traits::text + " ads: the service has no network");
        return Token::CreateHasResulted(ShowResult::Failed);
    }
    auto token = Token::Create();
    // The placement is passed as a copy because the routine runs on after this call, when the
    // pointer into the list may no longer hold.
    const platform::RoutineHandle handle =
        network->StartRoutine(ShowRoutine(this, *placement, position, size, std::move(parameters), token));
    // A routine that never started would leave the caller waiting for good. The token is tested as
    // well because the routine may already have finished it, as when no cell could be created.
    if (!handle.IsValid() && !token->IsFinished()) token->SetResult(ShowResult::Failed);
    return token;
}

template <class Traits>
void ViewAdsServiceQuickStart<Traits>::Hide(const std::string& placementName) {
    // A showing cell hides; a loading one hides once loaded.
    if (std::shared_ptr<Cell> cell = Find(placementName)) cell->Hide();
}

template <class Traits>
platform::Routine ViewAdsServiceQuickStart<Traits>::ShowRoutine(ViewAdsServiceQuickStart* self,
                                                                AdsPlacement placement, Position position,
                                                                Size size, OptionalAdsParameters parameters,
                                                                ShowToken token) {
    using Status = typename Traits::CellStatus;
    // A null cell ends the show before the map is touched, so the next show starts afresh.
    std::shared_ptr<Cell> cell = self->CreateAdsCell(placement, position, size);
    if (!cell) {
        token->SetResult(ShowResult::Failed);
        co_return;
    }
    // Stored before the load starts, so a Show or Hide made meanwhile finds this cell and is
    // remembered by it, instead of building a second one.
    self->dictAdsCell[placement.name] = cell;
    const platform::Ref<AdsService> network = self->adsService;
    // Stopped with its network's object while loading, the routine still ends
    // the show; the cell goes too, so that its late load shows nothing.
    const std::string name = placement.name;
    RxSystem::WaitTokenGuard guard(token, [network, self, name, cell](RxSystem::WaitToken<ShowResult>& t) {
        AbandonedShow::LogEnded(cell->serviceIdText, Traits::text, name);
        AbandonedShow::DropCell(network, self, name, cell);
        t.SetResult(ShowResult::Failed);
    });
    cell->Parameters = std::move(parameters);
    // The load may be answered on another thread, so the routine looks at the status at each step
    // and finishes the token from its own thread.
    cell->Load();
    while (cell->AdsStatus() == Status::Loading) co_yield nullptr;
    // Read once, so both comparisons see the same value. Hiding is a success too: when Show is
    // followed by Hide during the load, a good load ends in Hiding and the token gives Success.
    const Status status = cell->AdsStatus();
    token->SetResult(status == Status::Hiding || status == Status::Showing ? ShowResult::Success
                                                                           : ShowResult::Failed);
}

}  // namespace Morvane::AdsSystem

#include "ads/formats/view/ViewInstances.h"
// Both instances remain abstract, as CreateAdsCell is pure; this emits the shared code that the
// network adapters derive from.
MORVANE_VIEW_INSTANTIATE(ViewAdsServiceQuickStart)
