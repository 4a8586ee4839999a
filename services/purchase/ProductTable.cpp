/*
 * Answers catalogue queries by scanning the rows in order, with no index or cache, so a change to
 * listRow shows in the next call. Lookups by id and by store id share FirstRow, and the
 * single-field getters copy the value out of the row it finds. GetPriceText looks nothing up: the
 * number comes from the caller and the unit from the table.
 */
#include "services/purchase/ProductTable.h"

#include "platform/core/Log.h"
#include "platform/values/CompositeFormat.h"
#include "platform/values/TextUtil.h"

namespace Morvane::IAPSystem {
namespace {

// The field argument is a pointer to the member to compare, so one loop serves both keys. On
// duplicates the first row wins, and an empty key matches a row whose field is empty. The result
// points into rows and dangles once that vector reallocates.
template <class Field>
const ProductRow* FirstRow(const std::vector<ProductRow>& rows, const std::string& key, Field field) {
    const std::string wanted = platform::ToLowerInvariant(key);
    for (const ProductRow& row : rows)
        if (platform::ToLowerInvariant(row.*field) == wanted) return &row;
    return nullptr;
}

}  // namespace

const ProductRow* ProductTable::GetRowByProductId(const std::string& productId) const {
    return FirstRow(listRow, productId, &ProductRow::m_productId);
}

const ProductRow* ProductTable::GetFirstRowByProductSlug(const std::string& productSlug) const {
    return FirstRow(listRow, productSlug, &ProductRow::m_productSlug);
}

std::optional<std::string> ProductTable::GetProductSlug(const std::string& productId) const {
    const ProductRow* row = GetRowByProductId(productId);
    // An empty optional means no row matched; a row with an empty store id still yields a value.
    return row ? std::optional<std::string>(row->m_productSlug) : std::nullopt;
}

std::optional<std::string> ProductTable::GetProductCategory(const std::string& productId) const {
    const ProductRow* row = GetRowByProductId(productId);
    return row ? std::optional<std::string>(row->m_productCategory) : std::nullopt;
}

std::optional<std::string> ProductTable::GetFirstProductId(const std::string& productSlug) const {
    const ProductRow* row = GetFirstRowByProductSlug(productSlug);
    return row ? std::optional<std::string>(row->m_productId) : std::nullopt;
}

std::vector<std::string> ProductTable::GetListProductId(ProductType productType) const {
    std::vector<std::string> out;
    for (const ProductRow& row : listRow)
        if (row.m_productType == productType) out.push_back(row.m_productId);
    return out;
}

std::vector<std::string> ProductTable::GetListProductSlug(ProductType productType) const {
    std::vector<std::string> out;
    for (const ProductRow& row : listRow)
        if (row.m_productType == productType) out.push_back(row.m_productSlug);
    return out;
}

float ProductTable::GetPriceByProductId(const std::string& productId) const {
    if (const ProductRow* row = GetRowByProductId(productId)) return row->m_price;
    platform::Log::Error("Product id does not exist in the database: " + productId);
    return -1;
}

std::string ProductTable::GetPriceText(float price, bool thousandsSeparator, bool reverseCurrencyUnit) const {
    // For 1234.5 and "$" the four formats give, in this order, "$1,234.5", "1,234.5$", "$1234.5"
    // and "1234.5$".
    const char* format = thousandsSeparator ? (reverseCurrencyUnit ? "{1}{0:#,##0.##}" : "{0:#,##0.##}{1}")
                                            : (reverseCurrencyUnit ? "{1}{0:0.##}" : "{0:0.##}{1}");
    // Only the outer blanks go: a unit of " USD" keeps its space after the number and loses it in
    // front.
    return platform::Trim(platform::Format(format, price, currencyUnit));
}

}  // namespace Morvane::IAPSystem
