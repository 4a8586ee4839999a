#pragma once
// The saved campaign under the save root "campaignMode" of the default
// database: current level, attempts, total starts, and per character type the
// stored surplus characters, the two character prices and the highest level
// reached. Every read gives its default while nothing is saved. Main thread.

#include "game/character/CharacterType.h"

namespace DataSystem {

class LevelDI {
public:
    static constexpr const char* campaignMode_key = "campaignMode";
    static constexpr const char* currentLevel_key = "currentLevel";
    static constexpr const char* attemptNumber_key = "attemptNumber";
    static constexpr const char* timeStarLevel_key = "timeStarLevel";
    static constexpr const char* accumulateMergeCharacter_key = "accumulateMergeCharacter";
    static constexpr const char* accumulateCharacterPrice_key = "accumulateCharacterPrice";
    static constexpr const char* accumulatePremiumCharacterPrice_key = "accumulatePremiumCharacterPrice";
    static constexpr const char* maxCharacterLevelUnlocked_key = "maxCharacterLevelUnlocked";

    static constexpr float defaultCharacterPrice = 100;
    static constexpr float characterPriceStep = 305;
    static constexpr float defaultPremiumCharacterPrice = 160000;
    static constexpr float premiumCharacterPriceFactor = 1.5f;

    // The level to be played, 1 on a fresh save.
    static int GetCurrentLevel();
    static void SetCurrentLevel(int level);
    // Runs started since the last win.
    static int GetAttemptNumber();
    static void IncreaseAttemptNumber();
    static void ResetAttemptNumber();
    // Runs started in total.
    static int GetTimeStartLevel();
    static void IncreaseTimeStartLevel();

    static int GetCurrentAccumulateCharacter(CharacterSystem::CharacterType type);
    static void SetAccumulateCharacter(CharacterSystem::CharacterType type, int number);
    // The normal character price, 100 at first, +305 per purchase.
    static float GetAccumulatePrice(CharacterSystem::CharacterType type);
    static void IncreasePrice(CharacterSystem::CharacterType type);
    // The premium character price, 160000 at first, x1.5 per purchase.
    static float GetAccumulatePremiumPrice(CharacterSystem::CharacterType type);
    static void IncreasePremiumPrice(CharacterSystem::CharacterType type);
    static int GetMaxLevelUnlocked(CharacterSystem::CharacterType type);
    static void SetMaxLevelUnlocked(CharacterSystem::CharacterType type, int level);

    // The coins for winning `level`: 300 for level 1, otherwise
    // (level - 2) * 200 + 300 + level * 300 * level / 10, in floats. A lost
    // level pays a tenth of it (the caller divides).
    static float GetReward(int level);
};

}  // namespace DataSystem
