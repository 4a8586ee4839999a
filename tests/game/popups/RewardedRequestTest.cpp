// The popups' rewarded ads through the bounded ad wait: for each popup's ad
// button, a show the network takes but never puts on screen nor answers ends
// as refused after the bound, with the popup's refused path and the wait's
// log line.

#include <gtest/gtest.h>

#include "game/campaign/KeyCollectedDI.h"
#include "game/data/LuckySpinDI.h"
#include "game/level/AdShowWait.h"
#include "game/popups/CharacterGiftUIManager.h"
#include "game/popups/CoinGiftUIManager.h"
#include "game/popups/LuckyBoxUIManager.h"
#include "game/popups/LuckySpinUI.h"
#include "tests/game/popups/PopupsFixture.h"

namespace {

using LevelSystem::AdShowWait;
using Morvane::AdsSystem::AdsManager;
using Morvane::AdsSystem::FakeAds::FakeAdsShowMode;
using Morvane::ViewAnimSystem::ViewStatus;

using RewardedRequestTest = popupstest::PopupsTest;

TEST_F(RewardedRequestTest, AnAdThatNeverAnswersEndsAsRefusedOnceNoAdIsOnScreen) {
    StartScene();
    StartAds();
    RunSeconds(2);  // the placement is loaded
    // The network takes the show and never answers.
    network->SetShowMode(FakeAdsShowMode::Normal);
    network->delayShowAds = 1e6f;
    struct Case {
        const char* name;
        std::function<void()> click;
        std::function<void()> expectRefused;
    };
    const std::vector<Case> cases{
        {"lucky_spin / spin",
         [&] {
             ui().OpenSpinUI();
             engine->RunFrames(20);
             ASSERT_TRUE(Find<UI::LuckySpinUI>()->buttonSpinAds.Lock()->Click());
             EXPECT_FALSE(Find<UI::LuckySpinUI>()->buttonSpinAds.Lock()->interactable());
         },
         [&] {
             EXPECT_TRUE(Find<UI::LuckySpinUI>()->buttonSpinAds.Lock()->interactable()) << "another try";
             EXPECT_FALSE(Shown(Find<UI::LuckySpinUI>()->overlayBlockTouch)) << "no spin";
         }},
        {"keys_unbox / get_more_keys",
         [&] {
             ui().OnKeyFull();
             engine->RunFrames(20);
             ASSERT_TRUE(Find<UI::LuckyBoxUIManager>()->buttonMoreKey.Lock()->Click()) << "no key left";
         },
         [&] { EXPECT_EQ(DataSystem::KeyCollectedDI::GetKeyNumber(), 0) << "no keys"; }},
        {"in_game / gift_coin",
         [&] {
             ui().OpenCoinGiftUI();
             engine->RunFrames(20);
             ASSERT_TRUE(Find<UI::CoinGiftUIManager>()->buttonWatchAds.Lock()->Click());
         },
         [&] {
             EXPECT_EQ(Coins(), 0) << "no coins";
             EXPECT_EQ(Status(ui().coinGiftUI), ViewStatus::Opened);
         }},
        {"in_game / gift_special_character",
         [&] {
             ui().OpenCharacterGiftUI();
             engine->RunFrames(20);
             ASSERT_TRUE(Find<UI::CharacterGiftUIManager>()->buttonWatchAds.Lock()->Click());
         },
         [&] { EXPECT_EQ(Status(ui().characterGiftUI), ViewStatus::Opened); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        c.click();
        // The facade counts the request as a running show, but no ad reached
        // the screen: the bound runs from the request on.
        ASSERT_TRUE(AdsManager::IsShowingAnyFullScreenAds());
        RunSeconds(AdShowWait::maxSecondsWithoutAdShowing - 0.5f, 0.25f);
        EXPECT_TRUE(log.Texts(platform::LogLevel::Warning).empty());
        RunSeconds(1, 0.25f);
        EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                                 std::string("The ad show for the rewarded ad ") + c.name +
                                     " has not answered after 10 s: it counts as refused"));
        c.expectRefused();
        // The request the network never answered is given up, so the next case can show.
        AdsManager::Rewarded().IsShowing = false;
    }
}

}  // namespace
