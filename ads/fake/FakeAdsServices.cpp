/*
 * Implements the fake network's placement lists and show calls. A typical Show creates a token,
 * hands it to a routine started on the network's object and returns it; the routine waits the
 * configured delay, then opens a view or fills a layout and finishes the token, directly or
 * through a button. A guard in each routine fails the token if the routine ends without an answer,
 * so callers are not left waiting. Silent full-screen shows and MRec shows answer without a
 * routine.
 */
#include "ads/fake/FakeAdsServices.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "ads/fake/FakeAdsService.h"
#include "ads/formats/common/AbandonedShow.h"
#include "ads/formats/fullscreen/FullScreenAdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "reactive/WaitTokenGuard.h"

namespace Morvane::AdsSystem::FakeAds {

template <class Base>
bool FakePlacements<Base>::AddPlacement(const std::string& placementName, const std::string& placementKey) {
    for (const AdsPlacement& p : m_placements) {
        // Names stay unique within a service: a repeated name is refused and the existing
        // placement keeps its key.
        if (p.name == placementName) {
            platform::Log::Error("Đã tồn tại placement với name: " + placementName);
            return false;
        }
    }
    m_placements.emplace_back(placementName, placementKey);
    return true;
}

template <class Base>
bool FakePlacements<Base>::RemovePlacement(const std::string& placementName) {
    // erase_if returns the number removed, so an unknown name gives false.
    return std::erase_if(m_placements, [&](const AdsPlacement& p) { return p.name == placementName; }) > 0;
}

template <class Base>
FakeAdsService* FakePlacements<Base>::Owner() const {
    // Null until AdsService::Initialize has set the back-link, after the network is gone, or when
    // the network is of another type. Callers have to check it.
    return dynamic_cast<FakeAdsService*>(this->adsService.Lock());
}

template <class Base>
bool FakePlacements<Base>::OwnerIsReady() const {
    FakeAdsService* owner = Owner();
    return owner && owner->IsReady();
}

namespace {

template <class Traits>
using Token = RxSystem::WaitToken<typename Traits::ShowResult>;

// The view is still there and open.
template <class View>
bool IsOpen(const platform::Ref<View>& view) {
    // Tests both existence and activity, because the view can be destroyed or merely hidden while
    // a show waits on it.
    View* v = view.Lock();
    return v && v->gameObject()->activeInTree();
}

// The network's id for a flow's log lines, taken at its start: a flow that
// ends because the network went away can no longer ask it.
std::string ServiceIdOf(const platform::Ref<FakeAdsService>& network) {
    FakeAdsService* owner = network.Lock();
    return owner ? owner->serviceId : std::string();
}

// The view is on screen: reported to the format's manager as a network
// reports a displayed ad, so that code waiting on a show can tell an ad on
// screen from a show that has not answered.
template <class Traits>
void ReportDisplayed(FakeAdsService* owner, const std::string& placementName) {
    // Without a manager nothing is reported. The placement name fills both name and key of the
    // record, and the parameters are absent rather than empty.
    if (auto* manager = Traits::Manager())
        manager->Events.OnDisplayed.Emit(CellDisplayedData<Traits>(
            platform::Ref<AdsService>(owner), AdsPlacement(placementName, placementName), std::nullopt));
}

// The full-screen and app-open flows: the view opens after the delay and its
// buttons decide the result. A view whose template is missing fails the show;
// so does the network's object going away (deactivated or destroyed, which
// stops this routine) or the view's before a button was pressed.
template <class Traits>
platform::Routine FullScreenFlow(platform::Ref<FakeAdsService> network, std::string placementName,
                                 std::shared_ptr<Token<Traits>> token) {
    using ShowResult = typename Traits::ShowResult;
    using View =
        std::conditional_t<std::is_same_v<Traits, AppOpenTraits>, FakeAdsAppOpenUI, FakeAdsFullScreenUI>;
    // Declared before the guard because the guard's handler captures it by reference. Locals are
    // destroyed in reverse order, so the handler can still read it when the routine is torn down.
    platform::Ref<View> shown;
    const std::string serviceId = ServiceIdOf(network);
    RxSystem::WaitTokenGuard guard(token, [&shown, serviceId, placementName](Token<Traits>& t) {
        AbandonedShow::LogEnded(serviceId, Traits::text, placementName);
        // A press after this must not finish the token again.
        if (View* view = shown.Lock()) {
            if constexpr (std::is_same_v<Traits, AppOpenTraits>) {
                view->success = nullptr;
                view->failed = nullptr;
            } else {
                view->fail = view->skip = view->finish = nullptr;
            }
        }
        t.SetResult(ShowResult::Failed);
    });
    FakeAdsService* owner = network.Lock();
    co_yield platform::WaitForRealSeconds{owner ? owner->delayShowAds : 0};
    // Locked again because the network may have gone away during the delay; the pointer taken
    // before the yield must not be used after it.
    owner = network.Lock();
    if constexpr (std::is_same_v<Traits, AppOpenTraits>) {
        FakeAdsAppOpenUI* view = owner ? owner->AppOpenUI() : nullptr;
        // Reached when the network is gone or the template is missing. The token is finished here,
        // so the guard has no abandoned show to answer for.
        if (!view) {
            token->SetResult(ShowResult::Failed);
            co_return;
        }
        view->gameObject()->SetActive(true);
        // Each callback holds its own reference to the token, which keeps it alive while the view
        // can still be pressed.
        view->success = [token] { token->SetResult(ShowResult::Success); };
        view->failed = [token] { token->SetResult(ShowResult::Failed); };
        shown = view;
        ReportDisplayed<Traits>(owner, placementName);
    } else {
        // Interstitial and rewarded shows share this one view, so the title and the three
        // callbacks are set anew on each show.
        FakeAdsFullScreenUI* view = owner ? owner->FullScreenUI() : nullptr;
        if (!view) {
            token->SetResult(ShowResult::Failed);
            co_return;
        }
        if (platform::TextLabel* title = view->textTitleAds.Lock())
            title->set_text(std::string("Đây là ") + Traits::text + " ads test");
        view->gameObject()->SetActive(true);
        view->fail = [token] { token->SetResult(ShowResult::Failed); };
        view->skip = [token] { token->SetResult(ShowResult::Skipped); };
        view->finish = [token] { token->SetResult(ShowResult::Finished); };
        // Stored before the report, so the guard can already find the view and clear its callbacks
        // if the routine ends from here on.
        shown = view;
        ReportDisplayed<Traits>(owner, placementName);
    }
    // A button closes the view as it finishes the token, within the same call.
    while (!token->IsFinished() && IsOpen(shown)) co_yield nullptr;
}

platform::Routine BannerFlow(platform::Ref<FakeAdsService> network, std::string placementName,
                             std::shared_ptr<Token<BannerTraits>> token) {
    const std::string serviceId = ServiceIdOf(network);
    RxSystem::WaitTokenGuard guard(token, [network, serviceId, placementName](Token<BannerTraits>& t) {
        AbandonedShow::LogEnded(serviceId, BannerTraits::text, placementName);
        // Without this, a show cut off during its delay would leave IsShowingOrWillShow answering
        // true.
        if (FakeAdsService* owner = network.Lock()) owner->bannerWillShow = false;
        t.SetResult(ShowBannerResult::Failed);
    });
    FakeAdsService* owner = network.Lock();
    co_yield platform::WaitForRealSeconds{owner ? owner->delayShowBanner : 0};
    owner = network.Lock();
    FakeAdsBannerUI* view = owner ? owner->BannerUI() : nullptr;
    // Cleared before the view is checked, so a missing template resets the flag as well as a
    // successful show.
    if (owner) owner->bannerWillShow = false;
    if (!view) {
        token->SetResult(ShowBannerResult::Failed);
        co_return;
    }
    view->gameObject()->SetActive(true);
    // A banner is answered as soon as its view is active; unlike the full-screen flow, this
    // routine does not wait for the view to close.
    token->SetResult(ShowBannerResult::Success);
}

platform::Routine NativeFlow(platform::Ref<FakeAdsService> network, std::string placementName,
                             std::shared_ptr<NativeLayout> layout,
                             std::shared_ptr<Token<NativeTraits>> token) {
    const std::string serviceId = ServiceIdOf(network);
    RxSystem::WaitTokenGuard guard(token, [serviceId, placementName](Token<NativeTraits>& t) {
        AbandonedShow::LogEnded(serviceId, NativeTraits::text, placementName);
        t.SetResult(ShowNativeResult::Failed);
    });
    FakeAdsService* owner = network.Lock();
    co_yield platform::WaitForRealSeconds{owner ? owner->delayShowNative : 0};
    // The network is not locked again after the delay, because from here on the flow uses just the
    // engine's resources and the layout, which it holds by shared_ptr.
    platform::Resources& resources = platform::Engine::Require().resources();
    layout->mainIcon.SetContent(resources.Load<platform::Texture>(FakeAdsService::nativeMainIconPath));
    layout->choicesIcon.SetContent(resources.Load<platform::Texture>(FakeAdsService::nativeChoicesIconPath));
    // 4.0 to 5.0 in tenths; a half goes to the even neighbour.
    layout->starRating.SetContent(std::nearbyint(platform::Random::Range(4.0f, 5.0f) * 10.0f) / 10.0f);
    layout->textHeadline.SetContent("Fake Headline");
    layout->textBody.SetContent("Fake Body");
    layout->textCallToAction.SetContent("Fake Call To Action");
    layout->textAdvertiser.SetContent("Fake Advertiser");
    layout->textStore.SetContent("Fake Store");
    layout->textPrice.SetContent("Fake Price");
    // One picture is supplied, for the first image slot; other slots are left as they were. The
    // check is needed because front() on an empty vector is undefined.
    if (!layout->listImage.empty())
        layout->listImage.front().SetContent(
            resources.Load<platform::Texture>(FakeAdsService::nativeImagePath));
    // Finished last, so code woken by the token finds the layout completely filled.
    token->SetResult(ShowNativeResult::Success);
}

// Starts the routine on the network's object; a show that cannot start fails.
template <class TokenPtr>
TokenPtr Start(FakeAdsService* owner, platform::Routine routine, TokenPtr token,
               decltype(token->Result()) failed) {
    // With no owner the routine is never started, so no guard exists and the token must be failed
    // here. If a started routine has already finished it, the check keeps that result.
    if (!owner || !owner->StartRoutine(std::move(routine)).IsValid()) {
        if (!token->IsFinished()) token->SetResult(failed);
    }
    return token;
}

}  // namespace

template <class Traits>
auto FakeFullScreenAdsService<Traits>::Show(const std::string& placementName, OptionalAdsParameters)
    -> ShowToken {
    using ShowResult = typename Traits::ShowResult;
    auto token = Token<Traits>::Create();
    FakeAdsService* owner = this->Owner();
    // The silent shortcut is not compiled for app-open, whose flow answers with Success or Failed
    // rather than Finished or Skipped.
    if constexpr (!std::is_same_v<Traits, AppOpenTraits>) {
        if (owner && owner->ShowMode() == FakeAdsShowMode::Silent) {
            // Silent mode answers before Show returns, with no view, delay or display report:
            // Finished for a format with a reward, Skipped for one without.
            token->SetResult(Traits::hasReward ? ShowResult::Finished : ShowResult::Skipped);
            return token;
        }
    }
    return Start(owner, FullScreenFlow<Traits>(owner, placementName, token), token, ShowResult::Failed);
}

// The placement name is ignored because one banner view serves all placements of this network.
bool FakeBannerAdsService::IsShowing(const std::string&) {
    FakeAdsService* owner = Owner();
    return owner && owner->IsBannerViewShowing();
}

bool FakeBannerAdsService::IsShowingOrWillShow(const std::string& placementName) {
    FakeAdsService* owner = Owner();
    // The flag covers the delay before the view opens: with delayShowBanner at 1, a Show at 0 s
    // makes this true at once, and from about 1 s the active view keeps it true.
    return IsShowing(placementName) || (owner && owner->bannerWillShow);
}

auto FakeBannerAdsService::Show(const std::string& placementName, Position, Size, OptionalAdsParameters)
    -> ShowToken {
    auto token = Token<BannerTraits>::Create();
    FakeAdsService* owner = Owner();
    // Set before the routine starts, because the routine is what clears it; the other order could
    // overwrite that reset.
    if (owner) owner->bannerWillShow = true;
    return Start(owner, BannerFlow(owner, placementName, token), token, ShowBannerResult::Failed);
}

void FakeBannerAdsService::Hide(const std::string&) {
    FakeAdsService* owner = Owner();
    // Uses the existing view so that hiding a banner never shown does not build one.
    if (FakeAdsBannerUI* view = owner ? owner->ExistingBannerUI() : nullptr)
        view->gameObject()->SetActive(false);
}

auto FakeMRecAdsService::Show(const std::string&, Position, Size, OptionalAdsParameters) -> ShowToken {
    // Draws nothing and needs no owner: each call gets a token already finished with Success.
    return Token<MRecTraits>::CreateHasResulted(ShowMRecResult::Success);
}

auto FakeNativeAdsService::Show(const std::string& placementName, std::shared_ptr<NativeLayout> layout,
                                OptionalAdsParameters) -> ShowToken {
    auto token = Token<NativeTraits>::Create();
    // Rejected here because NativeFlow dereferences the layout without a check.
    if (!layout) {
        token->SetResult(ShowNativeResult::Failed);
        return token;
    }
    FakeAdsService* owner = Owner();
    return Start(owner, NativeFlow(owner, placementName, std::move(layout), token), token,
                 ShowNativeResult::Failed);
}

// The member templates are defined in this file, so other files can link only against the types
// instantiated here. A new format needs its own line.
template class FakePlacements<FullScreenAdsService<InterstitialTraits>>;
template class FakePlacements<FullScreenAdsService<RewardedTraits>>;
template class FakePlacements<FullScreenAdsService<AppOpenTraits>>;
template class FakePlacements<BannerAdsService>;
template class FakePlacements<MRecAdsService>;
template class FakePlacements<NativeAdsService>;
// These instantiate Show for the three full-screen formats; banner, MRec and native have their own
// classes.
template class FakeFullScreenAdsService<InterstitialTraits>;
template class FakeFullScreenAdsService<RewardedTraits>;
template class FakeFullScreenAdsService<AppOpenTraits>;

}  // namespace Morvane::AdsSystem::FakeAds
