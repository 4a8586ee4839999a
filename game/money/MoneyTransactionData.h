#pragma once
// What a wallet was asked to do and how it ended: the record every Plus and
// Minus returns and every successful change carries on the money stream.

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/values/Decimal.h"

namespace DataSystem::Money {

enum class MoneyType { Null = -1, Coin = 0, Gem = 1 };
enum class MoneyTransactionType { Null = -1, Increase = 0, Decrease = 1 };
enum class MoneyTransactionResult { Null = -1, Success = 0, NotEnough = 1, Cancel = 2, Error = 3 };

// The enumeration names, as log lines show them ("Coin", "NotEnough"); a value
// outside the enumeration gives its number.
std::string ToName(MoneyType type);
std::string ToName(MoneyTransactionType type);
std::string ToName(MoneyTransactionResult result);

// The where/reason parameters that travel into analytics. Shared, not copied:
// a record keeps the caller's dictionary itself.
using MoneyParameters = std::map<std::string, std::any>;
using MoneyParametersPtr = std::shared_ptr<MoneyParameters>;

class MoneyTransactionData {
public:
    MoneyType moneyType = MoneyType::Null;
    MoneyTransactionType transactionType = MoneyTransactionType::Null;
    MoneyTransactionResult result = MoneyTransactionResult::Null;
    platform::Decimal amount;       // the amount asked for
    MoneyParametersPtr parameters;  // may be null

    // The entry "where" / "reason"; none when there are no parameters or no
    // such entry. An entry that is not text throws std::bad_any_cast.
    std::optional<std::string> where() const { return TextEntry("where"); }
    std::optional<std::string> reason() const { return TextEntry("reason"); }
    // Makes the dictionary when there is none, then adds or replaces the entry.
    void set_where(std::string value) { SetEntry("where", std::move(value)); }
    void set_reason(std::string value) { SetEntry("reason", std::move(value)); }

private:
    std::optional<std::string> TextEntry(const char* key) const;
    void SetEntry(const char* key, std::string value);
};

// A plain wallet-and-amount pair.
struct MoneyObject {
    MoneyType moneyType = MoneyType::Null;
    platform::Decimal amount;
};

}  // namespace DataSystem::Money
