#pragma once
// The game's eleven user properties, each remembering the last value handed
// to analytics so that only changes are sent. SetAll reads every source and
// sends, in a fixed order, each property whose value changed; the starting
// last value is -999 (numbers) or "not_define" (text), so the first SetAll
// sends them all. Main thread.
//
// A source that cannot be read (a damaged saved value) is logged and its
// property skipped: the refresh never stops the event that asked for it, nor
// the start-up sequence.

class AnalyticsSetUserProperty {
public:
    static constexpr const char* game_config_id = "game_config_id";
    static constexpr const char* session_count = "session_count";
    static constexpr const char* login_day_count = "login_day_count";
    static constexpr const char* coin = "coin";
    static constexpr const char* coin_consumed = "coin_consumed";
    static constexpr const char* total_coin = "total_coin";
    static constexpr const char* gem = "gem";
    static constexpr const char* gem_consumed = "gem_consumed";
    static constexpr const char* total_gem = "total_gem";
    static constexpr const char* rewarded_watched = "rewarded_watched";
    static constexpr const char* inter_watched = "inter_watched";

    // Every property, in the order above.
    static void SetAll();

    static void SetGameConfigId();
    // The app-start count and the day count.
    static void SetSoLanVaSoNgayMoGame();
    static void SetCoin();
    static void SetCoinConsumed();
    static void SetTotalCoin();
    static void SetGem();
    static void SetGemConsumed();
    static void SetTotalGem();
    static void SetTotalRewardAdsWatched();
    static void SetTotalInterstitialAdsWatched();

    // Tests: every property forgets its last value.
    static void ResetForTests();
};
