// The lucky wheel as the game scene holds it: the slots filled from the spin
// table at the current prices, the wheel's angle for each prize, the free spin
// every ten minutes on the settable clock (also across a restart), the spin
// for a rewarded ad, the prize granted, and the two refusals: no spin while a
// level is played, no wheel with fewer slots than prizes.

#include <gtest/gtest.h>

#include <cmath>

#include "game/data/LuckySpinDI.h"
#include "game/data/LuckySpinTable.h"
#include "game/level/LevelController.h"
#include "game/popups/LuckySpinUI.h"
#include "platform/core/Random.h"
#include "tests/game/popups/PopupsFixture.h"

namespace {

using CharacterSystem::CharacterType;
using DataSystem::ItemNameType;
using DataSystem::LuckySpinDI;
using platform::DateTime;
using platform::TimeSpan;
using UI::LuckySpinUI;

// Drives the lucky wheel, mostly through its buttons, and checks what is shown and what is stored.
// Two tests check the static angle and price sums without a scene; the others load the popups'
// scene, open the wheel and run frames. A spin's result is read back from the wheel's resting
// angle: it picks a slot, and that slot's amount must turn up in the coins or in the stored
// character counts. The date clock and the engine's frames move separately, so a test of the
// countdown has to advance both.
class LuckySpinUITest : public popupstest::PopupsTest {
protected:
    // Finds the wheel after twenty frames of opening. A missing wheel is reported here but still
    // returned as null, because a function with a result cannot use ASSERT.
    LuckySpinUI* OpenWheel() {
        ui().OpenSpinUI();
        engine->RunFrames(20);
        LuckySpinUI* wheel = Find<LuckySpinUI>();
        EXPECT_NE(wheel, nullptr);
        return wheel;
    }
    // Brings the angle into 0 up to 360. fmod keeps the sign of its first argument, so a wheel at
    // -30 gives -30 and needs the extra turn to become 330.
    static float WheelZ(LuckySpinUI* wheel) {
        float z = std::fmod(wheel->spinWheel.Lock()->localEulerAngles().z, 360.0f);
        return z < 0 ? z + 360.0f : z;
    }
    // The slot the wheel stopped at, from its angle; -1 when between slots.
    static int StoppedSlot(LuckySpinUI* wheel) {
        const int n = static_cast<int>(wheel->listSlot.size());
        for (int k = 0; k < n; ++k) {
            // The target includes the full turns, so they are taken off before comparing: with
            // offset 22.5, eight slots and k = 3, 2317.5 becomes 157.5. Neighbouring slots are
            // then 45 degrees apart, far more than the 0.05 allowed for float error.
            const float z = std::fmod(LuckySpinUI::TargetAngle(wheel->angleOffset, n, k), 360.0f);
            if (std::abs(WheelZ(wheel) - z) < 0.05f) return k;
        }
        return -1;
    }
    // Adds both character types, so a check on a character prize holds whichever type receives it.
    static int Surplus() {
        return DataSystem::LevelDI::GetCurrentAccumulateCharacter(CharacterType::Melee) +
               DataSystem::LevelDI::GetCurrentAccumulateCharacter(CharacterType::Range);
    }
};

TEST(LuckySpinAngleTest, TheWheelStopsSixTurnsPastTheSlotsAngle) {
    struct Case {
        float offset;
        int n;
        int k;
        float angle;
    };
    // Six turns are 2160 degrees, to which come the offset and k slots of 360 / n each: 2160 +
    // 22.5 + 3 * 45 = 2317.5. A negative offset is simply added: 2160 - 10 + 2 * 90 = 2330.
    const Case cases[] = {{22.5f, 8, 3, 2317.5f}, {22.5f, 8, 0, 2182.5f}, {22.5f, 8, 7, 2497.5f},
                          {0, 6, 5, 2460},        {-10, 4, 2, 2330},      {0, 1, 0, 2160}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(LuckySpinUI::TargetAngle(c.offset, c.n, c.k), c.angle) << c.n << " " << c.k;
}

TEST(LuckySpinAngleTest, ACoinSlotHoldsItsMultipleOfTheMeanPrice) {
    struct Case {
        float multiplier, melee, range, coins;
    };
    // The amount is the multiplier times the mean of the two prices: 5 * (710 + 405) / 2 = 2787.5.
    // Halves are kept, and a multiplier of 0 gives 0.
    const Case cases[] = {{2, 405, 100, 505},
                          {1, 405, 100, 252.5f},
                          {1, 100, 100, 100},
                          {5, 710, 405, 2787.5f},
                          {0, 405, 405, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(LuckySpinUI::CoinSlotAmount(c.multiplier, c.melee, c.range), c.coins);
}

TEST_F(LuckySpinUITest, TheSlotsShowTheTablesPrizesAtTheCurrentPrices) {
    // Set before the scene loads, so the wheel fills its slots from these prices. Their mean is
    // 252.5, and the coin slots below are 1, 2, 3 and 5 times that.
    SetPrices(1, 0);  // 405 and 100
    StartScene();
    LuckySpinUI* wheel = OpenWheel();
    ASSERT_EQ(wheel->listSlot.size(), 8u);
    const struct {
        ItemNameType type;
        float amount;
        const char* text;
    } expected[] = {{ItemNameType::Coin, 252.5f, "252"},   {ItemNameType::Character, 1, "1"},
                    {ItemNameType::Coin, 505, "505"},      {ItemNameType::Character, 2, "2"},
                    {ItemNameType::Coin, 757.5f, "757"},   {ItemNameType::Character, 1, "1"},
                    {ItemNameType::Coin, 1262.5f, "1.2K"}, {ItemNameType::Character, 3, "3"}};
    for (std::size_t i = 0; i < 8; ++i) {
        UI::SpinSlotUI* slot = wheel->listSlot[i].Lock();
        EXPECT_EQ(slot->itemNameType, expected[i].type) << i;
        // The slot keeps the exact amount while its label cuts it down: 252.5 reads "252", and
        // 1262.5 reads "1.2K", not "1.3K".
        EXPECT_FLOAT_EQ(slot->itemAmount, expected[i].amount) << i;
        EXPECT_EQ(Text(slot->textAmount), expected[i].text) << i;
        EXPECT_EQ(slot->imageItem.Lock()->sprite(), expected[i].type == ItemNameType::Coin
                                                        ? wheel->coinSprite.Lock()
                                                        : wheel->characterSprite.Lock());
    }
    EXPECT_TRUE(wheel->buttonFreeSpin.Lock()->interactable()) << "a fresh install spins for free";
    EXPECT_TRUE(Shown(wheel->freeSpinAvailable));
    EXPECT_FALSE(Shown(wheel->freeSpinUnavailable));
}

TEST_F(LuckySpinUITest, AFreeSpinGrantsTheSlotItStopsAtAndTheNextIsTenMinutesAway) {
    StartScene();
    LuckySpinUI* wheel = OpenWheel();
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        // A fixed seed makes each pass repeatable; the checks below follow whichever slot the
        // wheel picks.
        platform::Random::InitState(seed);
        // The default date lies far more than ten minutes back, so the free spin is due again. It
        // is stored before OnViewOpen, which makes the wheel look at the time anew after the
        // previous pass used its spin.
        LuckySpinDI::LastTimeFreeSpin(DateTime());  // long ago
        wheel->OnViewOpen();
        const double coins = Coins();
        const int surplus = Surplus();
        ASSERT_TRUE(wheel->buttonFreeSpin.Lock()->Click());
        // Exact equality works because running frames does not move the date clock. The time is
        // stored at the click, not when the wheel stops.
        EXPECT_EQ(LuckySpinDI::LastTimeFreeSpin(), DateTime::Now());
        EXPECT_FALSE(wheel->buttonFreeSpin.Lock()->interactable());
        EXPECT_TRUE(Shown(wheel->freeSpinUnavailable));
        EXPECT_EQ(Text(wheel->timeTilNextSpin.Lock()->textTime), "10:00");
        EXPECT_TRUE(Shown(wheel->overlayBlockTouch));
        // One frame's length beyond the spin, so the wheel is at rest when its angle is read.
        RunSeconds(wheel->spinDuration + 0.05f);
        const int k = StoppedSlot(wheel);
        // Must stop the test on failure, since k is the index into the slot list below.
        ASSERT_GE(k, 0) << "stopped at " << WheelZ(wheel);
        UI::SpinSlotUI* slot = wheel->listSlot[static_cast<std::size_t>(k)].Lock();
        if (slot->itemNameType == ItemNameType::Coin) {
            EXPECT_NEAR(Coins() - coins, slot->itemAmount, 0.01) << "credited at the wheel's stop";
            EXPECT_EQ(Surplus(), surplus);
        } else {
            EXPECT_EQ(Coins(), coins);
            EXPECT_EQ(Surplus(), surplus + static_cast<int>(slot->itemAmount));
            // The level manager's live counters have to follow the stored counts, or the campaign
            // would go on with the old numbers.
            EXPECT_EQ(levelManager->GetCurrentAccumulateCharacterNumber(CharacterType::Melee) +
                          levelManager->GetCurrentAccumulateCharacterNumber(CharacterType::Range),
                      surplus + static_cast<int>(slot->itemAmount));
        }
        RunSeconds(3);
        EXPECT_FALSE(Shown(wheel->overlayBlockTouch)) << "the prize animation has ended";
        EXPECT_TRUE(wheel->buttonSpinAds.Lock()->interactable());
    }
}

TEST_F(LuckySpinUITest, TheTenMinuteRuleHoldsAcrossARestartOnTheSettableClock) {
    StartScene();
    LuckySpinUI* wheel = OpenWheel();
    ASSERT_TRUE(wheel->buttonFreeSpin.Lock()->Click());
    const DateTime spun = DateTime::Now();
    RunSeconds(5);
    // The app restarts 9 minutes and 30 seconds later.
    ui().spinUI.Lock()->CloseInstant();
    // The wheel is still used after this call, so the restart concerns the saved data while the
    // scene's objects stay.
    Reopen();
    // 570 of the 600 seconds have passed, which leaves the 30 shown below.
    platform::DateClock::SetNowOverride(spun + TimeSpan::FromSeconds(9 * 60 + 30));
    // Blanked so that the "00:30" must have been written by the new opening and cannot be left
    // over from the earlier one.
    wheel->timeTilNextSpin.Lock()->textTime.Lock()->set_text("");
    ui().OpenSpinUI();
    engine->RunFrame();
    EXPECT_EQ(LuckySpinDI::LastTimeFreeSpin(), spun);
    EXPECT_FALSE(wheel->buttonFreeSpin.Lock()->interactable());
    EXPECT_EQ(Text(wheel->timeTilNextSpin.Lock()->textTime), "00:30");
    // Plain frames would leave the countdown where it is; PassTime moves the date clock along with
    // them.
    PassTime(1);
    EXPECT_EQ(Text(wheel->timeTilNextSpin.Lock()->textTime), "00:29");
    PassTime(28);
    EXPECT_EQ(Text(wheel->timeTilNextSpin.Lock()->textTime), "00:01");
    EXPECT_FALSE(wheel->buttonFreeSpin.Lock()->interactable());
    // Goes slightly past the limit: 570 + 1 + 28 + 1.05 = 600.05 seconds since the spin.
    PassTime(1.05);
    EXPECT_EQ(Text(wheel->timeTilNextSpin.Lock()->textTime), "00:00");
    EXPECT_TRUE(wheel->buttonFreeSpin.Lock()->interactable());
    EXPECT_TRUE(Shown(wheel->freeSpinAvailable));
    EXPECT_FALSE(Shown(wheel->freeSpinUnavailable));
}

TEST_F(LuckySpinUITest, AClockSetBackKeepsTheFreeSpinAwayAndShowsMinutesAndSeconds) {
    StartScene();
    // A stored time 75 minutes ahead puts the next free spin 75 + 10 = 85 minutes away; the label
    // shows the 25 left after the whole hour.
    LuckySpinDI::LastTimeFreeSpin(DateTime::Now() + TimeSpan::FromMinutes(75));
    LuckySpinUI* wheel = OpenWheel();
    EXPECT_FALSE(wheel->buttonFreeSpin.Lock()->interactable());
    EXPECT_EQ(Text(wheel->timeTilNextSpin.Lock()->textTime), "25:00") << "1 h 25 min: the hour is not shown";
}

TEST_F(LuckySpinUITest, AnAdSpinSpinsOnlyForAFinishedAd) {
    StartScene();
    StartAnalytics();
    StartAds();
    LuckySpinUI* wheel = OpenWheel();
    // Gives the stored time a known value; an ad that does not play must leave it as it is.
    LuckySpinDI::LastTimeFreeSpin(DateTime::Now());
    // No ad ready: no spin, no counter, no stored time.
    network->SetActiveMode(Morvane::AdsSystem::FakeAds::FakeAdsActiveMode::Off);
    const double coins = Coins();
    // The click itself succeeds, as the button stays enabled without an ad; it is the spin that
    // must not follow.
    ASSERT_TRUE(wheel->buttonSpinAds.Lock()->Click());
    RunSeconds(3);
    EXPECT_EQ(EventCount("reward_spin"), 0);
    EXPECT_FALSE(Shown(wheel->overlayBlockTouch));
    EXPECT_TRUE(wheel->buttonSpinAds.Lock()->interactable());
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(LuckySpinDI::LastTimeFreeSpin(), DateTime::Now());

    network->SetActiveMode(Morvane::AdsSystem::FakeAds::FakeAdsActiveMode::On);
    RunSeconds(12);  // the facade loads the placement again
    ASSERT_TRUE(wheel->buttonSpinAds.Lock()->Click());
    EXPECT_FALSE(wheel->buttonSpinAds.Lock()->interactable());
    // Waits for at most 200 * 0.05 = 10 seconds and stops as soon as the overlay shows, so the six
    // seconds below count from the start of the spin.
    for (int i = 0; i < 200 && !Shown(wheel->overlayBlockTouch); ++i) engine->RunFrame(0.05f);
    EXPECT_TRUE(Shown(wheel->overlayBlockTouch)) << "the finished ad starts the spin";
    EXPECT_EQ(EventCount("reward_spin"), 1);
    RunSeconds(6);
    EXPECT_GE(StoppedSlot(wheel), 0);
    EXPECT_TRUE(wheel->buttonSpinAds.Lock()->interactable());
}

TEST_F(LuckySpinUITest, NoSpinStartsWhileALevelIsPlayed) {
    StartScene();
    // With ads running, the refusal of the ad button comes from the level's state and not from a
    // lack of ads.
    StartAds();
    auto* level = engine->CreateObject("Level")->AddComponent<LevelSystem::LevelController>();
    LuckySpinUI* wheel = OpenWheel();
    const int surplus = Surplus();
    for (LevelSystem::GameState state :
         {LevelSystem::GameState::Run, LevelSystem::GameState::Merge, LevelSystem::GameState::Fight}) {
        level->gameState = state;
        // Both buttons still accept clicks during a level; the refusal happens after the click,
        // before the time is stored or the wheel turns.
        ASSERT_TRUE(wheel->buttonFreeSpin.Lock()->Click());
        ASSERT_TRUE(wheel->buttonSpinAds.Lock()->Click());
        RunSeconds(4);
        EXPECT_EQ(LuckySpinDI::LastTimeFreeSpin(), DateTime()) << "no free spin used";
        EXPECT_FALSE(Shown(wheel->overlayBlockTouch));
        EXPECT_FLOAT_EQ(WheelZ(wheel), 0);
        EXPECT_EQ(Surplus(), surplus);
        EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "LuckySpinUI: no spin while a level is played"));
    }
    level->gameState = LevelSystem::GameState::WaitInput;
    ASSERT_TRUE(wheel->buttonFreeSpin.Lock()->Click());
    EXPECT_TRUE(Shown(wheel->overlayBlockTouch)) << "waiting for the first touch, the wheel spins";
}

TEST_F(LuckySpinUITest, AWheelWithFewerSlotsThanPrizesIsRefused) {
    // Must come before StartScene, which writes the scene out and loads it. Removing index 7
    // leaves seven slots for the eight prizes.
    FieldsOf(3001, "LuckySpinUI")["listSlot"].erase(7);
    StartScene();
    LuckySpinUI* wheel = OpenWheel();
    EXPECT_TRUE(wheel->SlotsRefused());
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Error,
                     "LuckySpinUI: 7 slots for 8 prizes of the lucky spin table; the wheel does not spin"));
    EXPECT_FALSE(wheel->buttonFreeSpin.Lock()->interactable());
    EXPECT_FALSE(wheel->buttonSpinAds.Lock()->interactable());
    const double coins = Coins();
    // Called directly because the disabled buttons no longer lead here: Spin has to refuse by
    // itself as well.
    wheel->Spin();
    RunSeconds(4);
    EXPECT_FLOAT_EQ(WheelZ(wheel), 0);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(LuckySpinDI::LastTimeFreeSpin(), DateTime());
}

}  // namespace
