#pragma once
// A wallet: a balance, credits and debits that answer with a transaction
// record, and the stream on which it announces successful changes. Wallets
// built on one shared stream (MoneyDI) are all heard through each of them.
// Main thread only.

#include <memory>
#include <string>

#include "game/money/MoneyTransactionData.h"
#include "reactive/Subject.h"

namespace DataSystem::Money {

using MoneyTransactionSubject = Morvane::RxSystem::Subject<MoneyTransactionData>;

class MoneyBase {
public:
    // With a stream of its own.
    MoneyBase();
    // Emitting on `stream`, shared with whoever else holds it.
    explicit MoneyBase(std::shared_ptr<MoneyTransactionSubject> stream);
    virtual ~MoneyBase();
    MoneyBase(const MoneyBase&) = delete;
    MoneyBase& operator=(const MoneyBase&) = delete;

    virtual std::string Id() const = 0;
    virtual platform::Decimal Amount() const = 0;
    // Stores the balance as it is: no check, no event, no history.
    virtual void Amount(const platform::Decimal& amount) = 0;
    // Stores `amount` only while the wallet has no balance saved at all.
    virtual void SetDefaultAmount(const platform::Decimal& amount) = 0;
    virtual MoneyTransactionData Plus(const platform::Decimal& amount, MoneyParametersPtr parameters) = 0;
    virtual MoneyTransactionData Minus(const platform::Decimal& amount, MoneyParametersPtr parameters) = 0;

    // Without parameters.
    MoneyTransactionData Plus(const platform::Decimal& amount) { return Plus(amount, nullptr); }
    MoneyTransactionData Minus(const platform::Decimal& amount) { return Minus(amount, nullptr); }
    // With ParametersWhereReason::Create(where, reason), or none when that is empty.
    MoneyTransactionData Plus(const platform::Decimal& amount, const std::string& where,
                              const std::string& reason);
    MoneyTransactionData Minus(const platform::Decimal& amount, const std::string& where,
                               const std::string& reason);

    // True when the balance is at least `amount`.
    bool IsEnoughAmount(const platform::Decimal& amount) const { return Amount() >= amount; }

    // The wallet's stream, read-only.
    Morvane::RxSystem::Observable<MoneyTransactionData>& onTransaction() { return *onTransactionInternal; }

protected:
    std::shared_ptr<MoneyTransactionSubject> onTransactionInternal;
};

// The where/reason dictionary a shorthand passes: none when it came out empty.
MoneyParametersPtr WhereReasonOrNull(const std::string& where, const std::string& reason);

}  // namespace DataSystem::Money
