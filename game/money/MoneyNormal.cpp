/*
 * Keeps a balance in the save tree and runs each credit or debit through the same steps: build a
 * record, settle zero and negative amounts, then store, write history and emit. Refused and zero
 * requests return before the store, so neither history nor subscribers see them. Derived wallets
 * supply the id, the type and the history hooks.
 */
#include "game/money/MoneyNormal.h"

#include "savegame/tree/Database.h"
#include "savegame/tree/SGNode.h"
#include "savegame/tree/SaveGame.h"

namespace DataSystem::Money {

using Morvane::SaveGameSystem::NodeType;
using Morvane::SaveGameSystem::SaveGame;
using Morvane::SaveGameSystem::SGNodePtr;

SGNodePtr MoneyNormal::MoneyNormalNode() const {
    return SaveGame::Default()[money_key][Id()];
}

platform::Decimal MoneyNormal::Amount() const {
    SGNodePtr node = MoneyNormalNode();
    // Without a node the wallet reads as zero.
    return node ? node->GetDecimal() : platform::Decimal();
}

void MoneyNormal::Amount(const platform::Decimal& amount) {
    if (SGNodePtr node = MoneyNormalNode()) node->SetDecimal(amount);
}

void MoneyNormal::SetDefaultAmount(const platform::Decimal& amount) {
    SGNodePtr root = SaveGame::Default()[money_key];
    if (!root) return;
    SGNodePtr child;
    // Looks the child up without creating it. An Undefined child counts as unsaved, because merely
    // reading Amount() can have created the empty node.
    if (root->TryGetChild(Id(), child) && child->GetNodeType() != NodeType::Undefined) return;
    Amount(amount);
}

MoneyTransactionData MoneyNormal::NewRecord(MoneyTransactionType type, const platform::Decimal& amount,
                                            MoneyParametersPtr parameters) const {
    MoneyTransactionData record;
    record.moneyType = MoneyType();
    record.transactionType = type;
    record.amount = amount;
    record.parameters = std::move(parameters);
    return record;
}

std::optional<MoneyTransactionResult> MoneyNormal::ResultWithoutChange(const platform::Decimal& amount) {
    // An empty result means the amount is positive and the caller must go on.
    if (amount.IsZero()) return MoneyTransactionResult::Success;
    if (amount < platform::Decimal()) return MoneyTransactionResult::Error;
    return std::nullopt;
}

MoneyTransactionData MoneyNormal::Plus(const platform::Decimal& amount, MoneyParametersPtr parameters) {
    MoneyTransactionData record = NewRecord(MoneyTransactionType::Increase, amount, std::move(parameters));
    if (const auto result = ResultWithoutChange(amount)) {
        record.result = *result;
        return record;
    }
    // Stored before the emit, so a subscriber reading Amount() sees the new balance: 50 plus 20 is
    // already 70.
    Amount(Amount() + amount);
    record.result = MoneyTransactionResult::Success;
    UEHistory_PlusMoney(amount);
    onTransactionInternal->Emit(record);
    return record;
}

MoneyTransactionData MoneyNormal::Minus(const platform::Decimal& amount, MoneyParametersPtr parameters) {
    MoneyTransactionData record = NewRecord(MoneyTransactionType::Decrease, amount, std::move(parameters));
    if (const auto result = ResultWithoutChange(amount)) {
        record.result = *result;
        return record;
    }
    const platform::Decimal balance = Amount();
    // Equality passes: with a balance of 100, a debit of 100 leaves 0, while 101 is NotEnough.
    if (balance < amount) {
        record.result = MoneyTransactionResult::NotEnough;
        return record;
    }
    Amount(balance - amount);
    record.result = MoneyTransactionResult::Success;
    UEHistory_MinusMoney(amount);
    onTransactionInternal->Emit(record);
    return record;
}

}  // namespace DataSystem::Money
