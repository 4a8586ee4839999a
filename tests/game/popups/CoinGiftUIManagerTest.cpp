// The coin gift popup: the offer from the larger normal price and the remote
// multiplier, paid out by a finished rewarded ad (and not by a refused one),
// and the board's gift flying to its HUD button when the popup is closed
// right after the drop.

#include <gtest/gtest.h>

#include "framework/toast/GUICamera.h"
#include "game/board/BattleGift.h"
#include "game/popups/CoinGiftUIManager.h"
#include "platform/render/Camera.h"
#include "reactive/SubscribeExtension.h"
#include "tests/game/popups/PopupsFixture.h"

namespace {

using Morvane::AdsSystem::FakeAds::FakeAdsActiveMode;
using Morvane::ViewAnimSystem::ViewStatus;
using UI::CoinGiftUIManager;

class CoinGiftUIManagerTest : public popupstest::PopupsTest {
protected:
    CoinGiftUIManager* OpenGift() {
        ui().OpenCoinGiftUI();
        engine->RunFrames(20);
        return Find<CoinGiftUIManager>();
    }
};

TEST_F(CoinGiftUIManagerTest, AFinishedAdPaysTheOfferAndARefusedOneKeepsThePopupOpen) {
    SetPrices(1, 2);  // 405 and 710
    StartScene();
    StartAds();
    CoinGiftUIManager* gift = OpenGift();
    ASSERT_NE(gift, nullptr);
    EXPECT_FLOAT_EQ(gift->coinReceive, 7100);
    EXPECT_EQ(Text(gift->textCoin), "7.1K");

    network->SetActiveMode(FakeAdsActiveMode::Off);
    const double before = Coins();
    ASSERT_TRUE(gift->buttonWatchAds.Lock()->Click());
    RunSeconds(2);
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(Status(ui().coinGiftUI), ViewStatus::Opened);

    network->SetActiveMode(FakeAdsActiveMode::On);
    RunSeconds(12);
    std::vector<DataSystem::Money::MoneyTransactionData> records;
    auto sub = Morvane::RxSystem::Subscribe(DataSystem::Money::MoneyDI::onTransaction(),
                                            [&](const auto& r) { records.push_back(r); });
    ASSERT_TRUE(gift->buttonWatchAds.Lock()->Click());
    for (int i = 0; i < 200 && Coins() == before; ++i) engine->RunFrame(0.05f);
    EXPECT_EQ(Coins(), before + 7100);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].parameters, nullptr) << "no where, no reason";
    RunSeconds(1);
    EXPECT_EQ(Status(ui().coinGiftUI), ViewStatus::Closed);
    sub->Dispose();
}

TEST_F(CoinGiftUIManagerTest, ClosingRightAfterTheDropSendsTheGiftToItsButton) {
    StartScene();
    // The cameras the gift's flight goes between.
    platform::SceneObject* mainCamera = engine->CreateObject("Main Camera");
    mainCamera->AddComponent<platform::Camera>();
    mainCamera->set_tag("MainCamera");
    platform::SceneObject* uiCamera = engine->CreateObject("UI Camera");
    uiCamera->AddComponent<platform::Camera>();
    uiCamera->AddComponent<Morvane::UI::GUICamera>();
    BattleBoardSystem::BattleBoardManager* board = NewBoard();
    ASSERT_NE(board, nullptr);
    BattleBoardSystem::BattleCoinGift* boardGift = board->coinGift.Lock();
    boardGift->isHidden = false;  // just dropped: it opened the popup
    CoinGiftUIManager* gift = OpenGift();
    ASSERT_TRUE(gift->buttonClose.Lock()->Click());
    RunSeconds(1.5f);
    EXPECT_EQ(Status(ui().coinGiftUI), ViewStatus::Closed);
    EXPECT_TRUE(boardGift->isHidden) << "the gift flew to its HUD button";

    // Reopened from the HUD button and closed again: nothing more happens.
    const platform::Vector3 at = boardGift->gift.Lock()->position();
    OpenGift();
    ASSERT_TRUE(gift->buttonClose.Lock()->Click());
    RunSeconds(1.5f);
    EXPECT_TRUE(boardGift->isHidden);
    EXPECT_EQ(boardGift->gift.Lock()->position(), at);
}

}  // namespace
