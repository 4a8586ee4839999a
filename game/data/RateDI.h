#pragma once
// How often the rate popup has opened, under the save root "rate_game".

namespace DataSystem {

class RateDI {
public:
    static constexpr const char* rate_game_key = "rate_game";
    static constexpr const char* open_count_key = "open_count";

    static int OpenCount();
    static void OpenCount(int value);
    static void IncreaseOpenCount();
};

}  // namespace DataSystem
