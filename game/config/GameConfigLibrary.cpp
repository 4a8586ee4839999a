/*
 * Registers default settings, waits in a coroutine for the remote fetch to end or run out of time,
 * then parses one setting from JSON into a static list. AutoInitGameConfigManager starts the
 * chain, and WaitFetchTimeline calls ImportFromRemoteConfig at both of its exits. The getters do
 * not wait for that chain; each asks RemoteConfigManager for its key at the moment of the call. A
 * key string therefore has to be the same in the defaults table and in its getter.
 */
#include "game/config/GameConfigLibrary.h"

#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "reactive/MorvaneRx.h"

using Morvane::RemoteConfigSystem::FetchConfigStatus;
using Morvane::RemoteConfigSystem::RemoteConfigManager;

namespace {

// Named once because the table, the getter and the error log all use it; the other keys are
// written out in both places.
constexpr const char* kLevelsShowRemoveAdsPopup = "levels_show_remove_ads_popup";

// The three helpers fix the type asked for, which should match the type of the default: int
// settings use std::int32_t on both sides.
std::int32_t Int(const char* key) {
    return RemoteConfigManager::GetValue<std::int32_t>(key);
}
bool Bool(const char* key) {
    return RemoteConfigManager::GetValue<bool>(key);
}
std::string Text(const char* key) {
    return RemoteConfigManager::GetValue<std::string>(key);
}

}  // namespace

const RemoteConfigManager::ConfigCollection& GameConfigLibrary::defaultConfigForRemoteConfig() {
    using I = std::int32_t;
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid. I{...} gives each whole number the type that Int reads.
    static const RemoteConfigManager::ConfigCollection defaults{
        {"game_config_id", "local"},
        {"inter_interval", I{0}},
        {"inter_interval_from_rewarded", I{0}},
        {"inter_min_level_show", I{3}},
        {"app_open_ads_interval", I{30}},
        {"coin_rate_5_stars", I{1000}},
        {"enable_rate_pop_up", true},
        {"level_ask_rate", I{4}},
        {"level_enable_premium_character_buy", I{10}},
        {"gift_level_start", I{8}},
        {"coin_gift_watch_ads_multiplier", I{10}},
        {"coin_gift_level_attempt_step", I{4}},
        {"coin_gift_level_attempt_start", I{2}},
        {"character_gift_level_attempt_start", I{0}},
        {"character_gift_level_attempt_step", I{4}},
        {"require_internet", I{1}},
        {"enable_multiple_inters", false},
        {"enable_show_remove_ads_popup_in_game", false},
        {kLevelsShowRemoveAdsPopup, "[3, 10, 20, 30, 40]"},
        {"remove_ads_type", I{0}},
        {"enable_app_open_ads", true},
        {"app_open_ads_min_number_of_time_open_game", I{2}},
        {"enable_cross_ads", true},
        {"cross_ads_show_per_level", I{5}},
        {"enable_MRec_ads", true},
    };
    return defaults;
}

void GameConfigLibrary::AutoInitGameConfigManager() {
    platform::Log::Info("GameConfigManager.Init - Add default config to remote config");
    // The defaults go in before the routine starts, since its import reads the default text when
    // no fetch arrives.
    RemoteConfigManager::AddDefaultConfigCollection(defaultConfigForRemoteConfig());
    Morvane::RxSystem::MorvaneRx::RunCoroutine(WaitFetchTimeline());
}

platform::Routine GameConfigLibrary::WaitFetchTimeline() {
    platform::Log::Info("GameConfigManager.Init - Wait RemoteConfigManager start fetch");
    // These five yields come before the clock is read, so they do not count towards the start
    // timeout.
    for (int i = 0; i < 5; ++i) co_yield nullptr;
    const float t0 = platform::Time::realtimeSinceStartup();
    while (RemoteConfigManager::FetchConfigStatus() == FetchConfigStatus::NotFetch) {
        // The wait goes on while less than 60 seconds have passed; at exactly 60 it gives up,
        // imports what is available and ends the routine.
        if (!(waitStartFetchConfigTimeOut > platform::Time::realtimeSinceStartup() - t0)) {
            platform::Log::Error("GameConfigManager.Init - Wait RemoteConfigManager start fetch -> timeout");
            ImportFromRemoteConfig();
            co_return;
        }
        co_yield nullptr;
    }
    // The second limit has its own start time, so a fetch that began after 50 seconds still gets
    // its full 5.
    const float t1 = platform::Time::realtimeSinceStartup();
    while (RemoteConfigManager::FetchConfigStatus() == FetchConfigStatus::Fetching &&
           platform::Time::realtimeSinceStartup() - t1 < waitFetchConfigTimeOut)
        co_yield nullptr;
    // The status is read afresh: still Fetching here means the time limit ended the loop. The
    // cases only choose a log line, and the import below follows each of them.
    switch (RemoteConfigManager::FetchConfigStatus()) {
        case FetchConfigStatus::Fetching:
            platform::Log::Error("GameConfigManager.Init - Wait RemoteConfigManager fetch timeout");
            break;
        case FetchConfigStatus::FetchFailed:
            platform::Log::Error("GameConfigManager.Init - RemoteConfigManager fetch failed");
            break;
        case FetchConfigStatus::FetchSuccess:
            platform::Log::Info("GameConfigManager.Init - RemoteConfigManager fetch success");
            break;
        case FetchConfigStatus::NotFetch:
            break;
    }
    ImportFromRemoteConfig();
}

void GameConfigLibrary::ImportFromRemoteConfig() {
    const std::string text = levelsShowRemoveAdsPopup();
    try {
        const nlohmann::json parsed = nlohmann::json::parse(text);
        if (!parsed.is_array()) throw std::runtime_error("not a list");
        // Filled locally and moved over only when every item has passed, so a bad item halfway
        // leaves the old list whole.
        std::vector<int> levels;
        for (const nlohmann::json& item : parsed) {
            // "[3, 10]" gives 3 and 10; "[3, 10.5]" throws at the second item, and so does a
            // number in quotes. An empty array passes and clears the list.
            if (!item.is_number_integer()) throw std::runtime_error("not a list of integers");
            levels.push_back(item.get<int>());
        }
        listLevelShowRemoveAdsPopup = std::move(levels);
    } catch (const std::exception&) {
        platform::Log::Error(std::string("GameConfigManager - cannot read \"") + kLevelsShowRemoveAdsPopup +
                             "\" as a list of levels: " + text);
    }
}

std::string GameConfigLibrary::gameConfigId() {
    return Text("game_config_id");
}
int GameConfigLibrary::interInterval() {
    return Int("inter_interval");
}
int GameConfigLibrary::interIntervalFromRewarded() {
    return Int("inter_interval_from_rewarded");
}
int GameConfigLibrary::interMinLevelShow() {
    return Int("inter_min_level_show");
}
int GameConfigLibrary::appOpenAdsInterval() {
    return Int("app_open_ads_interval");
}
int GameConfigLibrary::coinRate5Stars() {
    return Int("coin_rate_5_stars");
}
bool GameConfigLibrary::enableRatePopUp() {
    return Bool("enable_rate_pop_up");
}
int GameConfigLibrary::levelAskRate() {
    return Int("level_ask_rate");
}
int GameConfigLibrary::levelEnablePremiumCharacterBuy() {
    return Int("level_enable_premium_character_buy");
}
int GameConfigLibrary::giftLevelStart() {
    return Int("gift_level_start");
}
int GameConfigLibrary::coinGiftWatchAdsMultiplier() {
    return Int("coin_gift_watch_ads_multiplier");
}
int GameConfigLibrary::coinGiftLevelAttemptStep() {
    return Int("coin_gift_level_attempt_step");
}
int GameConfigLibrary::coinGiftLevelAttemptStart() {
    return Int("coin_gift_level_attempt_start");
}
int GameConfigLibrary::characterGiftLevelAttemptStart() {
    return Int("character_gift_level_attempt_start");
}
int GameConfigLibrary::characterGiftLevelAttemptStep() {
    return Int("character_gift_level_attempt_step");
}
bool GameConfigLibrary::requireInternet() {
    return Int("require_internet") != 0;
}
bool GameConfigLibrary::enableMultipleInters() {
    return Bool("enable_multiple_inters");
}
bool GameConfigLibrary::enableShowRemoveAdsPopup() {
    return Bool("enable_show_remove_ads_popup_in_game");
}
std::string GameConfigLibrary::levelsShowRemoveAdsPopup() {
    // The raw text as it is now; the parsed list keeps the result of the last successful import,
    // so the two can differ.
    return Text(kLevelsShowRemoveAdsPopup);
}
int GameConfigLibrary::removeAdsType() {
    return Int("remove_ads_type");
}
bool GameConfigLibrary::enableAOA() {
    return Bool("enable_app_open_ads");
}
int GameConfigLibrary::appOpenAdsMinNumberOfTimeOpenGame() {
    return Int("app_open_ads_min_number_of_time_open_game");
}
bool GameConfigLibrary::enableCrossAds() {
    return Bool("enable_cross_ads");
}
int GameConfigLibrary::crossAdsShowPerLevel() {
    return Int("cross_ads_show_per_level");
}
bool GameConfigLibrary::enableMRecAds() {
    return Bool("enable_MRec_ads");
}
