// The live campaign counters: loaded from the save at creation, one instance
// kept across scene loads, surplus counts saved only when asked, keys picked
// up and saved at a win without ever removing saved keys, prices and the
// lucky-box prizes.

#include <gtest/gtest.h>

#include "game/campaign/CampaignModule.h"
#include "game/campaign/KeyCollectedDI.h"
#include "game/campaign/LevelDI.h"
#include "game/campaign/LevelManager.h"
#include "tests/game/GameSaveFixture.h"

namespace DataSystem {
namespace {

using CharacterSystem::CharacterType;

// The tests start from values put into the save, load this one-object scene, and then compare the
// manager's live numbers with what the static LevelDI and KeyCollectedDI functions report. Live
// and saved counts are separate: a change to one shows up in the other only through a load, a save
// call or a method that writes through. Checks made after Reopen read the saved side again.
constexpr const char* kScene = R"({ "objects": [
    { "id": 1, "name": "Level Manager", "components": [ { "type": "LevelManager", "fields": {} } ] } ] })";

class LevelManagerTest : public gametest::GameSaveTest {
protected:
    void RegisterTypes(platform::ComponentRegistry& registry) override { RegisterCampaignTypes(registry); }
    // Registers the same scene text under the given name, so a second call with another name
    // brings in a second manager object. The frame runs before Instance() is read, and the
    // returned reference is whatever Instance() holds, not necessarily the object of the scene
    // just loaded.
    LevelManager& Load(const char* name = "Level") {
        assets.Scene(name, kScene);
        EXPECT_TRUE(engine->LoadScene(name));
        engine->RunFrame();
        EXPECT_NE(LevelManager::Instance(), nullptr);
        return *LevelManager::Instance();
    }
};

TEST_F(LevelManagerTest, OneInstanceLoadedFromTheSaveIsKeptAcrossSceneLoads) {
    // Both values must be in the save before Load, because the manager copies them when it is
    // created.
    LevelDI::SetAccumulateCharacter(CharacterType::Melee, 2);
    KeyCollectedDI::PlusKey(1);
    LevelManager& manager = Load();
    EXPECT_EQ(manager.GetCurrentAccumulateCharacterNumber(CharacterType::Melee), 2);
    EXPECT_EQ(manager.GetCurrentAccumulateCharacterNumber(CharacterType::Range), 0);
    EXPECT_EQ(manager.currentKeyEarned, 1);
    // This count is never saved, so finding 3 after the second load can only come from the
    // surviving object, not from a fresh read of the save.
    manager.AddAccumulateCharacter(CharacterType::Range, 3);

    LevelManager& again = Load("Level Again");  // the new scene's own manager destroys itself
    EXPECT_EQ(&again, &manager);
    EXPECT_EQ(again.GetCurrentAccumulateCharacterNumber(CharacterType::Range), 3) << "live counts kept";
    std::size_t managers = 0;
    // A count of 0 also means that the surviving manager is not among the active scene's roots, so
    // it does not live in the scene that was just loaded.
    for (platform::SceneObject* root : engine->GetRootObjects(engine->activeScene()))
        managers += root->name() == "Level Manager";
    EXPECT_EQ(managers, 0u) << "the new scene's own manager is gone";
}

TEST_F(LevelManagerTest, SurplusCountsReachTheSaveOnlyWhenSaved) {
    LevelManager& manager = Load();
    manager.AddAccumulateCharacter(CharacterType::Melee, 2);
    // Taking 5 from 2 stops at 0 instead of giving -3.
    manager.MinusAccumulateCharacter(CharacterType::Melee, 5);
    EXPECT_EQ(manager.GetCurrentAccumulateCharacterNumber(CharacterType::Melee), 0) << "never below 0";
    manager.SetCurrentAccumulateCharacter(CharacterType::Range, 4);
    // The live count is already 4 here while the saved one is still 0; SaveAccumulateCharacter is
    // what carries it over.
    EXPECT_EQ(manager.GetSavedAccumulateCharacterNumber(CharacterType::Range), 0);
    manager.SaveAccumulateCharacter();
    Reopen();
    EXPECT_EQ(LevelDI::GetCurrentAccumulateCharacter(CharacterType::Range), 4);
    EXPECT_EQ(LevelDI::GetCurrentAccumulateCharacter(CharacterType::Melee), 0);
}

TEST_F(LevelManagerTest, KeysPickedUpAreSavedAtAWinUpToThree) {
    KeyCollectedDI::PlusKey(2);
    LevelManager& manager = Load();
    // The live count starts at the saved 2, and adding 2 is cut to 3. The result is true because
    // at least one key went in; with the count already at 3, the next call adds nothing and
    // returns false.
    EXPECT_TRUE(manager.PlusKey(2));
    EXPECT_EQ(manager.currentKeyEarned, 3);
    EXPECT_FALSE(manager.PlusKey(1));
    manager.SaveKeyEarned();
    EXPECT_EQ(KeyCollectedDI::GetKeyNumber(), 3);

    // A reload drops keys picked up but not saved.
    manager.MinusKeyInstant(3);
    manager.ResetKeyEarned();
    manager.PlusKey(1);
    // The live count falls back from 1 to the saved 0.
    manager.ResetKeyEarned();
    EXPECT_EQ(manager.currentKeyEarned, 0);
    Reopen();
    // No SaveKeyEarned follows MinusKeyInstant, yet the saved count has gone from 3 to 0.
    EXPECT_EQ(KeyCollectedDI::GetKeyNumber(), 0);
}

TEST_F(LevelManagerTest, SavingKeysNeverRemovesSavedKeys) {
    LevelManager& manager = Load();
    manager.PlusKey(1);  // one key picked up in this level
    // Meanwhile the lucky boxes grant three saved keys.
    KeyCollectedDI::PlusKey(3);
    manager.SaveKeyEarned();
    EXPECT_EQ(KeyCollectedDI::GetKeyNumber(), 3);
    KeyCollectedDI::MinusKey(1);
    // The live pick-up was 1 and the saved count is now 2. Overwriting would give 1 and adding
    // again would give 3, so 2 shows that neither happens.
    manager.SaveKeyEarned();
    EXPECT_EQ(KeyCollectedDI::GetKeyNumber(), 2);
}

TEST_F(LevelManagerTest, PricesRiseByTypeAndKindAndSetTheLuckyBoxPrizes) {
    LevelManager& manager = Load();
    EXPECT_FLOAT_EQ(manager.GetCurrentCharacterPrice(CharacterType::Melee, 0), 100);
    EXPECT_FLOAT_EQ(manager.GetCurrentCharacterPrice(CharacterType::Melee, 3), 160000);
    manager.IncreaseCharacterPrice(CharacterType::Melee, 0);
    manager.IncreaseCharacterPrice(CharacterType::Melee, -1);
    manager.IncreaseCharacterPrice(CharacterType::Range, 1);
    EXPECT_FLOAT_EQ(manager.GetCurrentCharacterPrice(CharacterType::Melee, 0), 710);
    // Neither the two Melee increases nor the Range increase made with 1 moves this price from its
    // starting 100.
    EXPECT_FLOAT_EQ(manager.GetCurrentCharacterPrice(CharacterType::Range, 0), 100);
    EXPECT_FLOAT_EQ(manager.GetCurrentCharacterPrice(CharacterType::Range, 2), 240000);
    // p = (710 + 100) / 2 = 405
    const std::vector<float> expected{101.25f, 202.5f, 202.5f, 405, 810, 1620, 1620, 1620, 2025};
    // The prizes are p times 1/4, 1/2, 1/2, 1, 2, 4, 4, 4 and 5, in that order. Only the two
    // prices read with 0 enter p; the 240000 does not. These values are exact in binary, so
    // comparing the floats with == works.
    EXPECT_EQ(manager.GetListLuckyBoxPrize(), expected);

    // Unlike the surplus counts, these three are expected after Reopen without any separate save
    // call.
    manager.IncreaseAttemptNumber();
    manager.IncreaseTimeStartLevel();
    manager.SetCurrentLevel(4);
    Reopen();
    EXPECT_EQ(manager.GetCurrentLevel(), 4);
    EXPECT_EQ(LevelDI::GetAttemptNumber(), 1);
    EXPECT_EQ(manager.GetTimeStartLevel(), 1);
    manager.ResetAttemptNumber();
    EXPECT_EQ(LevelDI::GetAttemptNumber(), 0);
}

}  // namespace
}  // namespace DataSystem
