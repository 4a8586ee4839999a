#pragma once
// The phase of the level being played. Steering and crowd turning act only in
// Run, the board's highlights only in Merge, the fighters only in Fight.

namespace LevelSystem {

enum class GameState { WaitInput = 0, Run = 1, Merge = 2, Fight = 3 };

}  // namespace LevelSystem
