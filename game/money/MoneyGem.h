#pragma once
// The gem wallet, "money"/"gem": works as the coin wallet but keeps no history.

#include "game/money/MoneyNormal.h"

namespace DataSystem::Money {

class MoneyGem final : public MoneyNormal {
public:
    using MoneyNormal::MoneyNormal;
    std::string Id() const override { return "gem"; }
    DataSystem::Money::MoneyType MoneyType() const override { return DataSystem::Money::MoneyType::Gem; }

protected:
    void UEHistory_PlusMoney(const platform::Decimal&) override {}
    void UEHistory_MinusMoney(const platform::Decimal&) override {}
};

}  // namespace DataSystem::Money
