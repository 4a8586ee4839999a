/*
 * Feeds the per-day coin counters from the hooks that MoneyNormal calls between storing and
 * emitting.
 */
#include "game/money/MoneyCoin.h"

#include "framework/history/UEHistory.h"

namespace DataSystem::Money {

using Morvane::UserEventHistorySystem::UEHistory;

void MoneyCoin::UEHistory_PlusMoney(const platform::Decimal& amount) {
    UEHistory::PlusAmountToday(UEHLibrary::plus_coin, amount);
}

void MoneyCoin::UEHistory_MinusMoney(const platform::Decimal& amount) {
    // The amount is positive here too; the counter, not the sign, marks spending.
    UEHistory::PlusAmountToday(UEHLibrary::minus_coin, amount);
}

}  // namespace DataSystem::Money
