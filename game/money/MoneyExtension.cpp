/*
 * Converts between wallet names, types and display text. The amount formatters share one number
 * pattern, and the icon variants only add the tag from GetTextIcon before or after it.
 */
#include "game/money/MoneyExtension.h"

#include "platform/core/Log.h"
#include "platform/values/TextUtil.h"

namespace DataSystem::Money {

MoneyType MoneyExtension::FromString(std::string_view moneyType) {
    // The table's keys must stay lower-case to be found: "GEM" becomes "gem" and matches.
    const std::string lower = platform::ToLowerInvariant(moneyType);
    for (const auto& [text, type] : dictStringToType)
        if (text == lower) return type;
    platform::Log::Error("Chưa code loại money này: " + lower);
    return MoneyType::Null;
}

std::string MoneyExtension::GetTextIcon(MoneyType moneyType) {
    switch (moneyType) {
        case MoneyType::Coin:
            return "<sprite=\"coin\" index=0>";
        case MoneyType::Gem:
            return "<sprite=\"gem\" index=0>";
        default:
            // The leading space parts the word from a number before it: 5 with an icon of type
            // Null reads "5 Null".
            return " Null";
    }
}

std::string MoneyExtension::StringFormat(std::string_view format,
                                         std::initializer_list<platform::FormatArg> args) {
    return platform::Format(format, args);
}

// The type does not affect the text. For 1234.5 the result is "1,234.5" or "1234.5", as # drops a
// missing decimal.
std::string MoneyExtension::ToString(MoneyType, const platform::Decimal& amount, bool thousandsSeparator) {
    return platform::Format(thousandsSeparator ? "{0:#,##0.##}" : "{0:0.##}", amount);
}

std::string MoneyExtension::ToStringWithIcon(MoneyType moneyType, const platform::Decimal& amount,
                                             bool thousandsSeparator) {
    return platform::Format(thousandsSeparator ? "{0:#,##0.##}{1}" : "{0:0.##}{1}", amount,
                            GetTextIcon(moneyType));
}

std::string MoneyExtension::ToStringWithIconReverse(MoneyType moneyType, const platform::Decimal& amount,
                                                    bool thousandsSeparator) {
    // The arguments keep their order; only the placeholders swap.
    return platform::Format(thousandsSeparator ? "{1}{0:#,##0.##}" : "{1}{0:0.##}", amount,
                            GetTextIcon(moneyType));
}

}  // namespace DataSystem::Money
