#pragma once
// A cell variant that can sell a character for coins with its own price
// factors and play a coin effect. Nothing in the game sells through it (the
// sell area does); kept for the board template. Main thread only.

#include "game/board/MergeCellManager.h"

namespace BattleBoardSystem {

class DeleteCellManager : public MergeCellManager {
public:
    platform::Ref<platform::ParticleSystem> coinVfxPrefab;
    float priceMultiplier = 0;
    float levelPriceBonus = 0;

    void Fields(platform::FieldVisitor& v) override;
    void Start() override;

    // Credits p * m + p * m * b * level coins (p: the type's normal buy price)
    // and logs "sold <type> level <level> for <price> coins".
    void DoSellCharacter(CharacterSystem::CharacterType ct, int level);
    // Plays the coin effect, or logs "coin vfx null".
    void PlayCoinVfx();

private:
    platform::Ref<platform::ParticleSystem> coinVfx;
};

}  // namespace BattleBoardSystem
