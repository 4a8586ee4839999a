/*
 * Reads and writes the saved campaign one value at a time: each accessor builds a SavedValue for
 * its path and uses it at once, so nothing is cached here between calls. The Increase methods read
 * through the matching getter, so the first call steps up from the default. GetReward is pure
 * arithmetic and touches no save.
 */
#include "game/campaign/LevelDI.h"

#include "game/data/SavedValue.h"

namespace DataSystem {

namespace {

using CharacterSystem::CharacterType;
using CharacterSystem::CharacterTypeExtension;

SavedValue Value(const char* key) {
    return SavedValue(LevelDI::campaignMode_key, key);
}

// A per-type value: a child of an object node under "campaignMode", keyed by the type's text.
SavedValue TypeValue(const char* key, CharacterType type) {
    return SavedValue(LevelDI::campaignMode_key, key, CharacterTypeExtension::ToString(type));
}

}  // namespace

int LevelDI::GetCurrentLevel() {
    return Value(currentLevel_key).GetInt(1);
}
void LevelDI::SetCurrentLevel(int level) {
    Value(currentLevel_key).SetInt(level);
}

int LevelDI::GetAttemptNumber() {
    return Value(attemptNumber_key).GetInt(0);
}
void LevelDI::IncreaseAttemptNumber() {
    Value(attemptNumber_key).SetInt(GetAttemptNumber() + 1);
}
void LevelDI::ResetAttemptNumber() {
    Value(attemptNumber_key).SetInt(0);
}

int LevelDI::GetTimeStartLevel() {
    return Value(timeStarLevel_key).GetInt(0);
}
void LevelDI::IncreaseTimeStartLevel() {
    Value(timeStarLevel_key).SetInt(GetTimeStartLevel() + 1);
}

int LevelDI::GetCurrentAccumulateCharacter(CharacterType type) {
    return TypeValue(accumulateMergeCharacter_key, type).GetInt(0);
}
void LevelDI::SetAccumulateCharacter(CharacterType type, int number) {
    TypeValue(accumulateMergeCharacter_key, type).SetInt(number);
}

float LevelDI::GetAccumulatePrice(CharacterType type) {
    return TypeValue(accumulateCharacterPrice_key, type).GetFloat(defaultCharacterPrice);
}
void LevelDI::IncreasePrice(CharacterType type) {
    // The step is added to the current price: 100 becomes 405, then 710.
    TypeValue(accumulateCharacterPrice_key, type).SetFloat(GetAccumulatePrice(type) + characterPriceStep);
}

float LevelDI::GetAccumulatePremiumPrice(CharacterType type) {
    return TypeValue(accumulatePremiumCharacterPrice_key, type).GetFloat(defaultPremiumCharacterPrice);
}
void LevelDI::IncreasePremiumPrice(CharacterType type) {
    // Growth compounds: 160000 becomes 240000, then 360000.
    TypeValue(accumulatePremiumCharacterPrice_key, type)
        .SetFloat(GetAccumulatePremiumPrice(type) * premiumCharacterPriceFactor);
}

int LevelDI::GetMaxLevelUnlocked(CharacterType type) {
    return TypeValue(maxCharacterLevelUnlocked_key, type).GetInt(0);
}
void LevelDI::SetMaxLevelUnlocked(CharacterType type, int level) {
    TypeValue(maxCharacterLevelUnlocked_key, type).SetInt(level);
}

float LevelDI::GetReward(int level) {
    // Level 1 needs its own case, as the formula would give -200 + 300 + 30 = 130. Level 2 gives 0
    // + 300 + 120 = 420, and level 10 gives 1600 + 300 + 3000 = 4900.
    if (level == 1) return 300;
    const float l = static_cast<float>(level);
    return (l - 2) * 200 + 300 + l * 300 * l / 10;
}

}  // namespace DataSystem
