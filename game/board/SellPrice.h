#pragma once
// The coins a sold character brings: p * m + p * m * b * level, in floats,
// with p the type's current normal buy price.

#include "game/character/CharacterType.h"
#include "platform/values/Decimal.h"

namespace BattleBoardSystem {

// p * m + p * m * b * level, single precision, as a decimal.
platform::Decimal SellPrice(CharacterSystem::CharacterType ct, int level, float priceMultiplier,
                            float levelPriceBonus);
// Credits the sale to the coin wallet (where "in_game", reason "sell_character").
void CreditSale(const platform::Decimal& price);

}  // namespace BattleBoardSystem
