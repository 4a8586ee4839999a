// The persisted ads state: a fresh save, the counts and the remove-ads flag
// across a reopened database, the flag's stream on every set, and a damaged
// value read as the default.

#include <gtest/gtest.h>

#include "ads/policy/AdsDI.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "reactive/MorvaneRx.h"
#include "reactive/SubscribeExtension.h"
#include "savegame/storage/StorageServiceProvider.h"
#include "savegame/tree/Database.h"
#include "savegame/tree/SGNode.h"
#include "savegame/tree/SaveGame.h"
#include "tests/support/TempAssets.h"

using Morvane::AdsSystem::AdsDI;
using Morvane::AdsSystem::RemoveAdsForeverChangedData;
using Morvane::SaveGameSystem::SaveGame;

namespace {

// Every test starts from an empty save in its own temporary folder and an engine with one empty
// scene. The save game, the reactive system and the ads stream are reached through static calls,
// so their state is shared by the whole test process: SetUp prepares it and TearDown resets it.
class AdsDITest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveGame::SetPersistentDataPath(data.str());
        Morvane::SaveGameSystem::StorageServiceProvider::SetWriterThreadEnabled(false);
        engine = std::make_unique<platform::Engine>();
        engine->LoadEmptyScene("Ads");
        Morvane::RxSystem::MorvaneRx::AutoInitialize();
        engine->RunFrame();
        SaveGame::Login();
        // The stream is a static of AdsDI and outlives the fixture, so it is reset before each
        // test.
        AdsDI::onRemoveAdsForeverChanged.ResetForTests();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, with the engine last.
        SaveGame::ResetForTesting();
        Morvane::RxSystem::MorvaneRx::ResetForTests();
        engine.reset();
    }
    void Reopen() {
        Morvane::RxSystem::MorvaneRx::onApplicationPause.Emit(true);  // a pause writes every change at once
        // Dropping the loaded save makes the next reads come from the files. The path is given
        // again before Login, the same order as in SetUp.
        SaveGame::ResetForTesting();
        SaveGame::SetPersistentDataPath(data.str());
        SaveGame::Login();
    }

    // Declared first and so destroyed last, which keeps the folder in place until the other
    // members are gone.
    testsupport::TempFolder data;
    platform::LogCapture log;
    std::unique_ptr<platform::Engine> engine;
};

TEST_F(AdsDITest, FreshSaveCountsAndFlagSurviveAReopenedDatabase) {
    EXPECT_EQ(AdsDI::InterShown(), 0);
    EXPECT_EQ(AdsDI::RewardedShown(), 0);
    EXPECT_FALSE(AdsDI::IsRemovedAdsForever());
    // The two counts get different numbers, 3 and 1, so a mix-up between them would show.
    for (int i = 0; i < 3; ++i) AdsDI::IncreaseNumberOfInterShown();
    AdsDI::IncreaseNumberOfRewardedShown();
    AdsDI::SetRemovedAdsForeverStatus(true);
    Reopen();
    EXPECT_EQ(AdsDI::InterShown(), 3);
    EXPECT_EQ(AdsDI::RewardedShown(), 1);
    EXPECT_TRUE(AdsDI::IsRemovedAdsForever());
    // The keys under the root "ads", as the save files hold them.
    auto root = (*SaveGame::Default())["ads"];
    // Reading by key name catches a renamed key, which the getters alone would miss and which
    // would lose the values in existing saves.
    EXPECT_EQ((*root)["numberOfIntersShown"]->GetInt(), 3);
    EXPECT_EQ((*root)["numberOfRewardedShown"]->GetInt(), 1);
    EXPECT_TRUE((*root)["remove_ads_forever"]->GetBool());
}

// A set to the value already held still emits: true, true, false gives three entries, not two, and
// both subscribers get the full sequence.
TEST_F(AdsDITest, TheFlagsStreamEmitsOnEverySet) {
    std::vector<bool> seenA, seenB;
    auto a = Morvane::RxSystem::Subscribe(
        AdsDI::onRemoveAdsForeverChanged,
        [&](const RemoveAdsForeverChangedData& d) { seenA.push_back(d.removedAdsForever); });
    auto b = Morvane::RxSystem::Subscribe(
        AdsDI::onRemoveAdsForeverChanged,
        [&](const RemoveAdsForeverChangedData& d) { seenB.push_back(d.removedAdsForever); });
    AdsDI::SetRemovedAdsForeverStatus(true);
    AdsDI::SetRemovedAdsForeverStatus(true);
    AdsDI::SetRemovedAdsForeverStatus(false);
    EXPECT_EQ(seenA, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(seenB, seenA);
}

TEST_F(AdsDITest, ADamagedValueReadsAsTheDefaultWithALogLine) {
    (*(*SaveGame::Default())["ads"])["numberOfIntersShown"]->SetString("three");
    EXPECT_EQ(AdsDI::InterShown(), 0);
    EXPECT_FALSE(log.Texts(platform::LogLevel::Error).empty());
    // The increase starts from the default 0 and replaces the damaged text, so the count reads 1
    // afterwards.
    AdsDI::IncreaseNumberOfInterShown();
    EXPECT_EQ(AdsDI::InterShown(), 1);
}

}  // namespace
