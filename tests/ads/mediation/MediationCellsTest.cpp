// The mediation cells through the format managers: full-screen loads and
// shows mapped from the SDK's events, other units' events ignored, two
// placements sharing a unit, handlers removed with the cell, banner and MRec
// views created at their positions and rebuilt after a failure, the position
// tables, and revenue records.

#include <gtest/gtest.h>

#include "ads/mediation/MediationPaidDataGenerator.h"
#include "reactive/SubscribeExtension.h"
#include "tests/ads/MediationFixture.h"

using namespace mediationtest;

namespace {

// Drives the interstitial, rewarded, app-open, banner and MRec cells against a simulated SDK and
// checks what comes out in tokens, cell states, the log and revenue records. Most tests script the
// SDK's answer first, then call Load or Show on a format manager, then run frames so that queued
// answers take effect. The shared setup starts the network and gathers paid events into one
// vector. The last fixture starts nothing in advance, because its test has to install an SDK of
// its own before the network exists and release it while cells still refer to it.
class MediationCellsTest : public MediationFixture {
public:
    void SetUp() override {
        MediationFixture::SetUp();
        service = StartMediationWithLoadsByHand();
        // A fatal failure here makes gtest skip the test body, so no test runs against a network
        // that did not start.
        ASSERT_TRUE(AdsManager::IsInitialized());
        paid = Morvane::RxSystem::Subscribe(AdsManager::Events().OnAdsPaid,
                                            [this](const OnAdsPaidData& d) { records.push_back(d); });
    }
    // Gives null both for an unknown placement and for a cell of another type, so one ASSERT_TRUE
    // on the result covers both.
    template <class Cell>
    static std::shared_ptr<Cell> CellOf(auto& service, const std::string& name) {
        auto it = service.dictAdsCell.find(name);
        return it == service.dictAdsCell.end() ? nullptr : std::dynamic_pointer_cast<Cell>(it->second);
    }
    MediationAdsService* service = nullptr;
    std::vector<OnAdsPaidData> records;
    // Declared after records, so it is destroyed before the vector its callback writes to.
    Morvane::RxSystem::DisposablePtr paid;
};

TEST_F(MediationCellsTest, AnEventOfAnotherUnitLeavesTheCellAloneAndPlacementsSharingAUnitBothReact) {
    auto& inter = *service->interstitial;
    // Units are shared on purpose: an event names only a unit, so one for u1 has to reach both a
    // and c, and one for u2 only b.
    inter.listPlacementAndroid = {AdsPlacement("a", "u1"), AdsPlacement("b", "u2"), AdsPlacement("c", "u1")};
    for (const char* name : {"a", "b", "c"}) inter.Load(name);
    auto a = CellOf<MediationInterstitialAdsCell>(inter, "a");
    auto b = CellOf<MediationInterstitialAdsCell>(inter, "b");
    auto c = CellOf<MediationInterstitialAdsCell>(inter, "c");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->adUnitId, "u1");
    EXPECT_EQ(a->CastedAdsService(), service);
    // Three calls for two units: each placement asks for its own load, even when another one
    // already loads the same unit.
    EXPECT_EQ(Sdk().recorder().Calls("LoadInterstitial").size(), 3u);

    // Invoked directly, with no frame before the checks, so the cells must change state inside the
    // event itself.
    Sdk().Events().interstitial.onAdLoadedEvent.Invoke("u2", AdInfo{"u2", "INTER", "Net", 0});
    EXPECT_EQ(a->AdsStatus(), InterstitialAdsCellStatus::Loading);
    EXPECT_EQ(b->AdsStatus(), InterstitialAdsCellStatus::WaitToShow);
    Sdk().Events().interstitial.onAdLoadFailedEvent.Invoke("u1", platform::sdk::ErrorInfo{204, "No Fill"});
    EXPECT_EQ(a->AdsStatus(), InterstitialAdsCellStatus::Failed);
    EXPECT_EQ(c->AdsStatus(), InterstitialAdsCellStatus::Failed);
    EXPECT_EQ(b->AdsStatus(), InterstitialAdsCellStatus::WaitToShow);
    engine->RunFrame();
    EXPECT_TRUE(log.Contains("mediation interstitial ads load failed: No Fill. Ads Placement: a"));
}

TEST_F(MediationCellsTest, ARewardedAdRunsFromLoadToFinishedAndItsHandlersGoWithTheCell) {
    Sdk().ScriptLoad("rewarded-unit", AdLoadScript::Loaded(Delivery::AfterFrames(2)));
    Sdk().ScriptShow("rewarded-unit",
                     AdShowScript::Of(AdShowOutcome::HiddenThenReward, Delivery::AfterFrames(3)));
    auto& events = Sdk().Events().rewarded;
    AdsManager::Rewarded().Load("default");
    // The handlers are in place as soon as Load returns, before the answer two frames later. The
    // reward handler is already among them, not added by Show.
    EXPECT_EQ(events.onAdLoadedEvent.Count(), 1u);
    EXPECT_EQ(events.onAdReceivedRewardEvent.Count(), 1u);
    engine->RunFrames(4);
    ASSERT_TRUE(AdsManager::Rewarded().IsReady("default"));
    auto token = AdsManager::Rewarded().Show("finish_level", "x2");
    // Only the unit id goes to the SDK; the two strings given to Show stay on this side.
    EXPECT_EQ(Sdk().recorder().Calls("ShowRewardedAd")[0].args,
              (std::vector<platform::sdk::Arg>{std::string("rewarded-unit")}));
    ASSERT_TRUE(RunUntil([&] { return token->IsFinished(); }, 5));
    EXPECT_EQ(token->Result(), ShowRewardedResult::Finished);  // the reward came within the close window
    // A handler left behind would react to later ads of the same unit, so each of these events
    // must be back to zero once the show has ended.
    for (auto* e : {&events.onAdLoadedEvent, &events.onAdDisplayedEvent, &events.onAdHiddenEvent})
        EXPECT_EQ(e->Count(), 0u);
    EXPECT_EQ(events.onAdReceivedRewardEvent.Count(), 0u);
    EXPECT_EQ(events.onAdDisplayFailedEvent.Count(), 0u);
    engine->RunFrame();
    ASSERT_EQ(records.size(), 1u);  // the displayed ad was paid
    EXPECT_EQ(records[0].adsServiceId, MediationPaidDataGenerator::adsServiceId);
    EXPECT_EQ(records[0].adsServiceName, MediationPaidDataGenerator::adsServiceName);
    EXPECT_EQ(records[0].adsNetworkName, "Simulated Network");
    EXPECT_EQ(records[0].adsUnit, "rewarded-unit");
    EXPECT_EQ(records[0].adsFormat, "REWARDED");
    EXPECT_DOUBLE_EQ(records[0].revenue, 0.001);
    EXPECT_EQ(records[0].currency, "USD");
}

TEST_F(MediationCellsTest, ADisplayFailureOfAnAppOpenAdIsReportedWithTheSdkCode) {
    // With no delivery given, the answer comes inside Load, which is why Show can follow without a
    // frame.
    Sdk().ScriptLoad("appopen-unit", AdLoadScript::Loaded());
    Sdk().ScriptShow("appopen-unit", AdShowScript::Failed(-23, "not ready"));
    AdsManager::AppOpen().Load("default");
    std::optional<int> validate;
    // Subscribed before Show, because the validation event is raised during that call and a later
    // subscriber would miss it.
    auto sub =
        Morvane::RxSystem::Subscribe(AdsManager::AppOpen().PhaseEvents.OnAfterValidate,
                                     [&](const auto& d) { validate = static_cast<int>(d.validateResult); });
    auto token = AdsManager::AppOpen().Show();
    // Validation itself passed, since the ad was loaded; this value tells a failure in the SDK's
    // show from a placement that was not ready.
    EXPECT_EQ(validate, static_cast<int>(ValidateAppOpenResult::SuccessButFailedOnShow));
    EXPECT_EQ(token->Result(), ShowAppOpenResult::Failed);
    engine->RunFrame();
    EXPECT_TRUE(log.Contains("mediation appOpen ads show failed: not ready. Ads Placement: default"));
}

TEST_F(MediationCellsTest, TheBannerIsCreatedAtItsPositionShownHiddenAndRebuiltAfterAFailure) {
    Sdk().ScriptLoad("banner-unit", AdLoadScript::Failed(2, "no fill"));
    auto first = AdsManager::Banner().Show("", BannerPosition::TopLeft, BannerSize::Banner());
    engine->RunFrames(2);
    EXPECT_EQ(first->Result(), ShowBannerResult::Failed);
    // Replaces the failing script before the second request, so the rebuilt view gets a different
    // answer.
    Sdk().ScriptLoad("banner-unit", AdLoadScript::Loaded(Delivery::AfterFrames(1)));
    // A different corner from the first request: if the failed view were reused, the SDK would see
    // no second create call with TopRight.
    auto second = AdsManager::Banner().Show("", BannerPosition::TopRight, BannerSize::Banner());
    ASSERT_TRUE(RunUntil([&] { return second->IsFinished(); }, 2));
    EXPECT_EQ(second->Result(), ShowBannerResult::Success);
    const auto creates = Sdk().recorder().Calls("CreateBanner");
    ASSERT_EQ(creates.size(), 2u);
    EXPECT_EQ(creates[0].args,
              (std::vector<platform::sdk::Arg>{std::string("banner-unit"), std::string("TopLeft")}));
    EXPECT_EQ(creates[1].args,
              (std::vector<platform::sdk::Arg>{std::string("banner-unit"), std::string("TopRight")}));
    auto view = Sdk().BannerView("banner-unit");
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->visible);
    EXPECT_EQ(view->creations, 2);
    AdsManager::Banner().HideAll();
    // Checked without a frame: hiding takes effect within the call, and the view still exists
    // afterwards, only invisible.
    EXPECT_FALSE(Sdk().BannerView("banner-unit")->visible);
    EXPECT_EQ(Sdk().recorder().Count("HideBanner"), 1u);
    engine->RunFrame();
    EXPECT_EQ(records.size(), 1u);  // the opened view was paid
}

TEST_F(MediationCellsTest, PositionsMapToTheSdkTablesAndAnUnknownOneLogsAndGivesBottomCentre) {
    using P = AdViewPosition;
    const std::vector<std::pair<BannerPosition, P>> banners{
        {BannerPosition::Top, P::TopCenter},         {BannerPosition::Bottom, P::BottomCenter},
        {BannerPosition::TopLeft, P::TopLeft},       {BannerPosition::TopRight, P::TopRight},
        {BannerPosition::BottomLeft, P::BottomLeft}, {BannerPosition::BottomRight, P::BottomRight}};
    for (auto [in, out] : banners) EXPECT_EQ(MediationBannerAdsCell::ConvertPosition(in), out);
    // The nine MRec positions have the same numbers as the SDK's, so a cast of the index gives the
    // expected value, for example 5 to 5.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(MediationMRecAdsCell::ConvertPosition(static_cast<MRecPosition>(i)), static_cast<P>(i));
    // Pins one pair by name, because the loop above compares numbers only and would miss names
    // that stand in a different order in the two enums.
    EXPECT_EQ(MediationMRecAdsCell::ConvertPosition(MRecPosition::CenterRight), P::CenterRight);
    // 9 lies outside the banner positions, as 12 does outside the MRec ones; both fall back to the
    // bottom centre and leave an error that names the number.
    EXPECT_EQ(MediationBannerAdsCell::ConvertPosition(static_cast<BannerPosition>(9)), P::BottomCenter);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Not code for banner position: 9"));
    EXPECT_EQ(MediationMRecAdsCell::ConvertPosition(static_cast<MRecPosition>(12)), P::BottomCenter);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Not code for mRec position: 12"));
}

TEST_F(MediationCellsTest, EveryRevenueEventOfTheSevenFormatsBecomesOneRecord) {
    for (const char* format :
         {"BANNER", "INTER", "REWARDED", "APPOPEN", "MREC", "CROSS_PROMO", "REWARDED_INTER"})
        Sdk().SimulateRevenuePaid(format, std::string(format) + "-unit", 0.5);
    // One frame is enough to forward all seven events, and they keep their order: index 5 is the
    // sixth format sent, CROSS_PROMO.
    engine->RunFrame();
    ASSERT_EQ(records.size(), 7u);
    EXPECT_EQ(records[5].adsFormat, "CROSS_PROMO");
    EXPECT_EQ(records[6].adsUnit, "REWARDED_INTER-unit");
}

// Another SDK installed while cells and the revenue handlers live on the first
// one, which is then released: nothing they hold dangles (the address
// sanitizer run checks it). A late answer of the first SDK still reaches its
// cell; a call into it fails the cell with a log, and the next load builds a
// cell on the SDK installed now.
class MediationSdkReplacedTest : public MediationFixture {};

TEST_F(MediationSdkReplacedTest, CellsAndHandlersOfAReleasedSdkFailCleanlyAndTheNextLoadUsesTheNewOne) {
    auto first = std::make_shared<SimulatedMediationSdk>();
    first->SetConsentDialogState(ConsentDialogState::DoesNotApply);
    first->SetDefaultLoad(AdLoadScript::Loaded());
    // Must come before the network is added, so that its handlers and cells are bound to this SDK.
    platform::sdk::MediationSdk::Install(first);
    MediationAdsService* service = AddMediation();
    AddFacade({service});
    ASSERT_TRUE(RunUntil([] { return AdsManager::IsInitialized(); }));
    AdsManager::Interstitial().Load("default");
    ASSERT_TRUE(AdsManager::Interstitial().IsReady("default"));
    // The three-frame delay keeps this answer queued while the SDK is released below.
    first->ScriptLoad("rewarded-unit", AdLoadScript::Loaded(Delivery::AfterFrames(3)));
    AdsManager::Rewarded().Load("default");
    auto banner = AdsManager::Banner().Show();
    ASSERT_TRUE(RunUntil([&] { return banner->IsFinished(); }, 2));
    ASSERT_EQ(banner->Result(), ShowBannerResult::Success);

    platform::sdk::MediationSdk::Install(nullptr);
    // Watches the SDK without owning it. Its expiry proves that no cell, handler or queued answer
    // keeps the released SDK alive.
    const std::weak_ptr<SimulatedMediationSdk> released = first;
    first.reset();
    ASSERT_TRUE(released.expired());

    engine->RunFrames(5);  // the released SDK's answer, queued before, still reaches its cell
    EXPECT_TRUE(AdsManager::Rewarded().IsReady("default"));
    // The interstitial was ready before the release, so the request gets as far as the call into
    // the SDK and fails there, with its token finished at once.
    auto inter = AdsManager::Interstitial().Show();
    ASSERT_TRUE(inter->HasResulted());
    EXPECT_EQ(inter->Result(), ShowInterstitialResult::Failed);
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Exception, "The mediation SDK of this ad was replaced and is gone"));
    // The banner's view belonged to the released SDK; hiding must still return and leave the
    // placement not showing.
    AdsManager::Banner().HideAll();
    EXPECT_EQ(AdsManager::Banner().IsShowing("default"), false);
    service->UnRegisterSdkPaidEvent();  // the handlers went with the released SDK's events

    Sdk().SetDefaultLoad(AdLoadScript::Loaded());
    AdsManager::Interstitial().Load("default");
    // The count belongs to the SDK in use now; the first load went to the released one, so exactly
    // one call shows that a new cell was built here.
    EXPECT_EQ(Sdk().recorder().Count("LoadInterstitial"), 1u);
    EXPECT_TRUE(AdsManager::Interstitial().IsReady("default"));
    engine->Destroy(service->gameObject());
    engine->RunFrame();
}

}  // namespace
