/*
 * Turns moments of the game into named events and routes each to the analytics manager, the
 * attribution SDK or the analytics SDK. Operations that go through the generic LogEvent overloads
 * can have the user properties refreshed before the event is handed on; the others call their
 * target directly. Local helpers build the shapes that several events share: the placement text,
 * the money parameters and the pair of level events. The class keeps no state itself: the
 * milestone flags are saved by AnalyticsDI and the last sent property values are held by
 * AnalyticsSetUserProperty.
 */
#include "game/analytics/AnalyticsLogEventLibrary.h"

#include <utility>

#include "game/analytics/AnalyticsDI.h"
#include "game/analytics/AnalyticsSetUserProperty.h"
#include "platform/core/Log.h"
#include "platform/sdk/analytics/AnalyticsSdk.h"
#include "platform/sdk/attribution/AttributionSdk.h"
#include "platform/values/TextUtil.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/UserProperty.h"

using Morvane::AnalyticsSystem::AnalyticsManager;

namespace {

// Spaces become "_" first, then the text is lower-cased.
std::string PlacementPart(const std::string& text) {
    // Works on a copy because the caller's text is const. Only the space character is replaced,
    // one for one, so two spaces in a row become two underscores.
    std::string replaced = text;
    for (char& c : replaced)
        if (c == ' ') c = '_';
    return platform::ToLowerInvariant(replaced);
}

// Both parts are cleaned separately and joined with one more underscore: where "Main Menu" and
// reason "Next Level" give "main_menu_next_level". An empty part still leaves the joining
// underscore.
AnalyticsLogEventLibrary::DictParameter Placement(const std::string& where, const std::string& reason) {
    return {{"placement", PlacementPart(where) + "_" + PlacementPart(reason)}};
}

// Goes around the analytics manager, so neither its checks nor the user-property refresh apply to
// these events.
void Attribution(const std::string& eventName) {
    platform::sdk::AttributionSdk::Instance().SendEvent(eventName);
}

// "where", "reason", "amount"; an absent text stays an absent value.
AnalyticsLogEventLibrary::DictParameter MoneyParameters(std::int32_t amount,
                                                        const std::optional<std::string>& where,
                                                        const std::optional<std::string>& reason) {
    // All three keys are present in every case. An absent text becomes an empty std::any rather
    // than an empty string, which keeps "not given" distinct from "given but blank".
    return {{"where", where ? std::any(*where) : std::any()},
            {"reason", reason ? std::any(*reason) : std::any()},
            {"amount", std::any(amount)}};
}

// "<name>" {"level": L}, then "level_L_<suffix>", with the engine log line first.
void CampLevel(const char* eventName, const char* suffix, int level) {
    // The same padded text serves the log line, the parameter and the second event's name. Level 7
    // started gives "play_level" with level "007", then "level_007_start".
    const std::string text = AnalyticsLogEventLibrary::GetLevelString(level);
    platform::Log::Info(std::string(eventName) + ": " + text);
    // The dictionary type is spelled out so that the braces select the dictionary overload of
    // LogEvent.
    AnalyticsLogEventLibrary::LogEvent(eventName, AnalyticsLogEventLibrary::DictParameter{{"level", text}},
                                       true);
    // This asks for a second refresh, which sends only properties that changed since the one just
    // before it.
    AnalyticsLogEventLibrary::LogEvent("level_" + text + "_" + suffix, true);
}

}  // namespace

// ------------------------------------------------------------------ generic senders

void AnalyticsLogEventLibrary::LogEvent(const std::string& eventName, bool setAllUserProperty) {
    // The refresh comes before the event, so that the event follows the current property values.
    // SetAll logs a failing source instead of throwing, so the event is still handed on.
    if (setAllUserProperty) AnalyticsSetUserProperty::SetAll();
    AnalyticsManager::LogEvent(eventName);
}

void AnalyticsLogEventLibrary::LogEvent(const std::string& eventName, const ParameterObject& parameter,
                                        bool setAllUserProperty) {
    if (setAllUserProperty) AnalyticsSetUserProperty::SetAll();
    AnalyticsManager::LogEvent(eventName, parameter);
}

void AnalyticsLogEventLibrary::LogEvent(const std::string& eventName, const std::string& parameterName,
                                        std::any parameterValue, bool setAllUserProperty) {
    // Wraps the pair and leaves the refresh to the ParameterObject overload; refreshing here as
    // well would do it twice. The value is moved, as this by-value parameter is not needed
    // afterwards.
    LogEvent(eventName, ParameterObject(parameterName, std::move(parameterValue)), setAllUserProperty);
}

void AnalyticsLogEventLibrary::LogEvent(const std::string& eventName,
                                        const std::vector<ParameterObject>& listParameter,
                                        bool setAllUserProperty) {
    if (setAllUserProperty) AnalyticsSetUserProperty::SetAll();
    AnalyticsManager::LogEvent(eventName, listParameter);
}

void AnalyticsLogEventLibrary::LogEvent(const std::string& eventName, const DictParameter& dictParameter,
                                        bool setAllUserProperty) {
    if (setAllUserProperty) AnalyticsSetUserProperty::SetAll();
    AnalyticsManager::LogEvent(eventName, dictParameter);
}

std::string AnalyticsLogEventLibrary::GetLevelString(int level) {
    // Padding sets a minimum width and cuts nothing: 7 becomes "007", 42 becomes "042" and 1000
    // stays "1000".
    return Morvane::AnalyticsSystem::PadLeft(std::to_string(level), 3, '0');
}

// ------------------------------------------------------------------ play

void AnalyticsLogEventLibrary::OpenApp() {
    platform::Log::Info("open_app");
    LogEvent("open_app", true);
}

void AnalyticsLogEventLibrary::StartCampLevel(int level) {
    CampLevel("play_level", "start", level);
}

void AnalyticsLogEventLibrary::WinCampLevel(int level) {
    CampLevel("win_level", "win", level);
}

void AnalyticsLogEventLibrary::LoseCampLevel(int level) {
    CampLevel("lose_level", "lose", level);
}

// ------------------------------------------------------------------ money

void AnalyticsLogEventLibrary::PlusCoin(std::int32_t amount, const std::optional<std::string>& where,
                                        const std::optional<std::string>& reason) {
    // Uses the generic sender for its refresh, so the coin properties are brought up to date
    // before the gain is reported.
    LogEvent("plus_coin", MoneyParameters(amount, where, reason), true);
}

void AnalyticsLogEventLibrary::MinusCoin(std::int32_t amount, const std::optional<std::string>& where,
                                         const std::optional<std::string>& reason) {
    // Calls the manager directly, which is what leaves out the refresh; the two gem operations do
    // the same.
    AnalyticsManager::LogEvent("minus_coin", MoneyParameters(amount, where, reason));
}

void AnalyticsLogEventLibrary::PlusGem(std::int32_t amount, const std::optional<std::string>& where,
                                       const std::optional<std::string>& reason) {
    AnalyticsManager::LogEvent("plus_gem", MoneyParameters(amount, where, reason));
}

void AnalyticsLogEventLibrary::MinusGem(std::int32_t amount, const std::optional<std::string>& where,
                                        const std::optional<std::string>& reason) {
    AnalyticsManager::LogEvent("minus_gem", MoneyParameters(amount, where, reason));
}

// ------------------------------------------------------------------ interstitial funnel

void AnalyticsLogEventLibrary::InterAdsAttempt() {
    // Carries no placement, so an attempt can be counted even when the request names no where or
    // reason.
    LogEvent("inter_attempt", true);
}

void AnalyticsLogEventLibrary::InterAdsAvailable(const std::string& where, const std::string& reason) {
    LogEvent("inter_available", Placement(where, reason), true);
}

void AnalyticsLogEventLibrary::InterAdsNotAvailable(const std::string& where, const std::string& reason) {
    LogEvent("inter_not_available", Placement(where, reason), true);
}

void AnalyticsLogEventLibrary::InterAdsStart(const std::string& where, const std::string& reason) {
    LogEvent("inter_start", Placement(where, reason), true);
    // Sent on its own path after the analytics event, so a manager that drops "inter_start" does
    // not hold this one back.
    Attribution("af_inters");
}

void AnalyticsLogEventLibrary::InterAdsStartFail(const std::string& where, const std::string& reason) {
    LogEvent("inter_start_fail", Placement(where, reason), true);
}

void AnalyticsLogEventLibrary::InterAdsEnd(const std::string& where, const std::string& reason) {
    LogEvent("inter_end", Placement(where, reason), true);
}

// ------------------------------------------------------------------ rewarded funnel

void AnalyticsLogEventLibrary::RewardAdsAttempt() {
    LogEvent("reward_attempt", true);
}

void AnalyticsLogEventLibrary::RewardedAdsAvailable(const std::string& where, const std::string& reason) {
    LogEvent("rewarded_available", Placement(where, reason), true);
}

void AnalyticsLogEventLibrary::RewardedAdsNotAvailable(const std::string& where, const std::string& reason) {
    LogEvent("rewarded_not_available", Placement(where, reason), true);
}

void AnalyticsLogEventLibrary::RewardedAdsStart(const std::string& where, const std::string& reason) {
    LogEvent("rewarded_start", Placement(where, reason), true);
    // As with interstitials, the attribution event has no placement; only the analytics event
    // tells where the ad was started.
    Attribution("af_reward");
}

void AnalyticsLogEventLibrary::RewardedAdsStartFail(const std::string& where, const std::string& reason) {
    LogEvent("rewarded_start_fail", Placement(where, reason), true);
}

void AnalyticsLogEventLibrary::RewardedAdsSkip(const std::string& where, const std::string& reason) {
    LogEvent("rewarded_skip", Placement(where, reason), true);
}

void AnalyticsLogEventLibrary::RewardedAdsFinish(const std::string& where, const std::string& reason) {
    LogEvent("rewarded_finish", Placement(where, reason), true);
}

// ------------------------------------------------------------------ app-open and revenue

void AnalyticsLogEventLibrary::OpenAdsSuccess() {
    LogEvent("open_app_ads_success", true);
    Attribution("af_AOA");
}

void AnalyticsLogEventLibrary::Backend_AdImpression(const Morvane::AdsSystem::OnAdsPaidData& data) {
    using platform::sdk::Parameter;
    // The list is built once and used for both events, so their values cannot differ. Revenue is
    // passed on as it stands in the record, next to its currency, with no conversion here.
    const std::vector<Parameter> parameters = {
        Parameter("ad_platform", data.adsServiceName),
        Parameter("ad_source", data.adsNetworkName),
        Parameter("ad_unit_name", data.adsUnit),
        Parameter("ad_format", data.adsFormat),
        Parameter("value", data.revenue),
        Parameter("currency", data.currency),
    };
    platform::sdk::AnalyticsSdk& sdk = platform::sdk::AnalyticsSdk::Instance();
    sdk.LogEvent("ad_impression", parameters);
    sdk.LogEvent("ad_impression_abi", parameters);
}

// ------------------------------------------------------------------ rewards

void AnalyticsLogEventLibrary::RewardCharacter(CharacterSystem::CharacterType characterType) {
    // The event name ends in the text from CharacterTypeExtension, so changing that text also
    // changes the name under which the reward is reported.
    LogEvent("reward_" + CharacterSystem::CharacterTypeExtension::ToString(characterType), true);
}

void AnalyticsLogEventLibrary::RewardFinishLevel(bool win) {
    // The outcome is part of the event name and not a parameter, so wins and losses are counted as
    // two separate events.
    LogEvent(win ? "reward_end_win" : "reward_end_lose", true);
}

void AnalyticsLogEventLibrary::RewardSpin() {
    LogEvent("reward_spin", true);
}

void AnalyticsLogEventLibrary::RewardKey() {
    LogEvent("reward_key", true);
}

void AnalyticsLogEventLibrary::TundrelRewardAddCharacter(CharacterSystem::CharacterType characterType) {
    // Forwards to the screen's operation so that both senders share one event name. Each call
    // sends an event: using both paths for the same reward would report it twice.
    RewardCharacter(characterType);
}

void AnalyticsLogEventLibrary::TundrelRewardLevelFinished(bool isWinning) {
    RewardFinishLevel(isWinning);
}

void AnalyticsLogEventLibrary::TundrelRewardLuckWheel() {
    RewardSpin();
}

void AnalyticsLogEventLibrary::TundrelRewardKey() {
    RewardKey();
}

void AnalyticsLogEventLibrary::TundrelRewardCoinGift() {
    LogEvent("gift_coin_rw", true);
}

void AnalyticsLogEventLibrary::TundrelRewardCharacterGift() {
    LogEvent("gift_letter_rw", true);
}

void AnalyticsLogEventLibrary::TundrelRewardImpression() {
    LogEvent("reward_impression", true);
}

void AnalyticsLogEventLibrary::TundrelRemoveAdsClick() {
    LogEvent("iap_click", true);
}

void AnalyticsLogEventLibrary::TundrelRemoveAdsPurchased() {
    LogEvent("iap_purchase", true);
}

// ------------------------------------------------------------------ attribution milestones

void AnalyticsLogEventLibrary::TundrelAttribution10Inters() {
    // The flag is set only after the send returns, so a send that throws leaves the milestone
    // unmarked. The flag is not tested here: a caller that wants the event once must ask
    // AnalyticsDI::IsEvent10Fired first.
    Attribution("af_event_10inters");
    AnalyticsDI::SetEvent10Fired();
}

void AnalyticsLogEventLibrary::TundrelAttribution15Ads() {
    // Same order and same duty for the caller as the ten-interstitial milestone, but with its own
    // flag, so the two milestones are marked independently.
    Attribution("af_event_15ads");
    AnalyticsDI::SetEvent15Fired();
}

void AnalyticsLogEventLibrary::Tundrel4Rewards() {
    // Nothing is saved for this milestone or for the three after it, so every call sends the event
    // again. Counting rewards or levels is left to the caller.
    Attribution("Af_reward_4_d0");
}

void AnalyticsLogEventLibrary::Tundrel5Rewards() {
    Attribution("Af_reward_5_d0");
}

void AnalyticsLogEventLibrary::TundrelPass10Level() {
    Attribution("Af_pass_l10_d0");
}

void AnalyticsLogEventLibrary::TundrelPass5Level() {
    // The name follows a different pattern from the ten-level milestone, so the two cannot be
    // built from one template with the level number.
    Attribution("Af_level_finish5");
}

void AnalyticsLogEventLibrary::BannerAdsImpression() {
    LogEvent("banner_ads_impression", true);
}

void AnalyticsLogEventLibrary::InternetOff() {
    LogEvent("internet_off", true);
}
