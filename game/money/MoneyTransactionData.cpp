/*
 * Names the enumerations for logs and reads or writes text entries in a record's optional, shared
 * parameter dictionary.
 */
#include "game/money/MoneyTransactionData.h"

namespace DataSystem::Money {

std::string ToName(MoneyType type) {
    switch (type) {
        case MoneyType::Null:
            return "Null";
        case MoneyType::Coin:
            return "Coin";
        case MoneyType::Gem:
            return "Gem";
    }
    // Reached only by values without a case, so 7 gives "7". With no default label, compilers can
    // warn about an enumerator left unnamed.
    return std::to_string(static_cast<int>(type));
}

std::string ToName(MoneyTransactionType type) {
    switch (type) {
        case MoneyTransactionType::Null:
            return "Null";
        case MoneyTransactionType::Increase:
            return "Increase";
        case MoneyTransactionType::Decrease:
            return "Decrease";
    }
    return std::to_string(static_cast<int>(type));
}

std::string ToName(MoneyTransactionResult result) {
    switch (result) {
        case MoneyTransactionResult::Null:
            return "Null";
        case MoneyTransactionResult::Success:
            return "Success";
        case MoneyTransactionResult::NotEnough:
            return "NotEnough";
        case MoneyTransactionResult::Cancel:
            return "Cancel";
        case MoneyTransactionResult::Error:
            return "Error";
    }
    return std::to_string(static_cast<int>(result));
}

std::optional<std::string> MoneyTransactionData::TextEntry(const char* key) const {
    if (!parameters) return std::nullopt;
    // find leaves the shared dictionary unchanged, where operator[] would insert an empty entry.
    auto it = parameters->find(key);
    if (it == parameters->end()) return std::nullopt;
    // The stored type must be exactly std::string; a string literal put into the map directly is
    // held as const char* and throws.
    return std::any_cast<std::string>(it->second);
}

void MoneyTransactionData::SetEntry(const char* key, std::string value) {
    // An existing dictionary is changed in place, so every record sharing it sees the new entry.
    if (!parameters) parameters = std::make_shared<MoneyParameters>();
    (*parameters)[key] = std::move(value);
}

}  // namespace DataSystem::Money
