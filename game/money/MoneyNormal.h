#pragma once
// A wallet whose balance is one decimal node of the default save database,
// "money"/<Id>. Nothing is cached: every read and write goes to the node. A
// node that holds text or a record throws on read, as the save tree does.

#include <optional>

#include "game/money/MoneyBase.h"
#include "savegame/tree/SGNodePtr.h"

namespace DataSystem::Money {

class MoneyNormal : public MoneyBase {
public:
    using MoneyBase::Minus;
    using MoneyBase::MoneyBase;
    using MoneyBase::Plus;

    static constexpr const char* money_key = "money";

    virtual DataSystem::Money::MoneyType MoneyType() const = 0;

    // The balance node, created empty when missing.
    Morvane::SaveGameSystem::SGNodePtr MoneyNormalNode() const;

    platform::Decimal Amount() const override;
    void Amount(const platform::Decimal& amount) override;
    // Writes only when "money" has no child of this id or it is still Undefined;
    // a saved balance, 0 included, stays.
    void SetDefaultAmount(const platform::Decimal& amount) override;
    // Credits a positive amount: stored, written to the history, then emitted.
    // Zero is a Success that changes nothing; a negative amount is refused
    // with Error and changes nothing.
    MoneyTransactionData Plus(const platform::Decimal& amount, MoneyParametersPtr parameters) override;
    // Debits: zero is a Success that changes nothing; a negative amount gives
    // Error and more than the balance NotEnough, both changing nothing;
    // otherwise stored, written to the history, then emitted.
    MoneyTransactionData Minus(const platform::Decimal& amount, MoneyParametersPtr parameters) override;

protected:
    virtual void UEHistory_PlusMoney(const platform::Decimal& amount) = 0;
    virtual void UEHistory_MinusMoney(const platform::Decimal& amount) = 0;

private:
    // The result of a request that changes nothing: Success for a zero amount,
    // Error for a negative one (a negative credit would be a debit that skips
    // the balance check and the spending history); nothing for the others.
    static std::optional<MoneyTransactionResult> ResultWithoutChange(const platform::Decimal& amount);
    MoneyTransactionData NewRecord(MoneyTransactionType type, const platform::Decimal& amount,
                                   MoneyParametersPtr parameters) const;
};

}  // namespace DataSystem::Money
