/*
 * Converts between prize kinds and their texts by searching one small table in either direction,
 * logging an error when nothing matches.
 */
#include "game/data/ItemNameExtension.h"

#include <array>
#include <utility>

#include "platform/core/Log.h"

namespace DataSystem {

namespace {
// Both directions read these pairs, so a new kind needs one entry here. Null is listed too, which
// lets ToString find it without logging.
constexpr std::array<std::pair<ItemNameType, std::string_view>, 3> kTexts{{
    {ItemNameType::Null, ""},
    {ItemNameType::Coin, "coin"},
    {ItemNameType::Character, "character"},
}};
constexpr std::string_view kNotAvailable = "item name not available ";
}  // namespace

ItemNameType ItemNameExtension::FromString(std::string_view text) {
    for (const auto& [type, key] : kTexts)
        if (key == text) return type;
    platform::Log::Error(std::string(kNotAvailable) + std::string(text));
    return ItemNameType::Null;
}

std::string ItemNameExtension::ToString(ItemNameType type) {
    for (const auto& [t, text] : kTexts)
        if (t == type) return std::string(text);
    platform::Log::Error(std::string(kNotAvailable) + std::to_string(static_cast<int>(type)));
    return {};
}

}  // namespace DataSystem
