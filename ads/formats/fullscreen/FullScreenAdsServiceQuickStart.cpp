#include "ads/formats/fullscreen/FullScreenAdsServiceQuickStart.h"

#include <algorithm>

#include "ads/core/AdsService.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace Morvane::AdsSystem {

namespace {

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

}  // namespace

template <class Traits>
std::vector<AdsPlacement>& FullScreenAdsServiceQuickStart<Traits>::ListPlacement() {
    return platform::Application::platform() == platform::RuntimePlatform::IPhonePlayer
               ? listPlacementIos
               : listPlacementAndroid;
}

template <class Traits>
std::vector<AdsPlacement> FullScreenAdsServiceQuickStart<Traits>::GetListPlacement() {
    return ListPlacement();
}

template <class Traits>
bool FullScreenAdsServiceQuickStart<Traits>::AddPlacement(const std::string& placementName,
                                                          const std::string& placementKey) {
    auto& list = ListPlacement();
    for (const AdsPlacement& p : list) {
        if (p.name == placementName) {
            platform::Log::Error(std::string("Cannot add ") + Traits::text +
                                 " placement because exist: " + placementName);
            return false;
        }
    }
    list.emplace_back(placementName, placementKey);
    return true;
}

template <class Traits>
bool FullScreenAdsServiceQuickStart<Traits>::RemovePlacement(const std::string& placementName) {
    auto& list = ListPlacement();
    const auto removed = std::erase_if(list, [&](const AdsPlacement& p) { return p.name == placementName; });
    return removed > 0;
}

template <class Traits>
void FullScreenAdsServiceQuickStart<Traits>::ClearListPlacement() {
    ListPlacement().clear();
}

template <class Traits>
bool FullScreenAdsServiceQuickStart<Traits>::IsReady(const std::string& placementName) {
    auto it = dictAdsCell.find(placementName);
    return it != dictAdsCell.end() && it->second->AdsStatus() == Traits::CellStatus::WaitToShow;
}

template <class Traits>
void FullScreenAdsServiceQuickStart<Traits>::Load(const std::string& placementName) {
    using Status = typename Traits::CellStatus;
    if (auto it = dictAdsCell.find(placementName); it != dictAdsCell.end()) {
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
    const auto& list = ListPlacement();
    auto placement = std::find_if(list.begin(), list.end(),
                                  [&](const AdsPlacement& p) { return p.name == placementName; });
    if (placement == list.end() || IsBlank(placement->key)) return;
    std::shared_ptr<Cell> cell = CreateAdsCell(*placement);
    if (!cell) return;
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

template <class Traits>
platform::Routine FullScreenAdsServiceQuickStart<Traits>::ShowRoutine(FullScreenAdsServiceQuickStart* self,
                                                                      std::string placementName,
                                                                      std::shared_ptr<Cell> cell,
                                                                      ShowToken token,
                                                                      OptionalAdsParameters parameters) {
    cell->Parameters = std::move(parameters);
    cell->Show();
    while (cell->AdsStatus() == Traits::CellStatus::Showing) co_yield nullptr;
    auto it = self->dictAdsCell.find(placementName);
    if (it != self->dictAdsCell.end() && it->second == cell) self->dictAdsCell.erase(it);
    cell->Destroy();
    token->SetResult(Traits::ResultOfEndStatus(cell->AdsStatus()));
}

}  // namespace Morvane::AdsSystem

#include "ads/formats/fullscreen/FullScreenInstances.h"
MORVANE_FULLSCREEN_INSTANTIATE(FullScreenAdsServiceQuickStart)
