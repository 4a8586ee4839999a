// The merge HUD's buy buttons, tapped through the platform's input: the
// surplus face, buying for coins (the board checked before the debit, a full
// board changes nothing), the premium button's level and its watched-ad
// face, rewarded characters (a full board keeps them as surplus), cheat mode,
// and the money listener ending with the button.

#include <gtest/gtest.h>

#include <vector>

#include "game/campaign/LevelDI.h"
#include "game/cheat/CheatDI.h"
#include "game/money/MoneyDI.h"
#include "reactive/SubscribeExtension.h"
#include "tests/game/ui/HudFixture.h"

namespace {

using namespace gametest;
using CharacterSystem::CharacterType;
using DataSystem::LevelDI;
using DataSystem::MergeBoardData::CellInfo;
using DataSystem::Money::MoneyDI;
using DataSystem::Money::MoneyTransactionData;

class ButtonAddCharacterMergeTest : public HudTest {
protected:
    void TearDown() override {
        if (m_records) m_records->Dispose();  // the money stream outlives the test
        HudTest::TearDown();
    }
    void FillBoard() {
        for (auto& cell : board->mergeCells) cell->SetCellInfo(CellInfo(CharacterType::Range, 1), false);
    }
    float Coins() const { return MoneyDI::Coin().Amount().ToFloat(); }
    platform::SceneObject* Child(const std::string& button, const std::string& child) const {
        for (platform::Transform* t : Find(button)->GetComponentsInChildren<platform::Transform>(true))
            if (t->gameObject()->name() == child) return t->gameObject();
        return nullptr;
    }
    // The faces shown: "surplus", "price", "ad", joined by "+".
    std::string Face(const std::string& button) const {
        std::string out;
        for (auto [child, name] : {std::pair{"Surplus", "surplus"}, {"Price", "price"}, {"Watch Ad", "ad"}})
            if (Child(button, child)->activeFlag()) out += (out.empty() ? "" : "+") + std::string(name);
        return out;
    }
    std::string Label(const std::string& button, const std::string& child) const {
        return Child(button, child)->GetComponent<platform::TextLabel>()->text();
    }
    bool Interactable(const std::string& button) const {
        return Find(button)->GetComponent<platform::Button>()->interactable();
    }
    // Every record of the money stream from now on.
    void RecordTransactions() {
        m_records = Morvane::RxSystem::Subscribe(
            MoneyDI::onTransaction(), [this](const MoneyTransactionData& d) { transactions.push_back(d); });
    }
    std::vector<MoneyTransactionData> transactions;

private:
    Morvane::RxSystem::DisposablePtr m_records;
};

TEST_F(ButtonAddCharacterMergeTest, SurplusCharactersShowPriceZeroAndGoOnTheBoardOneATap) {
    MakeHud();
    levels->AddAccumulateCharacter(CharacterType::Melee, 3);
    SetCoins(0);
    OpenMerge();
    for (int placed = 1; placed <= 3; ++placed) {
        SCOPED_TRACE(placed);
        EXPECT_EQ(Face("Buy Melee"), "surplus+price");
        EXPECT_EQ(Label("Buy Melee", "Surplus"), std::to_string(4 - placed));
        EXPECT_EQ(Label("Buy Melee", "Price"), "0");
        Tap(hud::kMelee);
        EXPECT_EQ(Filled(), placed);
        EXPECT_EQ(levels->GetCurrentAccumulateCharacterNumber(CharacterType::Melee), 3 - placed);
    }
    EXPECT_EQ(Face("Buy Melee"), "ad");  // no surplus and no coins: the ad offer
    EXPECT_EQ(Coins(), 0.0f);
}

TEST_F(ButtonAddCharacterMergeTest, ATapWithEnoughCoinsPlacesDebitsWithWhereAndReasonAndRaisesThePrice) {
    MakeHud();
    SetCoins(120);
    OpenMerge();
    RecordTransactions();
    EXPECT_EQ(Face("Buy Melee"), "price");
    EXPECT_EQ(Label("Buy Melee", "Price"), "100");
    Tap(hud::kMelee);
    EXPECT_EQ(board->mergeCells[0]->GetCellInfo(), CellInfo(CharacterType::Melee, 0));
    EXPECT_EQ(Coins(), 20.0f);
    ASSERT_EQ(transactions.size(), 1u);
    EXPECT_EQ(transactions[0].amount, platform::Decimal(100));
    EXPECT_EQ(transactions[0].where(), "in_game");
    EXPECT_EQ(transactions[0].reason(), "add_character");
    EXPECT_EQ(LevelDI::GetAccumulatePrice(CharacterType::Melee), 405.0f);
    EXPECT_EQ(LevelDI::GetAccumulatePrice(CharacterType::Range), 100.0f);
    // 20 coins against 405: the ad offer.
    EXPECT_EQ(Face("Buy Melee"), "ad");
}

TEST_F(ButtonAddCharacterMergeTest, AFullBoardTakesNoCoinsAndKeepsThePrice) {
    MakeHud();
    FillBoard();
    SetCoins(120);
    OpenMerge();
    RecordTransactions();
    Tap(hud::kMelee);
    EXPECT_EQ(Coins(), 120.0f);
    EXPECT_TRUE(transactions.empty());
    EXPECT_EQ(LevelDI::GetAccumulatePrice(CharacterType::Melee), 100.0f);
    EXPECT_EQ(board->mergeCells[0]->GetCellInfo(), CellInfo(CharacterType::Range, 1));
}

TEST_F(ButtonAddCharacterMergeTest, ARefusedDebitPlacesNothing) {
    MakeHud();
    OpenMerge();
    // 99.9999999 coins read as the float 100: enough by the button's sight,
    // not enough for the wallet, which refuses the debit.
    MoneyDI::Coin().Amount(platform::Decimal::Parse("99.9999999"));
    Buy("Buy Melee")->UpdateUI();
    ASSERT_EQ(Face("Buy Melee"), "price");
    Tap(hud::kMelee);
    EXPECT_EQ(Filled(), 0);
    EXPECT_EQ(MoneyDI::Coin().Amount(), platform::Decimal::Parse("99.9999999"));
    EXPECT_EQ(LevelDI::GetAccumulatePrice(CharacterType::Melee), 100.0f);
}

TEST_F(ButtonAddCharacterMergeTest,
       ThePremiumButtonShowsFromLevelTenAndAfterAWatchedAdShowsItsPriceUntilReEnabled) {
    StartAds();
    MakeHud();
    SetCoins(0);
    OpenMerge();
    EXPECT_FALSE(Active("Buy Premium"));  // level 1, below the default 10
    LevelDI::SetCurrentLevel(10);
    controller->ShowMergeUI();
    ASSERT_TRUE(Active("Buy Premium"));
    EXPECT_EQ(Face("Buy Premium"), "ad");
    EXPECT_TRUE(Interactable("Buy Premium"));
    Tap(hud::kPremium);
    engine->AdvanceSeconds(1.0f);
    EXPECT_EQ(board->mergeCells[0]->GetCellInfo(), CellInfo(CharacterType::Melee, 3));
    EXPECT_EQ(LevelDI::GetAccumulatePremiumPrice(CharacterType::Melee), 240000.0f);
    EXPECT_EQ(Face("Buy Premium"), "price");
    EXPECT_FALSE(Interactable("Buy Premium"));
    EXPECT_EQ(Label("Buy Premium", "Price"), "240K");
    // A second tap asks for nothing: still one character.
    Tap(hud::kPremium);
    engine->AdvanceSeconds(1.0f);
    EXPECT_EQ(Filled(), 1);
    // Enabled again: the ad offer is back.
    Find("Buy Premium")->SetActive(false);
    Find("Buy Premium")->SetActive(true);
    EXPECT_EQ(Face("Buy Premium"), "ad");
    EXPECT_TRUE(Interactable("Buy Premium"));
}

TEST_F(ButtonAddCharacterMergeTest, ARewardedCharacterOnAFullBoardBecomesSurplusAndThePriceStillRises) {
    StartAnalytics();
    StartAds();
    MakeHud();
    FillBoard();
    SetCoins(0);
    OpenMerge();
    ClearRecords();
    EXPECT_EQ(Face("Buy Range"), "ad");
    Tap(hud::kRange);
    engine->AdvanceSeconds(1.0f);
    EXPECT_EQ(levels->GetCurrentAccumulateCharacterNumber(CharacterType::Range), 1);
    EXPECT_EQ(LevelDI::GetAccumulatePrice(CharacterType::Range), 405.0f);
    EXPECT_EQ(Face("Buy Range"), "surplus+price");
    bool rewardEvent = false;
    for (const std::string& e : Events())
        rewardEvent = rewardEvent || e.find("reward_range") != std::string::npos;
    EXPECT_TRUE(rewardEvent);
}

TEST_F(ButtonAddCharacterMergeTest, InCheatModeATapWithTooFewCoinsPlacesTheCharacterFree) {
    CheatSystem::CheatDI::CheatStatus(true);
    MakeHud();
    SetCoins(50);
    OpenMerge();
    Tap(hud::kMelee);
    EXPECT_EQ(board->mergeCells[0]->GetCellInfo(), CellInfo(CharacterType::Melee, 0));
    EXPECT_EQ(Coins(), 50.0f);
    EXPECT_EQ(LevelDI::GetAccumulatePrice(CharacterType::Melee), 100.0f);
}

TEST_F(ButtonAddCharacterMergeTest, TheButtonsAndTheCoinCounterStopListeningToTheMoneyStreamWhenDestroyed) {
    MakeHud();
    OpenMerge();  // the buy buttons wake with their group
    const std::size_t before = MoneyDI::onTransaction().observerCount();
    EXPECT_EQ(Text("Coin Counter"), "0");
    MoneyDI::Coin().Plus(platform::Decimal(1500));
    EXPECT_EQ(Text("Coin Counter"), "1.5K");
    engine->Destroy(hudRoot);
    engine->RunFrame();
    // Three buy buttons and the counter.
    EXPECT_EQ(MoneyDI::onTransaction().observerCount(), before - 4);
    MoneyDI::Coin().Plus(platform::Decimal(1));  // reaches no destroyed button
}

}  // namespace
