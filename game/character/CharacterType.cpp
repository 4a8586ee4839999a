/*
 * Maps character types to their key texts and back through one shared table, logging an error for
 * whatever has no row.
 */
#include "game/character/CharacterType.h"

#include <array>
#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace CharacterSystem {

namespace {

// Null has a row of its own, so converting it is a normal match and logs nothing. The text lookup
// is exact, so "Melee" with a capital is unknown and gives Null.
constexpr std::array<std::pair<CharacterType, std::string_view>, 3> kTexts{{
    {CharacterType::Melee, "melee"},
    {CharacterType::Range, "range"},
    {CharacterType::Null, ""},
}};

constexpr std::string_view kUnknown = "cannot find this character type";

}  // namespace

std::string CharacterTypeExtension::ToString(CharacterType type) {
    for (const auto& [t, text] : kTexts)
        if (t == type) return std::string(text);
    platform::Log::Error(std::string(kUnknown) + std::to_string(static_cast<int>(type)));
    return {};
}

CharacterType CharacterTypeExtension::FromString(std::string_view text) {
    for (const auto& [t, key] : kTexts)
        if (key == text) return t;
    platform::Log::Error(std::string(kUnknown) + std::string(text));
    return CharacterType::Null;
}

}  // namespace CharacterSystem
