/*
 * Converts between animation types and animator state names by scanning one table in either
 * direction. A value or name with no row is logged as an error and still yields a result, so
 * callers have to expect an empty name or Null.
 */
#include "game/character/CharacterAnimType.h"

#include <array>
#include <utility>

#include "platform/core/Log.h"

namespace CharacterSystem {

namespace {

// Null has no row, so asking for its name counts as an error. Matching is exact: "pick up" is
// written with a space, and "pickup" would give Null.
constexpr std::array<std::pair<CharacterAnimType, std::string_view>, 9> kNames{{
    {CharacterAnimType::Idle, "idle"},
    {CharacterAnimType::Attack, "attack"},
    {CharacterAnimType::Pickup, "pick up"},
    {CharacterAnimType::Land, "land"},
    {CharacterAnimType::Die, "die"},
    {CharacterAnimType::Run, "run"},
    {CharacterAnimType::Walk, "walk"},
    {CharacterAnimType::Jump, "jump"},
    {CharacterAnimType::Celebrate, "celebrate"},
}};

constexpr std::string_view kUnknown = "anim type not exist ";

// The value's name for the log line: its enumerator, else its number.
std::string NameOf(CharacterAnimType animType) {
    if (animType == CharacterAnimType::Null) return "Null";
    return std::to_string(static_cast<int>(animType));
}

}  // namespace

std::string CharacterAnimNameExtension::ToString(CharacterAnimType animType) {
    for (const auto& [t, name] : kNames)
        if (t == animType) return std::string(name);
    platform::Log::Error(std::string(kUnknown) + NameOf(animType));
    return {};
}

CharacterAnimType CharacterAnimNameExtension::FromString(std::string_view text) {
    for (const auto& [t, name] : kNames)
        if (name == text) return t;
    platform::Log::Error(std::string(kUnknown) + std::string(text));
    return CharacterAnimType::Null;
}

}  // namespace CharacterSystem
