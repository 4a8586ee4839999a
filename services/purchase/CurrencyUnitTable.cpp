/*
 * Finds currency units by a linear scan over the asset's rows, with GetCurrencyUnit built on
 * GetRowByLanguageId.
 */
#include "services/purchase/CurrencyUnitTable.h"

#include "platform/core/Log.h"

namespace Morvane::IAPSystem {

const CurrencyUnitRow* CurrencyUnitTable::GetRowByLanguageId(const std::string& languageId) const {
    // The pointer handed out leads into listRow, so it must not be kept across a change to that
    // list.
    for (const CurrencyUnitRow& row : listRow)
        if (row.languageId == languageId) return &row;
    return nullptr;
}

std::string CurrencyUnitTable::GetCurrencyUnit(const std::string& languageId) const {
    if (const CurrencyUnitRow* row = GetRowByLanguageId(languageId)) return row->currencyUnit;
    platform::Log::Error("Language id does not exist in the database: " + languageId);
    return "";
}

}  // namespace Morvane::IAPSystem
