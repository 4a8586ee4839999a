#pragma once
// The coin wallet, "money"/"coin": the game's only spent currency. Its gains
// and spendings are counted per day in the event history ("plus_coin",
// "minus_coin").

#include "game/money/MoneyNormal.h"

namespace DataSystem::Money {

class MoneyCoin final : public MoneyNormal {
public:
    using MoneyNormal::MoneyNormal;
    std::string Id() const override { return "coin"; }
    DataSystem::Money::MoneyType MoneyType() const override { return DataSystem::Money::MoneyType::Coin; }

protected:
    void UEHistory_PlusMoney(const platform::Decimal& amount) override;
    void UEHistory_MinusMoney(const platform::Decimal& amount) override;
};

}  // namespace DataSystem::Money
