/*
 * Keeps live surplus and key counts in memory between explicit saves, while level, attempts and
 * prices pass straight through to LevelDI. Awake fills the live counts from the save; gameplay
 * then changes them, and the Save methods write them back. Code that skips the save loses the
 * changes when the manager goes.
 */
#include "game/campaign/LevelManager.h"

#include <algorithm>

#include "game/campaign/KeyCollectedDI.h"
#include "game/campaign/LevelDI.h"
#include "platform/core/Engine.h"

namespace DataSystem {

using CharacterSystem::CharacterType;

void LevelManager::Awake() {
    if (LevelManager* current = Instance(); current && current != this) {
        // Marks this copy before its object is destroyed, so its OnDestroy leaves the live
        // instance alone. Returning here also keeps it from loading counts.
        m_duplicate = true;
        platform::Engine::Require().Destroy(gameObject());
        return;
    }
    instance = this;
    // Loads just the types already in the map, which starts with Melee and Range.
    for (auto& [type, count] : accumulateDict) count = LevelDI::GetCurrentAccumulateCharacter(type);
    currentKeyEarned = KeyCollectedDI::GetKeyNumber();
    platform::Engine::Require().KeepAcrossSceneLoads(gameObject());
}

void LevelManager::OnDestroy() {
    if (!m_duplicate && Instance() == this) instance.Reset();
}

int LevelManager::GetCurrentLevel() const {
    return LevelDI::GetCurrentLevel();
}
void LevelManager::SetCurrentLevel(int level) {
    LevelDI::SetCurrentLevel(level);
}

void LevelManager::AddAccumulateCharacter(CharacterType type, int n) {
    // A type not yet in the map starts at 0 here, and SaveAccumulateCharacter then writes it too.
    accumulateDict[type] += n;
}
void LevelManager::MinusAccumulateCharacter(CharacterType type, int n) {
    int& count = accumulateDict[type];
    count = std::max(count - n, 0);
}
int LevelManager::GetCurrentAccumulateCharacterNumber(CharacterType type) const {
    // Uses find, so asking about an unknown type gives 0 without adding an entry.
    auto it = accumulateDict.find(type);
    return it == accumulateDict.end() ? 0 : it->second;
}
void LevelManager::SetCurrentAccumulateCharacter(CharacterType type, int number) {
    accumulateDict[type] = number;
}
int LevelManager::GetSavedAccumulateCharacterNumber(CharacterType type) const {
    return LevelDI::GetCurrentAccumulateCharacter(type);
}
void LevelManager::SaveAccumulateCharacter() {
    for (const auto& [type, count] : accumulateDict) LevelDI::SetAccumulateCharacter(type, count);
}

float LevelManager::GetCurrentCharacterPrice(CharacterType type, int level) const {
    return level <= 0 ? LevelDI::GetAccumulatePrice(type) : LevelDI::GetAccumulatePremiumPrice(type);
}
void LevelManager::IncreaseCharacterPrice(CharacterType type, int level) {
    if (level <= 0)
        LevelDI::IncreasePrice(type);
    else
        LevelDI::IncreasePremiumPrice(type);
}

bool LevelManager::PlusKey(int n) {
    if (currentKeyEarned == KeyCollectedDI::maxKey) return false;
    currentKeyEarned = std::min(currentKeyEarned + n, KeyCollectedDI::maxKey);
    return true;
}
void LevelManager::ResetKeyEarned() {
    currentKeyEarned = KeyCollectedDI::GetKeyNumber();
}
// With 3 live keys and 1 saved, 2 are added; with 1 live and 3 saved, the difference of -2 becomes
// 0.
void LevelManager::SaveKeyEarned() {
    // A negative difference would spend saved keys that this level never
    // picked up; only the keys gained are added.
    KeyCollectedDI::PlusKey(std::max(currentKeyEarned - KeyCollectedDI::GetKeyNumber(), 0));
}
void LevelManager::MinusKeyInstant(int n) {
    // Spends from the save at once and leaves currentKeyEarned as it was until ResetKeyEarned
    // reads the save again.
    KeyCollectedDI::MinusKey(n);
}

std::vector<float> LevelManager::GetListLuckyBoxPrize() const {
    // At the starting prices p = (100 + 100) / 2 = 100, so the prizes run 25, 50, 50, 100, 200,
    // 400, 400, 400, 500.
    const float p = (LevelDI::GetAccumulatePrice(CharacterType::Melee) +
                     LevelDI::GetAccumulatePrice(CharacterType::Range)) /
                    2;
    return {p / 4, p / 2, p / 2, p, 2 * p, 4 * p, 4 * p, 4 * p, 5 * p};
}

void LevelManager::IncreaseAttemptNumber() {
    LevelDI::IncreaseAttemptNumber();
}
void LevelManager::IncreaseTimeStartLevel() {
    LevelDI::IncreaseTimeStartLevel();
}
void LevelManager::ResetAttemptNumber() {
    LevelDI::ResetAttemptNumber();
}
int LevelManager::GetTimeStartLevel() const {
    return LevelDI::GetTimeStartLevel();
}

}  // namespace DataSystem
