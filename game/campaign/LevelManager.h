#pragma once
// The live counters of the level being played: surplus characters per type
// and the key count including keys picked up in this level. A scene singleton
// kept across scene loads (a second one destroys its own object). The live
// counts reach the save only through SaveAccumulateCharacter and
// SaveKeyEarned. Main thread.

#include <map>
#include <vector>

#include "game/character/CharacterType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace DataSystem {

class LevelManager : public platform::Behaviour {
public:
    // The live manager, or nullptr.
    static LevelManager* Instance() { return instance.Lock(); }

    std::map<CharacterSystem::CharacterType, int> accumulateDict{{CharacterSystem::CharacterType::Melee, 0},
                                                                 {CharacterSystem::CharacterType::Range, 0}};
    int currentKeyEarned = 0;  // 0..3

    int GetCurrentLevel() const;
    void SetCurrentLevel(int level);

    void AddAccumulateCharacter(CharacterSystem::CharacterType type, int n);
    // Never below 0.
    void MinusAccumulateCharacter(CharacterSystem::CharacterType type, int n);
    int GetCurrentAccumulateCharacterNumber(CharacterSystem::CharacterType type) const;
    void SetCurrentAccumulateCharacter(CharacterSystem::CharacterType type, int number);
    int GetSavedAccumulateCharacterNumber(CharacterSystem::CharacterType type) const;
    // Writes the live count of every type to the save.
    void SaveAccumulateCharacter();

    // level <= 0: the normal price; above: the premium price.
    float GetCurrentCharacterPrice(CharacterSystem::CharacterType type, int level) const;
    void IncreaseCharacterPrice(CharacterSystem::CharacterType type, int level);

    // False and nothing changes at 3 keys; otherwise min(current + n, 3).
    bool PlusKey(int n);
    // Drops keys picked up but not saved.
    void ResetKeyEarned();
    // Saves the keys picked up since the last save. Never removes saved keys:
    // when the saved count has grown past the live one meanwhile (the lucky
    // boxes' reward), nothing is added and nothing is taken.
    void SaveKeyEarned();
    void MinusKeyInstant(int n);

    // The nine lucky-box coin prizes from p = the mean of the two normal
    // prices: p/4, p/2, p/2, p, 2p, 4p, 4p, 4p, 5p.
    std::vector<float> GetListLuckyBoxPrize() const;

    void IncreaseAttemptNumber();
    void IncreaseTimeStartLevel();
    void ResetAttemptNumber();
    int GetTimeStartLevel() const;

    void Awake() override;
    void OnDestroy() override;

private:
    bool m_duplicate = false;
    static inline platform::Ref<LevelManager> instance;
};

}  // namespace DataSystem
