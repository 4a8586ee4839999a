// The global streams: the player streams made once and delivered, and the
// money and event-history views that are those modules' own streams.

#include <gtest/gtest.h>

#include <vector>

#include "framework/history/UEHistory.h"
#include "game/campaign/GlobalStream.h"
#include "game/money/MoneyDI.h"
#include "reactive/SubscribeExtension.h"
#include "tests/game/GameSaveFixture.h"

namespace DataSystem {
namespace {

using GlobalStreamTest = gametest::GameSaveTest;

// Each stream gets one subscriber and one event, so the counts and lists below show that every
// event arrives exactly once and with its values unchanged.
TEST_F(GlobalStreamTest, PlayerStreamsDeliverAndTheViewsAreTheModulesOwnStreams) {
    int dead = 0;
    std::vector<int> roadCompleted;
    std::vector<LevelCompleteInfo> completed;
    auto a = Morvane::RxSystem::Subscribe(GlobalStream::Player::onPlayerDead(), [&] { ++dead; });
    auto b = Morvane::RxSystem::Subscribe(GlobalStream::Player::onCharacterRoadCompleted(),
                                          [&](int level) { roadCompleted.push_back(level); });
    auto c = Morvane::RxSystem::Subscribe(GlobalStream::Player::onPlayerCompleteLevel(),
                                          [&](const LevelCompleteInfo& info) { completed.push_back(info); });
    GlobalStream::Player::onPlayerDead().Emit();
    GlobalStream::Player::onCharacterRoadCompleted().Emit(4);
    GlobalStream::Player::onPlayerCompleteLevel().Emit(LevelCompleteInfo{true, 4, 120.5f});
    EXPECT_EQ(dead, 1);
    EXPECT_EQ(roadCompleted, std::vector<int>{4});
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_TRUE(completed[0].win);
    EXPECT_EQ(completed[0].level, 4);
    EXPECT_FLOAT_EQ(completed[0].coinEarned, 120.5f);

    // Compares addresses, not behaviour: the view must be the money module's own stream, since a
    // second stream would miss what that module emits. The cast brings both pointers to the same
    // base type, without which they could not be compared reliably.
    EXPECT_EQ(&GlobalStream::Money::onTransaction(),
              static_cast<Morvane::RxSystem::Observable<Money::MoneyTransactionData>*>(
                  &Money::MoneyDI::onTransaction()));
    int historyChanges = 0;
    auto d = Morvane::RxSystem::Subscribe(
        GlobalStream::UserEventHistory::onChanged(),
        [&](const Morvane::UserEventHistorySystem::OnUEHChangedData&) { ++historyChanges; });
    // Nothing is emitted by hand here. The gain of 10 goes through the money module, which writes
    // one history entry, and the view has to report that single change.
    Money::MoneyDI::Coin().Plus(10);  // a coin gain is written to the history
    EXPECT_EQ(historyChanges, 1);
}

}  // namespace
}  // namespace DataSystem
