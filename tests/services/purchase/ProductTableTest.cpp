// The catalogue's price texts and rounding over currencies and amounts, its
// lookups (case ignored), the currency units by language (case kept) and the
// product kinds by text.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "services/purchase/CurrencyUnitTable.h"
#include "services/purchase/ProductTable.h"
#include "services/purchase/ProductTypeExtension.h"

namespace Morvane::IAPSystem {
namespace {

// One row of the price table: the amount, the unit, the two flags in the order GetPriceText()
// takes them after the price, and the exact text expected. A null unit is not allowed, since it is
// assigned to the table's string.
struct PriceCase {
    float price;
    const char* unit;
    bool thousands;
    bool reverse;
    const char* text;
};

// Together the rows fix the number format: at most two decimals, no trailing zeros and no bare
// decimal point. So 1234.5 stays "1234.5", 0.999 rounds up to "1" and 0.004 falls to "0". The
// thousands flag adds the commas and the reverse flag puts the unit in front.
TEST(ProductTableTest, PriceTexts) {
    const PriceCase cases[] = {
        {1234.5f, "$", false, false, "1234.5$"},
        {1234.5f, "$", false, true, "$1234.5"},
        {1234.5f, "$", true, false, "1,234.5$"},
        {1234.5f, "$", true, true, "$1,234.5"},
        {2, "$", true, false, "2$"},
        {0.999f, "$", true, false, "1$"},
        {0.125f, "$", false, false, "0.13$"},  // halves away from zero
        {0.005f, "$", false, false, "0.01$"},
        {0.004f, "$", false, false, "0$"},
        {1234567.8f, "€", true, false, "1,234,568€"},  // a float keeps seven digits
        {99999, " đ", true, false, "99,999 đ"},        // only the ends of the whole text are trimmed
        {1234.5f, " đ", false, true, "đ1234.5"},
        {12.5f, "", true, true, "12.5"},
        {-1, "$", true, false, "-1$"},
    };
    // Each row gets a new table, so the unit set for one row cannot carry over into the next.
    for (const PriceCase& c : cases) {
        ProductTable table;
        table.currencyUnit = c.unit;
        EXPECT_EQ(table.GetPriceText(c.price, c.thousands, c.reverse), c.text)
            << c.price << " " << c.unit << " " << c.thousands << c.reverse;
    }
    ProductTable table;
    // currencyUnit is left untouched here, so this also pins "$" as the unit of a new table.
    // 4321.75 is exact in a float, so no rounding is involved.
    EXPECT_EQ(table.GetPriceText(4321.75f), "4,321.75$");  // the default: separator on, unit after
}

// The two consumables are separated by another kind, so a lookup by kind has to go through the
// whole list and keep row order. Their last field, the category, is empty.
void FillCatalogue(ProductTable& table) {
    table.listRow = {{"remove_ads_forever", ProductType::NonConsumable, "com.game.noads", 2.99f, "ads"},
                     {"coins_100", ProductType::Consumable, "com.game.coins100", 0.99f, ""},
                     {"vip", ProductType::Subscription, "com.game.vip", 4.99f, "vip"},
                     {"coins_500", ProductType::Consumable, "com.game.coins500", 3.99f, ""}};
}

TEST(ProductTableTest, LookupsIgnoreCaseAndAnUnknownIdIsLoggedWithMinusOne) {
    platform::LogCapture log;
    ProductTable table;
    FillCatalogue(table);
    // Asserted rather than expected, because the next line dereferences the row.
    ASSERT_NE(table.GetRowByProductId("Remove_Ads_FOREVER"), nullptr);
    EXPECT_EQ(table.GetRowByProductId("Remove_Ads_FOREVER")->productSlug(), "com.game.noads");
    EXPECT_EQ(table.GetFirstProductId("COM.GAME.VIP"), "vip");
    // An unknown id gives no value at all, which a caller can tell apart from an empty slug.
    EXPECT_EQ(table.GetProductSlug("nothing"), std::nullopt);
    EXPECT_EQ(table.GetProductCategory("VIP"), "vip");
    EXPECT_EQ(table.GetListProductId(ProductType::Consumable),
              (std::vector<std::string>{"coins_100", "coins_500"}));
    EXPECT_EQ(table.GetListProductSlug(ProductType::Subscription),
              (std::vector<std::string>{"com.game.vip"}));
    EXPECT_FLOAT_EQ(table.GetPriceByProductId("coins_500"), 3.99f);
    EXPECT_EQ(table.GetPriceTextByProductId("coins_500", false, true), "$3.99");
    // The price of an unknown id is -1 and goes through the same formatting as a real price, so
    // the caller gets "-1$" and the log entry is the clearer sign of the error.
    EXPECT_EQ(table.GetPriceTextByProductId("missing"), "-1$");
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Error, "Product id does not exist in the database: missing"));
}

TEST(ProductTableTest, CurrencyUnitsByLanguageCompareTheIdExactly) {
    platform::LogCapture log;
    CurrencyUnitTable table;
    // "vi" is listed twice on purpose: the lookup returns the first matching row, "đ", and the
    // later "VND" is not reached.
    table.listRow = {{"vi", "đ"}, {"en", "$"}, {"vi", "VND"}};
    EXPECT_EQ(table.GetCurrencyUnit("vi"), "đ");
    EXPECT_EQ(table.GetCurrencyUnit("en"), "$");
    EXPECT_EQ(table.GetRowByLanguageId("EN"), nullptr);
    // An unknown language gives an empty unit, whereas GetRowByLanguageId() gives null.
    EXPECT_EQ(table.GetCurrencyUnit("EN"), "");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Language id does not exist in the database: EN"));
}

TEST(ProductTableTest, ProductKindsByText) {
    EXPECT_EQ(ProductTypeExtension::FromString("consumable"), ProductType::Consumable);
    EXPECT_EQ(ProductTypeExtension::FromString("non_consumable"), ProductType::NonConsumable);
    EXPECT_EQ(ProductTypeExtension::FromString("subscription"), ProductType::Subscription);
    try {
        // A capital letter is enough to be refused: kinds are matched by exact text, unlike
        // product ids and slugs.
        ProductTypeExtension::FromString("Consumable");
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Không có loại product type này: Consumable");
    }
}

}  // namespace
}  // namespace Morvane::IAPSystem
