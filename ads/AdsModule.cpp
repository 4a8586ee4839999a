/*
 * Hands the ads layer's component types to a registry, each under its class name without the
 * namespace, so FakeAds::FakeAdsService goes in as "FakeAdsService". It is one straight pass
 * behind a once-only guard. Calls that add button methods or a base link to a type come after that
 * type's own Register call, an order to keep when adding lines. No state is held here: the guard
 * mark and the entries both live in the registry passed in.
 */
#include "ads/AdsModule.h"

#include "ads/autoshow/AutoShowAppOpenAds.h"
#include "ads/autoshow/AutoShowBanner.h"
#include "ads/autoshow/AutoShowMRecAds.h"
#include "ads/autoshow/ShowingAdsOverlay.h"
#include "ads/autoshow/ToastWhenShowRewardAdsFailed.h"
#include "ads/consent/PopupGDRPManager.h"
#include "ads/core/AdsManager.h"
#include "ads/fake/FakeAdsService.h"
#include "ads/formats/native/NativePanel.h"
#include "ads/mediation/MediationAdsService.h"
#include "ads/sample/TestAdsSystem.h"
#include "platform/core/ComponentRegistry.h"

namespace Morvane::AdsSystem {

void RegisterAdsTypes(platform::ComponentRegistry& registry) {
    // The mark is taken before the first Register call, so a second call with the same registry
    // returns here and adds nothing twice.
    if (!registry.MarkModuleRegistered("ads")) return;
    registry.Register<AdsManager>("AdsManager");
    registry.Register<AdsService>("AdsService");
    registry.Register<AdsCondition>("AdsCondition");
    registry.Register<AdsSelector>("AdsSelector");
    registry.Register<NativePanel>("NativePanel");
    registry.Register<FakeAds::FakeAdsService>("FakeAdsService");
    registry.Register<FakeAds::FakeAdsFullScreenUI>("FakeAdsFullScreenUI");
    registry.Register<FakeAds::FakeAdsBannerUI>("FakeAdsBannerUI");
    registry.Register<FakeAds::FakeAdsAppOpenUI>("FakeAdsAppOpenUI");
    registry.Register<Demo::TestAdsSystem>("TestAdsSystem");
    // The registered name is a string of its own: renaming the C++ method leaves it as it was, and
    // data that refers to the string keeps matching.
    registry.Method<Demo::TestAdsSystem>("ShowInter", &Demo::TestAdsSystem::ShowInter);
    registry.Method<Demo::TestAdsSystem>("ShowRewarded", &Demo::TestAdsSystem::ShowRewarded);
    registry.Method<Demo::TestAdsSystem>("ShowAppOpen", &Demo::TestAdsSystem::ShowAppOpen);
    registry.Method<Demo::TestAdsSystem>("ShowBanner", &Demo::TestAdsSystem::ShowBanner);
    registry.Method<Demo::TestAdsSystem>("HideAllBanner", &Demo::TestAdsSystem::HideAllBanner);
    registry.Register<Demo::TestBase>("TestBase");
    registry.Register<Demo::TestInherit>("TestInherit");
    // A Register call names only the class itself, so inheritance has to be stated separately,
    // once both ends are registered.
    registry.SetBase<Demo::TestInherit, Demo::TestBase>();
    registry.Register<MediationAdsService>("MediationAdsService");
    registry.SetBase<MediationAdsService, AdsService>();
    registry.Register<PopupGDRPManager>("PopupGDRPManager");
    registry.Register<AutoShowAppOpenAds>("AutoShowAppOpenAds");
    registry.Register<AutoShowBanner>("AutoShowBanner");
    registry.Register<AutoShowMRecAds>("AutoShowMRecAds");
    registry.Register<ShowingAdsOverlay>("ShowingAdsOverlay");
    registry.Register<ShowingAdsOverlayUI>("ShowingAdsOverlayUI");
    registry.Register<ToastWhenShowRewardAdsFailed>("ToastWhenShowRewardAdsFailed");
}

}  // namespace Morvane::AdsSystem
