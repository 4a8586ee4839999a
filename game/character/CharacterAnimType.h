#pragma once
// The animations of a character and the animator state names that play them.

#include <string>
#include <string_view>

namespace CharacterSystem {

enum class CharacterAnimType {
    Null = -1,
    Idle = 0,
    Attack = 1,
    Pickup = 2,
    Land = 3,
    Die = 4,
    Run = 5,
    Walk = 6,
    Jump = 7,
    Celebrate = 8,
};

struct CharacterAnimNameExtension {
    // The state name; an unknown value (Null included) logs
    // "anim type not exist <value>" and gives "".
    static std::string ToString(CharacterAnimType animType);
    // The type of a state name; an unknown name logs "anim type not exist <name>"
    // and gives Null.
    static CharacterAnimType FromString(std::string_view text);
};

}  // namespace CharacterSystem
