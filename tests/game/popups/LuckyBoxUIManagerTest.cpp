// The lucky boxes as the game scene holds them: nine prizes shuffled from the
// engine's seeded random source and rounded half to even, one saved key per
// box, the accept and more-keys buttons when the keys run out, three more
// keys for a finished rewarded ad, accept closing the screen; and the two
// guards: the accept button also shows when the keys run out with fewer than
// two boxes closed, and a box list longer than the prizes is refused.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/campaign/KeyCollectedDI.h"
#include "game/popups/LuckyBoxUIManager.h"
#include "platform/core/Random.h"
#include "tests/game/popups/PopupsFixture.h"

namespace {

using DataSystem::KeyCollectedDI;
using platform::LogLevel;
using UI::LuckyBoxUI;
using UI::LuckyBoxUIManager;

// Drives the lucky box screen through its real buttons and checks keys, coins and button states
// after each step. Keys, prices and edits to the scene's data are put in place before StartScene;
// the screen is then opened by the event for a full set of keys, which also lays out the prizes.
// Opening a box spends a key and pays at once, and what remains of keys and closed boxes decides
// which buttons show. Two tests shorten the box list and one lengthens it to reach the edge cases.
class LuckyBoxUIManagerTest : public popupstest::PopupsTest {
protected:
    LuckyBoxUIManager* OpenBoxes() {
        ui().OnKeyFull();
        engine->RunFrames(20);
        LuckyBoxUIManager* screen = Find<LuckyBoxUIManager>();
        // An EXPECT is used because ASSERT returns without a value and so cannot stand in a
        // function that returns one.
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    static std::vector<float> BoxCoins(LuckyBoxUIManager* screen) {
        std::vector<float> coins;
        for (const auto& box : screen->listBox) coins.push_back(box.Lock()->coin);
        return coins;
    }
    LuckyBoxUI* Box(LuckyBoxUIManager* screen, std::size_t i) { return screen->listBox[i].Lock(); }
    // Clicks the box and lets its opening play.
    void OpenBox(LuckyBoxUIManager* screen, std::size_t i) {
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(Box(screen, i)->buttonBox.Lock()->Click());
        RunSeconds(0.5f);
        EXPECT_TRUE(Box(screen, i)->isOpened);
    }
    // Ends at n only if taking three away empties the store and stops at zero, so it suits tests
    // that start with three keys or fewer.
    static void SetKeys(int n) {
        KeyCollectedDI::MinusKey(3);
        KeyCollectedDI::PlusKey(n);
    }
};

TEST(LuckyBoxRoundingTest, PrizesRoundToTheNearestWholeNumberHalvesToEven) {
    // The first four are 1, 5, 1/2 and 1/4 times 252.5. Halves are exact in a float, so the ties
    // are real: 252.5 goes down to 252 and 253.5 up to 254, both even.
    const std::pair<float, float> cases[] = {{252.5f, 252}, {1262.5f, 1262}, {126.25f, 126}, {63.125f, 63},
                                             {505, 505},    {253.5f, 254},   {0.5f, 0},      {1.5f, 2}};
    for (auto [prize, rounded] : cases) EXPECT_EQ(LuckyBoxUIManager::RoundPrize(prize), rounded) << prize;
}

TEST_F(LuckyBoxUIManagerTest, TheShuffleIsTheSameForASeedAndLaysEveryPrizeOnce) {
    StartScene();
    // Seeded after the scene has started, so draws made during the start cannot shift the shuffle.
    platform::Random::InitState(42);
    LuckyBoxUIManager* screen = OpenBoxes();
    const std::vector<float> first = BoxCoins(screen);
    std::vector<float> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    // Sorting removes the order and leaves the set of prizes. Here the base is 100, multiplied by
    // 1/4, 1/2, 1/2, 1, 2, 4, 4, 4 and 5.
    EXPECT_EQ(sorted, (std::vector<float>{25, 50, 50, 100, 200, 400, 400, 400, 500}));
    EXPECT_EQ(Text(screen->textMaxPrize), "500");
    for (const auto& box : screen->listBox) {
        EXPECT_FALSE(box.Lock()->isOpened);
        EXPECT_TRUE(box.Lock()->buttonBox.Lock()->interactable());
        EXPECT_TRUE(Shown(box.Lock()->boxUnopenedGroup));
        EXPECT_FALSE(Shown(box.Lock()->boxOpenedGroup));
    }
    // The seed must be set again before OnKeyFull, because the prizes are shuffled at each
    // opening; the instant close lets the screen open anew.
    platform::Random::InitState(42);
    ui().openBoxUI.Lock()->CloseInstant();
    ui().OnKeyFull();
    engine->RunFrame();
    EXPECT_EQ(BoxCoins(screen), first) << "one seed, one order";
    platform::Random::InitState(43);
    ui().openBoxUI.Lock()->CloseInstant();
    ui().OnKeyFull();
    engine->RunFrame();
    // Several prizes are equal, so different shuffles could look alike; these two seeds give
    // visibly different rows.
    EXPECT_NE(BoxCoins(screen), first);
}

TEST_F(LuckyBoxUIManagerTest, EachBoxCostsAKeyAndPaysAtOnceThenAcceptAndMoreKeysShow) {
    SetPrices(1, 0);  // p = 252.5
    SetKeys(3);
    StartScene();
    LuckyBoxUIManager* screen = OpenBoxes();
    std::vector<float> sorted = BoxCoins(screen);
    std::sort(sorted.begin(), sorted.end());
    // The same multiples applied to 252.5, then rounded: 63.125 gives 63, 126.25 gives 126, 252.5
    // gives 252 and 1262.5 gives 1262.
    EXPECT_EQ(sorted, (std::vector<float>{63, 126, 126, 252, 505, 1010, 1010, 1010, 1262}));
    const double before = Coins();
    double won = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        // Checked before each opening: while a key is left and boxes are closed, the player is not
        // offered the way out.
        EXPECT_FALSE(Shown(screen->buttonAccept));
        OpenBox(screen, i);
        won += Box(screen, i)->coin;
        EXPECT_EQ(Coins(), before + won) << "credited box by box";
        // Leaves 2, 1 and 0 keys. The index never exceeds 2, so the unsigned subtraction cannot
        // wrap.
        EXPECT_EQ(KeyCollectedDI::GetKeyNumber(), static_cast<int>(2 - i));
        EXPECT_FALSE(Box(screen, i)->buttonBox.Lock()->interactable());
    }
    engine->RunFrame();
    EXPECT_TRUE(Shown(screen->buttonAccept));
    EXPECT_TRUE(Shown(screen->buttonMoreKey));
    EXPECT_TRUE(screen->buttonMoreKey.Lock()->interactable());
    EXPECT_FLOAT_EQ(screen->coinEarned, static_cast<float>(won));

    // No key left: a toast, and the box stays closed and clickable.
    ASSERT_TRUE(Box(screen, 3)->buttonBox.Lock()->Click());
    RunSeconds(0.5f);
    EXPECT_FALSE(Box(screen, 3)->isOpened);
    EXPECT_TRUE(Box(screen, 3)->buttonBox.Lock()->interactable());
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"你没有足够的钥匙"}));
    // The refused click must not pay the prize lying in the fourth box.
    EXPECT_EQ(Coins(), before + won);
}

TEST_F(LuckyBoxUIManagerTest, AFinishedAdGivesThreeMoreKeysAndARefusedOneNothing) {
    SetKeys(3);
    StartScene();
    StartAnalytics();
    StartAds();
    LuckyBoxUIManager* screen = OpenBoxes();
    for (std::size_t i = 0; i < 3; ++i) OpenBox(screen, i);
    engine->RunFrame();
    // Six boxes are still closed and no key is left, so more keys can be asked for.
    ASSERT_TRUE(screen->buttonMoreKey.Lock()->interactable());

    network->SetActiveMode(Morvane::AdsSystem::FakeAds::FakeAdsActiveMode::Off);
    ASSERT_TRUE(screen->buttonMoreKey.Lock()->Click());
    RunSeconds(2);
    // A refused ad gives no key and must not log the reward event either.
    EXPECT_EQ(KeyCollectedDI::GetKeyNumber(), 0);
    EXPECT_EQ(EventCount("reward_key"), 0);

    network->SetActiveMode(Morvane::AdsSystem::FakeAds::FakeAdsActiveMode::On);
    RunSeconds(12);
    ASSERT_TRUE(screen->buttonMoreKey.Lock()->Click());
    // Up to ten seconds of 0.05 s frames, ended as soon as the keys arrive.
    for (int i = 0; i < 200 && KeyCollectedDI::GetKeyNumber() == 0; ++i) engine->RunFrame(0.05f);
    EXPECT_EQ(KeyCollectedDI::GetKeyNumber(), 3);
    EXPECT_GE(EventCount("reward_key"), 1);
    engine->RunFrame();
    EXPECT_FALSE(screen->buttonMoreKey.Lock()->interactable()) << "keys in hand";
    // Spends the new keys on boxes 3 to 5. Three boxes remain closed, so the ad is offered a
    // second time.
    for (std::size_t i = 3; i < 6; ++i) OpenBox(screen, i);
    EXPECT_EQ(KeyCollectedDI::GetKeyNumber(), 0);
    engine->RunFrame();
    EXPECT_TRUE(screen->buttonMoreKey.Lock()->interactable());
}

TEST_F(LuckyBoxUIManagerTest, TheAcceptButtonShowsWhenEveryBoxIsOpenWithKeysLeft) {
    nlohmann::json& boxes = FieldsOf(3100, "LuckyBoxUIManager")["listBox"];
    // Cuts the list to two boxes in the scene's data, before StartScene builds the screen from it.
    boxes.erase(boxes.begin() + 2, boxes.end());
    SetKeys(3);
    StartScene();
    LuckyBoxUIManager* screen = OpenBoxes();
    for (std::size_t i = 0; i < 2; ++i) OpenBox(screen, i);
    engine->RunFrame();
    // Three keys minus two boxes leaves one, so the accept button here depends on the boxes
    // running out, not the keys.
    EXPECT_EQ(KeyCollectedDI::GetKeyNumber(), 1) << "kept for the next screen";
    EXPECT_TRUE(Shown(screen->buttonAccept));
}

TEST_F(LuckyBoxUIManagerTest, AcceptShowsTheWinningsAndClosesTheScreen) {
    SetKeys(3);
    StartScene();
    LuckyBoxUIManager* screen = OpenBoxes();
    for (std::size_t i = 0; i < 3; ++i) OpenBox(screen, i);
    engine->RunFrame();
    const double coins = Coins();
    ASSERT_TRUE(screen->buttonAccept.Lock()->Click());
    // Closing is flagged and both buttons are disabled within the click, before a frame runs, so a
    // second click cannot start anything during the closing.
    EXPECT_TRUE(screen->isClosing);
    EXPECT_FALSE(screen->buttonAccept.Lock()->interactable());
    EXPECT_FALSE(screen->buttonMoreKey.Lock()->interactable());
    RunSeconds(1);
    EXPECT_EQ(Status(ui().openBoxUI), Morvane::ViewAnimSystem::ViewStatus::Closed);
    EXPECT_EQ(Coins(), coins) << "the coins were credited box by box";
}

TEST_F(LuckyBoxUIManagerTest, TheAcceptButtonShowsWhenTheKeysRunOutWithFewerThanTwoBoxesClosed) {
    // Three boxes and three keys: the keys run out with only the box being opened still closed.
    nlohmann::json& boxes = FieldsOf(3100, "LuckyBoxUIManager")["listBox"];
    // Keeps exactly as many boxes as there are keys, so both run out with the same opening.
    boxes.erase(boxes.begin() + 3, boxes.end());
    SetKeys(3);
    StartScene();
    LuckyBoxUIManager* screen = OpenBoxes();
    ASSERT_EQ(screen->listBox.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) OpenBox(screen, i);
    engine->RunFrame();
    EXPECT_TRUE(Shown(screen->buttonAccept)) << "the screen can be left";
    EXPECT_FALSE(screen->buttonMoreKey.Lock()->interactable()) << "no closed box is worth an ad";
    ASSERT_TRUE(screen->buttonAccept.Lock()->Click());
    RunSeconds(1);
    EXPECT_EQ(Status(ui().openBoxUI), Morvane::ViewAnimSystem::ViewStatus::Closed);
}

TEST_F(LuckyBoxUIManagerTest, ABoxListLongerThanThePrizesIsRefused) {
    nlohmann::json& boxes = FieldsOf(3100, "LuckyBoxUIManager")["listBox"];
    // Repeats the first box, which makes ten entries for nine prizes. The clicks below use box 1,
    // which is listed only once.
    boxes.push_back(boxes[0]);  // a tenth entry
    SetKeys(3);
    StartScene();
    LuckyBoxUIManager* screen = OpenBoxes();
    EXPECT_TRUE(screen->BoxesRefused());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "LuckyBoxUIManager: 10 boxes for 9 prizes; the boxes are not laid out"));
    const double coins = Coins();
    EXPECT_FALSE(Box(screen, 1)->buttonBox.Lock()->Click()) << "no box can be clicked";
    // Calls the handler directly, past the disabled button, to show that the screen itself also
    // turns the box away: no key is spent and no coin is paid.
    screen->OnBoxOpen(Box(screen, 1));  // nor handed in
    RunSeconds(0.5f);
    EXPECT_EQ(KeyCollectedDI::GetKeyNumber(), 3);
    EXPECT_EQ(Coins(), coins);
    // Accept must show even though nothing was opened, or a refused layout would hold the player
    // on this screen.
    EXPECT_TRUE(Shown(screen->buttonAccept)) << "the screen can be left";
    ASSERT_TRUE(screen->buttonAccept.Lock()->Click());
    RunSeconds(1);
    EXPECT_EQ(Status(ui().openBoxUI), Morvane::ViewAnimSystem::ViewStatus::Closed);
}

}  // namespace
