#pragma once
// The values that travel on the global player streams.

#include <cstdint>

namespace DataSystem {

// How a battle ended.
struct LevelCompleteInfo {
    bool win = false;        // the player's side won
    std::int32_t level = 0;  // the saved current level when the battle ended
    float coinEarned = 0;    // the coins the battle summed (the reward is computed from the level)
};

// A count that changed, e.g. the crowd's size.
struct IntChangeData {
    std::int32_t oldNumber = 0;
    std::int32_t newNumber = 0;
};

}  // namespace DataSystem
