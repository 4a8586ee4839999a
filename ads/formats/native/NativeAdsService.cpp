/*
 * Keeps one cell per placement and takes it from loading to a single show. Load creates the cell
 * or replaces a failed one, IsReady accepts only WaitToShow, and Show starts a routine on the
 * network's object that waits until the cell leaves Showing. When the routine ends or is stopped,
 * the cell is dropped and the token gets its result, so the next Load can begin with a new cell.
 */
#include "ads/formats/native/NativeAdsService.h"

#include <algorithm>

#include "ads/core/AdsService.h"
#include "ads/formats/common/AbandonedShow.h"
#include "ads/formats/common/Selection.h"
#include "reactive/WaitTokenGuard.h"

namespace Morvane::AdsSystem {

using Token = RxSystem::WaitToken<ShowNativeResult>;

void NativeAdsService::LoadAllPlacementNotReady() {
    for (const std::string& name : GetListPlacementName())
        if (!IsReady(name)) Load(name);
}

bool NativeAdsServiceQuickStart::IsReady(const std::string& placementName) {
    auto it = dictAdsCell.find(placementName);
    return it != dictAdsCell.end() && it->second->AdsStatus() == NativeAdsCellStatus::WaitToShow;
}

void NativeAdsServiceQuickStart::Load(const std::string& placementName) {
    if (auto it = dictAdsCell.find(placementName); it != dictAdsCell.end()) {
        // A second owner is needed: erase below drops the map's pointer, and Destroy is called
        // after it.
        std::shared_ptr<NativeAdsCell> cell = it->second;
        const NativeAdsCellStatus status = cell->AdsStatus();
        if (status == NativeAdsCellStatus::WaitToLoad) {
            cell->Load();
            return;
        }
        // A cell that is Loading, WaitToShow, Showing or ShowSuccess is left alone, so repeated
        // calls do not start a second load. A Failed cell is removed, and the code goes on to
        // create a new one.
        if (status != NativeAdsCellStatus::Failed) return;
        dictAdsCell.erase(it);
        cell->Destroy();
    }
    const auto& list = ListPlacement();
    auto placement = std::find_if(list.begin(), list.end(), [&](const AdsPlacement& p) {
        // A placement listed with a blank key counts as not listed, so no cell is created for it.
        return p.name == placementName && !Selection::IsBlank(p.key);
    });
    if (placement == list.end()) return;
    std::shared_ptr<NativeAdsCell> cell = CreateAdsCell(*placement);
    if (!cell) return;
    // Stored before Load, so IsReady already finds the cell if the network finishes loading inside
    // the call.
    dictAdsCell[placementName] = cell;
    cell->Load();
}

auto NativeAdsServiceQuickStart::Show(const std::string& placementName, std::shared_ptr<NativeLayout> layout,
                                      OptionalAdsParameters parameters) -> ShowToken {
    auto it = dictAdsCell.find(placementName);
    AdsService* network = adsService.Lock();
    // A missing or unready cell, a network object that is gone and a null layout all give a token
    // already finished as Failed; the cell stays in the map.
    if (it == dictAdsCell.end() || it->second->AdsStatus() != NativeAdsCellStatus::WaitToShow || !network ||
        !layout)
        return Token::CreateHasResulted(ShowNativeResult::Failed);
    auto token = Token::Create();
    const platform::RoutineHandle handle = network->StartRoutine(
        ShowRoutine(this, placementName, it->second, std::move(layout), std::move(parameters), token));
    // Without a valid handle no routine will finish the token, so it is failed here. The
    // IsFinished test avoids a second result if the routine's guard has already ended it.
    if (!handle.IsValid() && !token->IsFinished()) token->SetResult(ShowNativeResult::Failed);
    return token;
}

platform::Routine NativeAdsServiceQuickStart::ShowRoutine(NativeAdsServiceQuickStart* self,
                                                          std::string placementName,
                                                          std::shared_ptr<NativeAdsCell> cell,
                                                          std::shared_ptr<NativeLayout> layout,
                                                          OptionalAdsParameters parameters, ShowToken token) {
    const platform::Ref<AdsService> network = self->adsService;
    // Stopped with its network's object, the routine still ends the show.
    RxSystem::WaitTokenGuard guard(token, [network, self, placementName, cell](Token& t) {
        AbandonedShow::LogEnded(cell->serviceIdText, "native", placementName);
        AbandonedShow::DropCell(network, self, placementName, cell);
        t.SetResult(ShowNativeResult::Failed);
    });
    // Set before Show, so the network's ExecuteShow already finds this request's parameters on the
    // cell.
    cell->Parameters = std::move(parameters);
    cell->Show(*layout);
    while (cell->AdsStatus() == NativeAdsCellStatus::Showing) co_yield nullptr;
    // The used cell is dropped before the token finishes, because the manager then loads the same
    // placement again and Load does nothing for a cell that is still there with ShowSuccess.
    AbandonedShow::DropCell(network, self, placementName, cell);
    token->SetResult(cell->AdsStatus() == NativeAdsCellStatus::ShowSuccess ? ShowNativeResult::Success
                                                                           : ShowNativeResult::Failed);
}

void NativeAdsService_NotSupport::Load(const std::string&) {
    Report();
}
auto NativeAdsService_NotSupport::Show(const std::string&, std::shared_ptr<NativeLayout>,
                                       OptionalAdsParameters) -> ShowToken {
    Report();
    // The token is finished from the start, so a caller waiting on an unsupported network is not
    // left hanging.
    return Token::CreateHasResulted(ShowNativeResult::Failed);
}

}  // namespace Morvane::AdsSystem
