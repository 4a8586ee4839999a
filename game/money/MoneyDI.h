#pragma once
// The wallets' registry: the coin and gem wallets, both built on the one
// transaction stream, made on first use and kept for the process. The stream
// carries only successful, non-zero changes. Main thread only.

#include <string>

#include "game/money/MoneyCoin.h"
#include "game/money/MoneyGem.h"

namespace DataSystem::Money {

class MoneyDI {
public:
    static MoneyTransactionSubject& onTransaction();
    static MoneyCoin& Coin();
    static MoneyGem& Gem();

    // True for "coin" and "gem", case-sensitive.
    static bool IsMoneyId(const std::string& id);
    // Plus or Minus on the wallet whose Id is `gameItemID` exactly; any other
    // id throws std::invalid_argument "Not support this money: <id>".
    static MoneyTransactionData PlusMoney(const std::string& gameItemID, const platform::Decimal& amount,
                                          MoneyParametersPtr parameters = nullptr);
    static MoneyTransactionData PlusMoney(const std::string& gameItemID, const platform::Decimal& amount,
                                          const std::string& where, const std::string& reason);
    static MoneyTransactionData MinusMoney(const std::string& gameItemID, const platform::Decimal& amount,
                                           MoneyParametersPtr parameters = nullptr);
    static MoneyTransactionData MinusMoney(const std::string& gameItemID, const platform::Decimal& amount,
                                           const std::string& where, const std::string& reason);

    // A stacked toast describing a finished transaction, its texts looked up by
    // localization key; success is shown only when `notifyWhenSuccess`.
    static void NotifyMoneyTransactionData(const MoneyTransactionData& transactionInfo,
                                           bool notifyWhenSuccess);

private:
    static MoneyNormal& Wallet(const std::string& gameItemID);
};

}  // namespace DataSystem::Money
