// Native ads: a ready placement is filled and shown once, then reloaded;
// refusals with the shifted numbers; a failing show; layout elements and
// their setters.

#include <gtest/gtest.h>

#include "reactive/SubscribeExtension.h"
#include "tests/ads/AdsTestDoubles.h"

using namespace adstest;

namespace {

// Drives native ads over one network and checks the token, the phase events, the log and the cell
// after each request. Setup initializes the facade, gives the placement its key and records
// validate and show numbers in a journal. Tests then make a cell ready by hand and call Show,
// which settles within the call, so results are read without running a frame. Only the reload
// after a failed show needs the clock to move.
class NativeAdsTest : public AdsFixture {
public:
    void SetUp() override {
        AdsFixture::SetUp();
        a = AddNetwork("A");
        AddFacade({a}, 1000);
        RunUntilInitialized();
        engine->AdvanceSeconds(1.1f);  // the first sweep, before the placement has a key
        a->WithKeyedPlacements();
        // The handlers write to the journal through this, so the numbers appear in the order the
        // events were raised.
        subs.push_back(Morvane::RxSystem::Subscribe(
            AdsManager::Native().PhaseEvents.OnAfterValidate, [this](const OnAfterValidateNativeData& d) {
                journal.push_back("validate " + std::to_string(static_cast<int>(d.validateResult)));
            }));
        subs.push_back(Morvane::RxSystem::Subscribe(
            AdsManager::Native().PhaseEvents.OnAfterShow, [this](const OnAfterShowNativeData& d) {
                journal.push_back("show " + std::to_string(static_cast<int>(d.showResult)));
            }));
    }
    // Load leaves the cell in Loading, and the manual SetAdsLoaded then makes it ready; that
    // report is refused from another status.
    std::shared_ptr<TestNativeCell> Ready() {
        a->NativeService().Load("default");
        auto cell = a->NativeService().Cell("default");
        cell->SetAdsLoaded();
        return cell;
    }
    TestNetwork* a = nullptr;
    std::vector<std::string> journal;
    // Declared after the journal, so the subscription handles are released before the journal
    // their handlers write to.
    std::vector<Morvane::RxSystem::DisposablePtr> subs;
};

TEST_F(NativeAdsTest, AReadyPlacementIsFilledAndShownOnceThenReloaded) {
    auto cell = Ready();
    auto layout = std::make_shared<NativeLayout>();
    std::string headline;
    // The action must be registered before Show, because the cell fills the layout during that
    // call.
    layout->textHeadline.RegisterSetContentAction([&](const std::string& t) { headline = t; });
    auto token = AdsManager::Native().Show(layout);
    // The cell's show is immediate: the token finishes at the routine's first poll.
    EXPECT_EQ(token->Result(), ShowNativeResult::Success);
    EXPECT_EQ(headline, "Play now");
    // No action is registered for this element; its content is stored all the same.
    EXPECT_EQ(layout->starRating.content(), 4.0f);
    // 2 means accepted and 3 means success.
    EXPECT_EQ(journal, (std::vector<std::string>{"validate 2", "show 3"}));
    EXPECT_EQ(cell->destroys, 1);

    // Shown once: the next request is refused and starts a new load.
    auto again = AdsManager::Native().Show(layout);
    EXPECT_EQ(again->Result(), ShowNativeResult::NoAdsServiceReady);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "No ads ready"));
    ASSERT_NE(a->NativeService().Cell("default"), nullptr);
    // Nobody reports this new cell as loaded, so it stays in Loading.
    EXPECT_EQ(a->NativeService().Cell("default")->AdsStatus(), NativeAdsCellStatus::Loading);
}

// Native has no refusal for another ad showing, so its numbers are one lower than the full-screen
// ones: a refused condition is 0 instead of 1, nothing ready is 1 instead of 2.
TEST_F(NativeAdsTest, RefusalsUseTheShiftedNumbersAndConditionsStartNoLoad) {
    auto* no = engine->CreateObject("no")->AddComponent<TestCondition>();
    no->allow = false;
    AdsManager::Native().listCondition.emplace_back(no);
    auto layout = std::make_shared<NativeLayout>();
    EXPECT_EQ(AdsManager::Native().Show(layout)->Result(), ShowNativeResult::NotEnoughCondition);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Not enough condition to show native"));
    // Conditions are checked before a placement is selected, so the refusal leaves the network
    // without a cell.
    EXPECT_TRUE(a->NativeService().dictAdsCell.empty());
    AdsManager::Native().listCondition.clear();
    EXPECT_EQ(AdsManager::Native().Show("nowhere", layout)->Result(), ShowNativeResult::NoAdsServiceReady);
    // No network lists this name, so the request is refused without starting a load, unlike an
    // unnamed one with nothing ready.
    EXPECT_TRUE(a->NativeService().dictAdsCell.empty());
    EXPECT_EQ(journal, (std::vector<std::string>{"validate 0", "show 0", "validate 1", "show 1"}));
    // A full-screen ad showing does not stop a native request.
    a->Service<RewardedTraits>().Load("default");
    a->Service<RewardedTraits>().Cell("default")->SetAdsLoaded();
    // No close is reported, so the rewarded ad is still showing when the native request comes.
    AdsManager::Rewarded().Show();
    Ready();
    EXPECT_EQ(AdsManager::Native().Show(layout)->Result(), ShowNativeResult::Success);
}

TEST_F(NativeAdsTest, AFailingShowAndTheReloadAfterIt) {
    auto cell = Ready();
    cell->throwOnShow = true;
    auto token = AdsManager::Native().Show(std::make_shared<NativeLayout>(), "home", "");
    // The exception from the cell's show is caught and logged, and reaches the caller only as a
    // Failed result.
    EXPECT_EQ(token->Result(), ShowNativeResult::Failed);
    EXPECT_EQ(journal, (std::vector<std::string>{"validate 3", "show 2"}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Exception, "native show exploded"));
    EXPECT_EQ(a->NativeService().Cell("default"), nullptr);
    // The reload waits 10 frames and then 3 s: at 2.9 s there is still no cell, and at 3.1 s there
    // is one.
    engine->RunFrames(10);
    engine->AdvanceSeconds(2.9f);
    EXPECT_EQ(a->NativeService().Cell("default"), nullptr);
    engine->AdvanceSeconds(0.2f);
    ASSERT_NE(a->NativeService().Cell("default"), nullptr);
    EXPECT_EQ(a->NativeService().Cell("default")->loads, 1);
}

TEST_F(NativeAdsTest, CellWrongStatusAndElementSetters) {
    auto cell = Ready();
    // The cell is already loaded, so this second report only logs an error.
    cell->SetAdsLoaded();
    EXPECT_TRUE(log.Contains(
        platform::LogLevel::Error,
        "A native ads cannot SetAdsLoaded because AdsStatus is not Loading. Ads Placement: default"));
    NativeLayout layout;
    layout.textBody.RegisterSetContentAction(
        [](const std::string&) { throw std::runtime_error("label gone"); });
    layout.textBody.SetContent("body");
    // The content is kept although the registered action threw; the exception is logged and does
    // not leave SetContent.
    EXPECT_EQ(layout.textBody.content(), "body");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Exception, "label gone"));
    EXPECT_FALSE(a->NativeService().AddPlacement("default", "x"));
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Error, "Cannot add native placement because exist: default"));
}

}  // namespace
