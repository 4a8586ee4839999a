#pragma once
// Currency units by language, a data asset of engine data. Lookups compare
// the language id exactly. Main thread.

#include <string>
#include <vector>

#include "platform/core/Asset.h"

namespace Morvane::IAPSystem {

struct CurrencyUnitRow {
    std::string languageId;
    std::string currencyUnit;
    void Fields(platform::FieldVisitor& v) {
        v("languageId", languageId);
        v("currencyUnit", currencyUnit);
    }
};

class CurrencyUnitTable : public platform::Asset {
public:
    std::vector<CurrencyUnitRow> listRow;
    void Fields(platform::FieldVisitor& v) override { v("listRow", listRow); }

    const std::vector<CurrencyUnitRow>& Rows() const { return listRow; }
    // The first row of that language (case-sensitive); nullptr when none.
    const CurrencyUnitRow* GetRowByLanguageId(const std::string& languageId) const;
    // That row's unit; the empty text with an error log when none.
    std::string GetCurrencyUnit(const std::string& languageId) const;
};

}  // namespace Morvane::IAPSystem
