/*
 * Keeps one cell per placement name and takes it through load and show. Load puts a cell in
 * dictAdsCell, IsReady and Show look it up there, and Show starts a routine that holds the cell
 * until it stops showing. The routine then passes the cell to DropCell and finishes the token, in
 * that order. A show that is refused gets a token that already has its result.
 */
#include "ads/formats/fullscreen/FullScreenAdsServiceQuickStart.h"

#include "ads/core/AdsService.h"
#include "ads/formats/common/AbandonedShow.h"
#include "ads/formats/common/PlacementList.h"
#include "platform/core/Log.h"
#include "reactive/WaitTokenGuard.h"

namespace Morvane::AdsSystem {

template <class Traits>
bool FullScreenAdsServiceQuickStart<Traits>::IsReady(const std::string& placementName) {
    // find is used instead of operator[], which would insert a null cell for an unknown name and
    // leave Load to dereference it.
    auto it = dictAdsCell.find(placementName);
    return it != dictAdsCell.end() && it->second->AdsStatus() == Traits::CellStatus::WaitToShow;
}

template <class Traits>
void FullScreenAdsServiceQuickStart<Traits>::Load(const std::string& placementName) {
    using Status = typename Traits::CellStatus;
    if (auto it = dictAdsCell.find(placementName); it != dictAdsCell.end()) {
        // Copied out of the map, so that a failed cell survives the erase below and can still be
        // destroyed explicitly.
        std::shared_ptr<Cell> cell = it->second;
        const Status status = cell->AdsStatus();
        if (status == Status::WaitToLoad) {
            cell->Load();
            return;
        }
        if (status != Status::Failed) return;  // loading, ready, showing or ended: left alone
        dictAdsCell.erase(it);
        cell->Destroy();
    }
    const AdsPlacement* placement = PlacementList::FindUsable(this->ListPlacement(), placementName);
    if (!placement) return;
    std::shared_ptr<Cell> cell = CreateAdsCell(*placement);
    if (!cell) return;
    // Stored before loading, so a cell that fails at once stays in the map as Failed and the next
    // Load replaces it.
    dictAdsCell[placementName] = cell;
    cell->Load();
}

template <class Traits>
auto FullScreenAdsServiceQuickStart<Traits>::Show(const std::string& placementName,
                                                  OptionalAdsParameters parameters) -> ShowToken {
    auto it = dictAdsCell.find(placementName);
    if (it == dictAdsCell.end() || it->second->AdsStatus() != Traits::CellStatus::WaitToShow)
        return RxSystem::WaitToken<ShowResult>::CreateHasResulted(ShowResult::Failed);
    AdsService* network = this->adsService.Lock();
    if (!network) {
        platform::Log::Error(std::string("Cannot show ") + Traits::text + " ads: the service has no network");
        return RxSystem::WaitToken<ShowResult>::CreateHasResulted(ShowResult::Failed);
    }
    auto token = RxSystem::WaitToken<ShowResult>::Create();
    const platform::RoutineHandle handle =
        network->StartRoutine(ShowRoutine(this, placementName, it->second, token, std::move(parameters)));
    // A network object that cannot run routines (inactive) would leave the token pending for ever.
    if (!handle.IsValid() && !token->IsFinished()) token->SetResult(ShowResult::Failed);
    return token;
}

// Name, cell and token are taken by value: the coroutine outlives the Show call, so references to
// its arguments could dangle.
template <class Traits>
platform::Routine FullScreenAdsServiceQuickStart<Traits>::ShowRoutine(FullScreenAdsServiceQuickStart* self,
                                                                      std::string placementName,
                                                                      std::shared_ptr<Cell> cell,
                                                                      ShowToken token,
                                                                      OptionalAdsParameters parameters) {
    const platform::Ref<AdsService> network = self->adsService;
    // Stopped with its network's object, the routine still ends the show.
    RxSystem::WaitTokenGuard guard(
        token, [network, self, placementName, cell](RxSystem::WaitToken<ShowResult>& t) {
            AbandonedShow::LogEnded(cell->serviceIdText, Traits::text, placementName);
            AbandonedShow::DropCell(network, self, placementName, cell);
            t.SetResult(ShowResult::Failed);
        });
    cell->Parameters = std::move(parameters);
    cell->Show();
    while (cell->AdsStatus() == Traits::CellStatus::Showing) co_yield nullptr;
    // Dropped before the result is set, so whoever acts on the result, for instance by loading the
    // name again, does so after the drop. The routine's own pointer keeps the cell alive for the
    // status read below.
    AbandonedShow::DropCell(network, self, placementName, cell);
    token->SetResult(Traits::ResultOfEndStatus(cell->AdsStatus()));
}

}  // namespace Morvane::AdsSystem

#include "ads/formats/fullscreen/FullScreenInstances.h"
MORVANE_FULLSCREEN_INSTANTIATE(FullScreenAdsServiceQuickStart)
