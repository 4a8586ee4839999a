#pragma once
// The product catalogue, a data asset of engine data: the currency of its
// prices and one row per product (the game's id, the store's id, kind, price,
// category). Lookups by id or store id ignore case. Main thread.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "services/purchase/ProductType.h"

namespace Morvane::IAPSystem {

class ProductRow {
public:
    std::string m_productId;  // the game's name of the product
    ProductType m_productType = ProductType::Consumable;
    std::string m_productSlug;  // the product's id in the store
    float m_price = 0;          // in the table's currency
    std::string m_productCategory;

    const std::string& productId() const { return m_productId; }
    ProductType productType() const { return m_productType; }
    const std::string& productSlug() const { return m_productSlug; }
    float price() const { return m_price; }
    const std::string& productCategory() const { return m_productCategory; }

    void Fields(platform::FieldVisitor& v) {
        v("productId", m_productId);
        v("productType", m_productType);
        v("productSlug", m_productSlug);
        v("price", m_price);
        v("productCategory", m_productCategory);
    }
};

class ProductTable : public platform::Asset {
public:
    std::string currencyUnit = "$";
    std::string isoCurrencyCode = "USD";
    std::vector<ProductRow> listRow;

    void Fields(platform::FieldVisitor& v) override {
        v("currencyUnit", currencyUnit);
        v("isoCurrencyCode", isoCurrencyCode);
        v("listRow", listRow);
    }

    const std::vector<ProductRow>& Rows() const { return listRow; }
    // The first row whose id (or store id) equals the argument, case ignored; nullptr when none.
    const ProductRow* GetRowByProductId(const std::string& productId) const;
    const ProductRow* GetFirstRowByProductSlug(const std::string& productSlug) const;
    // That field of the row found by id (by store id for the id); none when no row matches.
    std::optional<std::string> GetProductSlug(const std::string& productId) const;
    std::optional<std::string> GetProductCategory(const std::string& productId) const;
    std::optional<std::string> GetFirstProductId(const std::string& productSlug) const;
    // The ids, or the store ids, of every row of that kind, in row order.
    std::vector<std::string> GetListProductId(ProductType productType) const;
    std::vector<std::string> GetListProductSlug(ProductType productType) const;
    // The row's price; -1 with an error log when no row has the id.
    float GetPriceByProductId(const std::string& productId) const;

    // The price as display text: at most two decimals, "," between thousands
    // when asked, the unit after the number unless reversed; the whole text trimmed.
    std::string GetPriceText(float price, bool thousandsSeparator, bool reverseCurrencyUnit) const;
    std::string GetPriceText(float price) const { return GetPriceText(price, true, false); }
    std::string GetPriceTextByProductId(const std::string& productId, bool thousandsSeparator,
                                        bool reverseCurrencyUnit) const {
        return GetPriceText(GetPriceByProductId(productId), thousandsSeparator, reverseCurrencyUnit);
    }
    std::string GetPriceTextByProductId(const std::string& productId) const {
        return GetPriceTextByProductId(productId, true, false);
    }
};

}  // namespace Morvane::IAPSystem
