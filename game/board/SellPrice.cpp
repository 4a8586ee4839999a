#include "game/board/SellPrice.h"

#include "game/campaign/LevelDI.h"
#include "game/campaign/LevelManager.h"
#include "game/money/MoneyDI.h"

namespace BattleBoardSystem {

platform::Decimal SellPrice(CharacterSystem::CharacterType ct, int level, float m, float b) {
    // The live manager reads the same saved price; without one the save is read directly.
    const DataSystem::LevelManager* manager = DataSystem::LevelManager::Instance();
    const float p =
        manager ? manager->GetCurrentCharacterPrice(ct, 0) : DataSystem::LevelDI::GetAccumulatePrice(ct);
    const float sale = p * m + p * m * b * static_cast<float>(level);
    return platform::Decimal::FromFloat(sale);
}

void CreditSale(const platform::Decimal& price) {
    DataSystem::Money::MoneyDI::PlusMoney("coin", price, "in_game", "sell_character");
}

}  // namespace BattleBoardSystem
