/*
 * Reads the game's configuration, open counts, wallet and event history, and passes each value to
 * a UserProperty that sends it only when it differs from the last one. SetAll runs the setters one
 * by one behind a guard, so a failing source costs only its own setter. The remembered values live
 * in one lazily made Properties object shared by all the setters.
 */
#include "game/analytics/AnalyticsSetUserProperty.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "framework/history/UEHistory.h"
#include "game/config/GameConfigLibrary.h"
#include "game/data/OpenGameDI.h"
#include "game/money/MoneyDI.h"
#include "platform/core/ExceptionText.h"
#include "services/analytics/UserProperty.h"

namespace {

using Morvane::AnalyticsSystem::UserProperty;
using Morvane::UserEventHistorySystem::UEHistory;

// Starting values must be ones that a source does not yield: a first real value equal to its
// starting value would count as unchanged and not be sent.
constexpr std::int32_t kNotSentNumber = -999;
constexpr const char* kNotSentText = "not_define";

// The coin figures are floats, while the gem figures and counters are 32-bit integers, which is
// why only the latter go through an integer conversion in their setters.
struct Properties {
    UserProperty<std::string> gameConfigId{AnalyticsSetUserProperty::game_config_id, kNotSentText};
    UserProperty<std::int32_t> sessionCount{AnalyticsSetUserProperty::session_count, kNotSentNumber};
    UserProperty<std::int32_t> loginDayCount{AnalyticsSetUserProperty::login_day_count, kNotSentNumber};
    UserProperty<float> coin{AnalyticsSetUserProperty::coin, kNotSentNumber};
    UserProperty<float> coinConsumed{AnalyticsSetUserProperty::coin_consumed, kNotSentNumber};
    UserProperty<float> totalCoin{AnalyticsSetUserProperty::total_coin, kNotSentNumber};
    UserProperty<std::int32_t> gem{AnalyticsSetUserProperty::gem, kNotSentNumber};
    UserProperty<std::int32_t> gemConsumed{AnalyticsSetUserProperty::gem_consumed, kNotSentNumber};
    UserProperty<std::int32_t> totalGem{AnalyticsSetUserProperty::total_gem, kNotSentNumber};
    UserProperty<std::int32_t> rewardedWatched{AnalyticsSetUserProperty::rewarded_watched, kNotSentNumber};
    UserProperty<std::int32_t> interWatched{AnalyticsSetUserProperty::inter_watched, kNotSentNumber};
};

// Made when the class is first used; remade by ResetForTests.
std::unique_ptr<Properties>& Slot() {
    // A function-local static is set up on the first call, so there is no dependence on the
    // initialization order of other files' globals.
    static std::unique_ptr<Properties> properties;
    return properties;
}

Properties& Get() {
    std::unique_ptr<Properties>& slot = Slot();
    // Also covers the first use after a reset, when all properties start again from their starting
    // values.
    if (!slot) slot = std::make_unique<Properties>();
    return *slot;
}

// An all-time event-history total as a whole number, fraction dropped; a
// total beyond the 32-bit range is held at its end.
std::int32_t TotalAsInt(const std::string& eventName) {
    // Computed in double because it holds both 32-bit limits exactly. A total of 12.9 gives 12,
    // and 3000000000 is held at 2147483647.
    const double total = std::trunc(static_cast<double>(UEHistory::GetTotalAmount(eventName)));
    // NaN fails both range checks below and would reach the cast, where converting it to an
    // integer is undefined.
    if (std::isnan(total)) return 0;
    if (total >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (total <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(total);
}

// One setter, guarded: a source that throws is logged and the next setter runs.
void Guarded(void (*setter)()) {
    // The refresh runs inside LogEvent before the event is handed over, so an exception escaping
    // from here would lose that event.
    try {
        setter();
    } catch (...) {
        platform::LogCurrentException();
    }
}

}  // namespace

void AnalyticsSetUserProperty::SetAll() {
    Guarded(&SetGameConfigId);
    Guarded(&SetSoLanVaSoNgayMoGame);
    Guarded(&SetCoin);
    Guarded(&SetCoinConsumed);
    Guarded(&SetTotalCoin);
    Guarded(&SetGem);
    Guarded(&SetGemConsumed);
    Guarded(&SetTotalGem);
    Guarded(&SetTotalRewardAdsWatched);
    Guarded(&SetTotalInterstitialAdsWatched);
}

void AnalyticsSetUserProperty::SetGameConfigId() {
    Get().gameConfigId.SetIfChanged(GameConfigLibrary::gameConfigId());
}

void AnalyticsSetUserProperty::SetSoLanVaSoNgayMoGame() {
    // Both counts share one guard in SetAll: if reading the first throws, the second is skipped
    // for that refresh too.
    Get().sessionCount.SetIfChanged(DataSystem::OpenGameDI::NumberOfTimeOpenGame());
    Get().loginDayCount.SetIfChanged(DataSystem::OpenGameDI::NumberOfDayOpenGame());
}

void AnalyticsSetUserProperty::SetCoin() {
    Get().coin.SetIfChanged(DataSystem::Money::MoneyDI::Coin().Amount().ToFloat());
}

void AnalyticsSetUserProperty::SetCoinConsumed() {
    // The history total is passed on as a float, fraction included, without the truncation and
    // limits that the gem totals get.
    Get().coinConsumed.SetIfChanged(UEHistory::GetTotalAmount(UEHLibrary::minus_coin));
}

void AnalyticsSetUserProperty::SetTotalCoin() {
    Get().totalCoin.SetIfChanged(UEHistory::GetTotalAmount(UEHLibrary::plus_coin));
}

void AnalyticsSetUserProperty::SetGem() {
    // A balance outside the 32-bit range throws here instead of being held at the limit as the
    // history totals are. Under SetAll this is logged and the property keeps its last sent value.
    Get().gem.SetIfChanged(DataSystem::Money::MoneyDI::Gem().Amount().ToInt32());
}

void AnalyticsSetUserProperty::SetGemConsumed() {
    Get().gemConsumed.SetIfChanged(TotalAsInt(UEHLibrary::minus_gem));
}

void AnalyticsSetUserProperty::SetTotalGem() {
    Get().totalGem.SetIfChanged(TotalAsInt(UEHLibrary::plus_gem));
}

void AnalyticsSetUserProperty::SetTotalRewardAdsWatched() {
    Get().rewardedWatched.SetIfChanged(TotalAsInt(UEHLibrary::watch_rewarded_ads));
}

void AnalyticsSetUserProperty::SetTotalInterstitialAdsWatched() {
    Get().interWatched.SetIfChanged(TotalAsInt(UEHLibrary::watch_inter_ads));
}

void AnalyticsSetUserProperty::ResetForTests() {
    // Drops the whole object; the next setter builds a new one, so each property is sent again at
    // its next refresh.
    Slot().reset();
}
