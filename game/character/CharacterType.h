#pragma once
// The character type shared by the whole game, and its key texts: the keys of
// saved board cells, table rows and analytics event names.

#include <string>
#include <string_view>

namespace CharacterSystem {

enum class CharacterType { Null = -1, Melee = 0, Range = 1 };

struct CharacterTypeExtension {
    // "melee", "range", and "" for Null; an unknown value logs
    // "cannot find this character type<value>" and gives "".
    static std::string ToString(CharacterType type);
    // The type of a known text; an unknown text logs
    // "cannot find this character type<text>" and gives Null.
    static CharacterType FromString(std::string_view text);
};

}  // namespace CharacterSystem
