#include "game/campaign/LevelDI.h"

#include "savegame/tree/Database.h"
#include "savegame/tree/SGNode.h"
#include "savegame/tree/SaveGame.h"

namespace DataSystem {

namespace {

using CharacterSystem::CharacterType;
using CharacterSystem::CharacterTypeExtension;
using Morvane::SaveGameSystem::SaveGame;
using Morvane::SaveGameSystem::SGNodePtr;

SGNodePtr Node(const char* key) {
    return SaveGame::Default()[LevelDI::campaignMode_key][key];
}

// A per-type value: an object node under "campaignMode" keyed by the type's text.
SGNodePtr TypeNode(const char* key, CharacterType type) {
    return Node(key)[CharacterTypeExtension::ToString(type)];
}

int ReadInt(const SGNodePtr& node, int defaultValue) {
    return node ? node->GetInt(defaultValue) : defaultValue;
}
float ReadFloat(const SGNodePtr& node, float defaultValue) {
    return node ? node->GetFloat(defaultValue) : defaultValue;
}
void WriteInt(const SGNodePtr& node, int value) {
    if (node) node->SetInt(value);
}
void WriteFloat(const SGNodePtr& node, float value) {
    if (node) node->SetFloat(value);
}

}  // namespace

int LevelDI::GetCurrentLevel() {
    return ReadInt(Node(currentLevel_key), 1);
}
void LevelDI::SetCurrentLevel(int level) {
    WriteInt(Node(currentLevel_key), level);
}

int LevelDI::GetAttemptNumber() {
    return ReadInt(Node(attemptNumber_key), 0);
}
void LevelDI::IncreaseAttemptNumber() {
    WriteInt(Node(attemptNumber_key), GetAttemptNumber() + 1);
}
void LevelDI::ResetAttemptNumber() {
    WriteInt(Node(attemptNumber_key), 0);
}

int LevelDI::GetTimeStartLevel() {
    return ReadInt(Node(timeStarLevel_key), 0);
}
void LevelDI::IncreaseTimeStartLevel() {
    WriteInt(Node(timeStarLevel_key), GetTimeStartLevel() + 1);
}

int LevelDI::GetCurrentAccumulateCharacter(CharacterType type) {
    return ReadInt(TypeNode(accumulateMergeCharacter_key, type), 0);
}
void LevelDI::SetAccumulateCharacter(CharacterType type, int number) {
    WriteInt(TypeNode(accumulateMergeCharacter_key, type), number);
}

float LevelDI::GetAccumulatePrice(CharacterType type) {
    return ReadFloat(TypeNode(accumulateCharacterPrice_key, type), defaultCharacterPrice);
}
void LevelDI::IncreasePrice(CharacterType type) {
    WriteFloat(TypeNode(accumulateCharacterPrice_key, type), GetAccumulatePrice(type) + characterPriceStep);
}

float LevelDI::GetAccumulatePremiumPrice(CharacterType type) {
    return ReadFloat(TypeNode(accumulatePremiumCharacterPrice_key, type), defaultPremiumCharacterPrice);
}
void LevelDI::IncreasePremiumPrice(CharacterType type) {
    WriteFloat(TypeNode(accumulatePremiumCharacterPrice_key, type),
               GetAccumulatePremiumPrice(type) * premiumCharacterPriceFactor);
}

int LevelDI::GetMaxLevelUnlocked(CharacterType type) {
    return ReadInt(TypeNode(maxCharacterLevelUnlocked_key, type), 0);
}
void LevelDI::SetMaxLevelUnlocked(CharacterType type, int level) {
    WriteInt(TypeNode(maxCharacterLevelUnlocked_key, type), level);
}

float LevelDI::GetReward(int level) {
    if (level == 1) return 300;
    const float l = static_cast<float>(level);
    return (l - 2) * 200 + 300 + l * 300 * l / 10;
}

}  // namespace DataSystem
