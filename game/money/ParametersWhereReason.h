#pragma once
// The money module's builder of where/reason dictionaries.

#include <string>

#include "game/money/MoneyTransactionData.h"

namespace DataSystem::Money {

struct ParametersWhereReason {
    static constexpr const char* where_key = "where";
    static constexpr const char* reason_key = "reason";
    // A new dictionary with "where" and "reason" for each text that is not
    // empty; possibly empty, never null.
    static MoneyParametersPtr Create(const std::string& where, const std::string& reason);
};

}  // namespace DataSystem::Money
