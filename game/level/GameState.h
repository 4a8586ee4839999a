#pragma once
// The level's state, held by the level controller: steering, crowd turning,
// the board's highlights and the fighters act only in their own state.

#include <cstdint>

namespace LevelSystem {

enum class GameState : std::int32_t { WaitInput = 0, Run = 1, Merge = 2, Fight = 3 };

}  // namespace LevelSystem
