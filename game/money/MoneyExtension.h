#pragma once
// Money texts: wallet names to types, the inline sprite tags of the wallets,
// and amounts rounded to at most two decimals (invariant culture).

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "game/money/MoneyTransactionData.h"
#include "platform/values/CompositeFormat.h"

namespace DataSystem::Money {

struct MoneyExtension {
    static constexpr std::array<std::pair<std::string_view, MoneyType>, 2> dictStringToType{{
        {"coin", MoneyType::Coin},
        {"gem", MoneyType::Gem},
    }};

    // The type of the lower-cased text; an unknown text logs
    // "Chưa code loại money này: <text>" and gives Null.
    static MoneyType FromString(std::string_view moneyType);
    // <sprite="coin" index=0>, <sprite="gem" index=0>, else " Null".
    static std::string GetTextIcon(MoneyType moneyType);
    static std::string StringFormat(std::string_view format, std::initializer_list<platform::FormatArg> args);
    // "1,234,567.89" with the separator, "1234567.89" without.
    static std::string ToString(MoneyType moneyType, const platform::Decimal& amount,
                                bool thousandsSeparator);
    static std::string ToStringWithIcon(MoneyType moneyType, const platform::Decimal& amount,
                                        bool thousandsSeparator);
    static std::string ToStringWithIconReverse(MoneyType moneyType, const platform::Decimal& amount,
                                               bool thousandsSeparator);
};

}  // namespace DataSystem::Money
