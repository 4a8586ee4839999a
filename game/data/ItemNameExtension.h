#pragma once
// The kinds of lucky-wheel prize and their texts in the prize table.

#include <string>
#include <string_view>

namespace DataSystem {

enum class ItemNameType { Null = -1, Coin = 0, Character = 1 };

struct ItemNameExtension {
    // Exact (case-sensitive); an unknown text logs "item name not available <text>" and gives Null.
    static ItemNameType FromString(std::string_view text);
    // "coin", "character", "" for Null; a value outside logs
    // "item name not available <value>" and gives "".
    static std::string ToString(ItemNameType type);
};

}  // namespace DataSystem
