// The advertising subsystem together: the facade over the simulated network
// and the mediation network in both orders; a boot-like start whose consent
// popup is answered by a click; the banner at start hidden by the remove-ads
// flag; a rewarded ad from request to reward with the overlay over it, then a
// failed request that toasts; native requests refused by the mediation network.

#include <gtest/gtest.h>

#include "ads/autoshow/AutoShowBanner.h"
#include "ads/autoshow/ShowingAdsOverlay.h"
#include "ads/autoshow/ToastWhenShowRewardAdsFailed.h"
#include "ads/consent/GdrpDI.h"
#include "ads/consent/PopupGDRPManager.h"
#include "ads/fake/FakeAdsService.h"
#include "ads/formats/native/NativeAdsService.h"
#include "framework/toast/ToastMultiple.h"
#include "platform/core/SceneObject.h"
#include "reactive/SubscribeExtension.h"
#include "tests/ads/MediationFixture.h"

using namespace mediationtest;
using Morvane::AdsSystem::FakeAds::FakeAdsActiveMode;
using Morvane::AdsSystem::FakeAds::FakeAdsService;

namespace {

class MediationEndToEndTest : public MediationFixture {
public:
    FakeAdsService* AddFake() {
        auto* fake = engine->CreateObject("Fake Ads")->AddComponent<FakeAdsService>();
        fake->serviceId = FakeAdsService::id;
        fake->activeMode = FakeAdsActiveMode::On;
        return fake;
    }
    // Which network the next rewarded request is handed to.
    std::string RewardedServedBy() {
        std::string servedBy;
        auto sub = Morvane::RxSystem::Subscribe(
            AdsManager::Rewarded().PhaseEvents.OnAfterValidate,
            [&](const auto& d) { servedBy = d.adsServiceIdWillShow.value_or("-"); });
        AdsManager::Rewarded().Show("shop", "coin");
        return servedBy;
    }
};

class NetworkOrderTest : public MediationEndToEndTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NetworkOrderTest, TheFacadeStartsBothNetworksAndServesTheFirstReadyOne) {
    const bool mediationFirst = GetParam();
    Sdk().SetConsentDialogState(ConsentDialogState::DoesNotApply);
    MediationAdsService* mediation = AddMediation();
    FakeAdsService* fake = AddFake();
    if (mediationFirst)
        AddFacade({mediation, fake});
    else
        AddFacade({fake, mediation});
    ASSERT_TRUE(RunUntil([] { return AdsManager::IsInitialized(); }));
    EXPECT_EQ(AdsManager::ListAdsService().size(), 2u);
    engine->AdvanceSeconds(1.2f);  // the first load sweep: the mediation cell loads inline
    ASSERT_TRUE(mediation->rewarded->IsReady("default"));
    EXPECT_EQ(RewardedServedBy(), mediationFirst ? "mediation" : "fake");
    EXPECT_EQ(Sdk().recorder().Count("InitializeSdk"), 1u);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, NetworkOrderTest, ::testing::Values(true, false), [](const auto& info) {
    return info.param ? "MediationFirst" : "SimulatedNetworkFirst";
});

TEST_F(MediationEndToEndTest, ABootLikeStartWaitsForTheConsentClickThenTheFacadeAndTheBannerFollow) {
    Sdk().SetConsentDialogState(ConsentDialogState::Applies);
    MediationAdsService* mediation = AddMediation();
    // The boot's call comes first: the facade's object is activated after it.
    bool trackingSwitched = false;
    auto bootToken =
        mediation->InitializeFromExternal([&](const SdkConfiguration&) { trackingSwitched = true; });
    platform::SceneObject* adsObject = engine->CreateObject("Ads Manager");
    adsObject->SetActive(false);
    facade = adsObject->AddComponent<AdsManager>();
    facade->listAdsService.emplace_back(mediation);
    adsObject->SetActive(true);

    engine->AdvanceSeconds(5);
    EXPECT_FALSE(bootToken->IsFinished());  // no time limit on the answer
    EXPECT_FALSE(AdsManager::IsInitialized());
    auto* popup = ConsentView()->gameObject()->GetComponent<PopupGDRPManager>();
    ASSERT_TRUE(popup->buttonAccept.Lock()->Click());
    ASSERT_TRUE(RunUntil([] { return AdsManager::IsInitialized(); }, 2));
    EXPECT_TRUE(bootToken->HasResulted());
    EXPECT_TRUE(trackingSwitched);
    EXPECT_EQ(Sdk().hasUserConsent(), true);
    EXPECT_EQ(GdrpDI::GetGdrpStatus(), GdrpStatus::Authorized);

    // The objects the boot activates after the mediation step: the banner at start.
    engine->CreateObject("Auto Banner")->AddComponent<AutoShowBanner>();
    engine->RunFrames(2);
    ASSERT_TRUE(Sdk().BannerView("banner-unit"));
    EXPECT_TRUE(Sdk().BannerView("banner-unit")->visible);
    AdsDI::SetRemovedAdsForeverStatus(true);
    EXPECT_FALSE(Sdk().BannerView("banner-unit")->visible);
}

TEST_F(MediationEndToEndTest, ARewardedAdRunsUnderTheOverlayAndAFailedOneToasts) {
    Sdk().SetConsentDialogState(ConsentDialogState::DoesNotApply);
    Sdk().ScriptShow("rewarded-unit",
                     AdShowScript::Of(AdShowOutcome::RewardThenHidden, Delivery::AfterFrames(30)));
    MediationAdsService* mediation = AddMediation();
    AddFacade({mediation});
    auto* overlay = facade->gameObject()->AddComponent<ShowingAdsOverlay>();
    facade->gameObject()->AddComponent<ToastWhenShowRewardAdsFailed>();
    ASSERT_TRUE(RunUntil([] { return AdsManager::IsInitialized(); }));
    engine->AdvanceSeconds(1.2f);
    std::vector<OnAdsPaidData> paid;
    auto sub = Morvane::RxSystem::Subscribe(AdsManager::Events().OnAdsPaid,
                                            [&](const OnAdsPaidData& d) { paid.push_back(d); });

    auto token = AdsManager::Rewarded().Show("finish_level", "x2_coin");
    engine->RunFrames(10);
    ASSERT_TRUE(overlay->showingAdsOverlayUI.Lock());
    EXPECT_TRUE(overlay->showingAdsOverlayUI.Lock()->gameObject()->activeFlag());
    ASSERT_TRUE(RunUntil([&] { return token->IsFinished(); }, 3));
    EXPECT_EQ(token->Result(), ShowRewardedResult::Finished);
    EXPECT_FALSE(overlay->showingAdsOverlayUI.Lock()->gameObject()->activeFlag());
    engine->RunFrame();
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].adsUnit, "rewarded-unit");

    // The placement reloads only 10 frames and 3 s after the show: a request now finds nothing.
    auto again = AdsManager::Rewarded().Show("finish_level", "x2_coin");
    EXPECT_EQ(again->Result(), ShowRewardedResult::NoAdsServiceReady);
    engine->RunFrame();
    ASSERT_EQ(Morvane::ToastSystem::ToastMultiple::Instance()->m_listViewMessageShowing.size(), 1u);
}

TEST_F(MediationEndToEndTest, NativeRequestsThroughTheMediationNetworkAreRefused) {
    Sdk().SetConsentDialogState(ConsentDialogState::DoesNotApply);
    MediationAdsService* mediation = AddMediation();
    AddFacade({mediation});
    ASSERT_TRUE(RunUntil([] { return AdsManager::IsInitialized(); }));
    EXPECT_NE(dynamic_cast<NativeAdsService_NotSupport*>(mediation->Native()), nullptr);
    EXPECT_FALSE(AdsManager::Native().IsReady("default"));
}

}  // namespace
