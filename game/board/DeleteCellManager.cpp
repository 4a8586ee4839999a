/*
 * Extends a board cell with a sale at its own price factors and with a coin effect. Start makes
 * the effect from its prefab, and PlayCoinVfx later plays that one instance; selling does not
 * trigger the effect.
 */
#include "game/board/DeleteCellManager.h"

#include "game/board/SellPrice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace BattleBoardSystem {

void DeleteCellManager::Fields(platform::FieldVisitor& v) {
    // The base call keeps the inherited cell fields visited along with the three added here.
    MergeCellManager::Fields(v);
    v("coinVfxPrefab", coinVfxPrefab);
    v("priceMultiplier", priceMultiplier);
    v("levelPriceBonus", levelPriceBonus);
}

void DeleteCellManager::Start() {
    // Without a prefab coinVfx stays unset, and PlayCoinVfx then logs instead of playing.
    const platform::ParticleSystem* model = coinVfxPrefab.Lock();
    if (!model) return;
    platform::ParticleSystem* fx =
        platform::Engine::Require().Instantiate<platform::ParticleSystem>(model, transform());
    fx->transform()->set_localPosition({0, 0, 0});
    coinVfx = fx;
}

// With p = 100, m = 0.5, b = 0.1 and level 3 the price is 50 + 50 * 0.1 * 3 = 65. The cell's own
// content is neither read nor emptied.
void DeleteCellManager::DoSellCharacter(CharacterSystem::CharacterType ct, int level) {
    const platform::Decimal price = SellPrice(ct, level, priceMultiplier, levelPriceBonus);
    CreditSale(price);
    platform::Log::Info("sold " + CharacterSystem::CharacterTypeExtension::ToString(ct) + " level " +
                        std::to_string(level) + " for " + price.ToString() + " coins");
}

void DeleteCellManager::PlayCoinVfx() {
    if (platform::ParticleSystem* fx = coinVfx.Lock())
        fx->Play();
    else
        platform::Log::Info("coin vfx null");
}

}  // namespace BattleBoardSystem
