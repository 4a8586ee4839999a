/*
 * Keeps one saved counter; the increase reads it, adds one and writes it back, starting from zero.
 */
#include "game/data/RateDI.h"

#include "game/data/SavedValue.h"

namespace DataSystem {

int RateDI::OpenCount() {
    return SavedValue(rate_game_key, open_count_key).GetInt(0);
}
void RateDI::OpenCount(int value) {
    SavedValue(rate_game_key, open_count_key).SetInt(value);
}
void RateDI::IncreaseOpenCount() {
    OpenCount(OpenCount() + 1);
}

}  // namespace DataSystem
