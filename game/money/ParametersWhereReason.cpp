/*
 * Fills a shared dictionary key by key; an empty text leaves its key absent rather than mapped to
 * an empty string.
 */
#include "game/money/ParametersWhereReason.h"

namespace DataSystem::Money {

MoneyParametersPtr ParametersWhereReason::Create(const std::string& where, const std::string& reason) {
    auto parameters = std::make_shared<MoneyParameters>();
    if (!where.empty()) (*parameters)[where_key] = where;
    if (!reason.empty()) (*parameters)[reason_key] = reason;
    return parameters;
}

}  // namespace DataSystem::Money
