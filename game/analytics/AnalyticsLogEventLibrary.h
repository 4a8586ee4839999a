#pragma once
// The game's only way to send analytics and attribution events: five generic
// senders over the analytics manager, and one named operation per event of
// the game, called at the moment the event describes. Every named operation
// refreshes the user properties first (AnalyticsSetUserProperty::SetAll)
// unless its comment says otherwise. Events through the manager are subject
// to its checks and dropped, with its log, while it cannot take them.
// Attribution events go straight to the attribution SDK with a name and no
// values; the two revenue events go straight to the analytics SDK. Main thread.

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ads/core/OnAdsPaidData.h"
#include "game/character/CharacterType.h"
#include "services/analytics/ParameterObject.h"

class AnalyticsLogEventLibrary {
public:
    using ParameterObject = Morvane::AnalyticsSystem::ParameterObject;
    using DictParameter = Morvane::AnalyticsSystem::DictParameter;

    // The generic senders: the user properties first when asked, then the
    // matching AnalyticsManager::LogEvent.
    static void LogEvent(const std::string& eventName, bool setAllUserProperty);
    static void LogEvent(const std::string& eventName, const ParameterObject& parameter,
                         bool setAllUserProperty);
    static void LogEvent(const std::string& eventName, const std::string& parameterName,
                         std::any parameterValue, bool setAllUserProperty);
    static void LogEvent(const std::string& eventName, const std::vector<ParameterObject>& listParameter,
                         bool setAllUserProperty);
    static void LogEvent(const std::string& eventName, const DictParameter& dictParameter,
                         bool setAllUserProperty);

    // The level number padded with "0" on the left to at least three digits.
    static std::string GetLevelString(int level);

    // Play.
    static void OpenApp();
    // "play_level" {"level": L} then "level_L_start", L the padded level text.
    static void StartCampLevel(int level);
    static void WinCampLevel(int level);
    static void LoseCampLevel(int level);

    // Money: {"where", "reason", "amount"}; an absent where or reason is an
    // absent value, which the manager refuses. Only PlusCoin refreshes the
    // user properties.
    static void PlusCoin(std::int32_t amount, const std::optional<std::string>& where,
                         const std::optional<std::string>& reason);
    static void MinusCoin(std::int32_t amount, const std::optional<std::string>& where,
                          const std::optional<std::string>& reason);
    static void PlusGem(std::int32_t amount, const std::optional<std::string>& where,
                        const std::optional<std::string>& reason);
    static void MinusGem(std::int32_t amount, const std::optional<std::string>& where,
                         const std::optional<std::string>& reason);

    // The interstitial funnel; the placement is where_reason, spaces made "_", lower case.
    static void InterAdsAttempt();
    static void InterAdsAvailable(const std::string& where, const std::string& reason);
    static void InterAdsNotAvailable(const std::string& where, const std::string& reason);
    // "inter_start", then the attribution event "af_inters".
    static void InterAdsStart(const std::string& where, const std::string& reason);
    static void InterAdsStartFail(const std::string& where, const std::string& reason);
    static void InterAdsEnd(const std::string& where, const std::string& reason);

    // The rewarded funnel.
    static void RewardAdsAttempt();
    static void RewardedAdsAvailable(const std::string& where, const std::string& reason);
    static void RewardedAdsNotAvailable(const std::string& where, const std::string& reason);
    // "rewarded_start", then the attribution event "af_reward".
    static void RewardedAdsStart(const std::string& where, const std::string& reason);
    static void RewardedAdsStartFail(const std::string& where, const std::string& reason);
    static void RewardedAdsSkip(const std::string& where, const std::string& reason);
    static void RewardedAdsFinish(const std::string& where, const std::string& reason);

    // "open_app_ads_success", then the attribution event "af_AOA".
    static void OpenAdsSuccess();

    // One revenue record as "ad_impression" and then "ad_impression_abi", the
    // same six parameters, straight to the analytics SDK: no checks, no
    // user-property refresh, whatever the manager's state.
    static void Backend_AdImpression(const Morvane::AdsSystem::OnAdsPaidData& data);

    // Rewards granted by a finished rewarded ad, sent by the screen that asked for it.
    static void RewardCharacter(CharacterSystem::CharacterType characterType);
    static void RewardFinishLevel(bool win);
    static void RewardSpin();
    static void RewardKey();

    // The same events, sent by the ads tracking from the rewarded phase event.
    static void TundrelRewardAddCharacter(CharacterSystem::CharacterType characterType);
    static void TundrelRewardLevelFinished(bool isWinning);
    static void TundrelRewardLuckWheel();
    static void TundrelRewardKey();
    // Sent by the ads tracking only.
    static void TundrelRewardCoinGift();
    static void TundrelRewardCharacterGift();
    static void TundrelRewardImpression();

    static void TundrelRemoveAdsClick();
    static void TundrelRemoveAdsPurchased();

    // Attribution milestones. The first two set their saved once-flag after sending.
    static void TundrelAttribution10Inters();
    static void TundrelAttribution15Ads();
    static void Tundrel4Rewards();
    static void Tundrel5Rewards();
    static void TundrelPass10Level();
    static void TundrelPass5Level();

    static void BannerAdsImpression();
    static void InternetOff();
};
