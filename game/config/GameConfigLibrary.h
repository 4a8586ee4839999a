#pragma once
// The game's one table of remote-configuration keys: a typed default for every
// key, registered once per process by the load-time hook, and one read-only
// property per key, read live through RemoteConfigManager (the default until
// the fetch has succeeded, the fetched value afterwards). The level list of
// the remove-ads offer is parsed once, when the fetch has ended or was given
// up. Main thread.

#include <string>
#include <vector>

#include "platform/core/Routine.h"
#include "services/remoteconfig/RemoteConfigManager.h"

class GameConfigLibrary {
public:
    // Every key with its default, in table order.
    static const Morvane::RemoteConfigSystem::RemoteConfigManager::ConfigCollection&
    defaultConfigForRemoteConfig();
    // The parsed "levels_show_remove_ads_popup"; empty until imported.
    static inline std::vector<int> listLevelShowRemoveAdsPopup;
    // Real seconds to wait for the fetch to start before importing the default.
    static constexpr float waitStartFetchConfigTimeOut = 60;
    // Real seconds a started fetch may take before the import goes ahead.
    static constexpr float waitFetchConfigTimeOut = 5;

    // Load-time hook (after the first scene): registers the defaults and
    // starts the routine that imports the list once the fetch has ended.
    static void AutoInitGameConfigManager();
    // Parses the list again; a text that is not a JSON list of integers logs
    // and leaves the list as it was.
    static void ImportFromRemoteConfig();

    static std::string gameConfigId();
    static int interInterval();
    static int interIntervalFromRewarded();
    static int interMinLevelShow();
    static int appOpenAdsInterval();
    static int coinRate5Stars();
    static bool enableRatePopUp();
    static int levelAskRate();
    static int levelEnablePremiumCharacterBuy();
    static int giftLevelStart();
    static int coinGiftWatchAdsMultiplier();
    static int coinGiftLevelAttemptStep();
    static int coinGiftLevelAttemptStart();
    static int characterGiftLevelAttemptStart();
    static int characterGiftLevelAttemptStep();
    // Registered and read as an int: on unless 0.
    static bool requireInternet();
    static bool enableMultipleInters();
    static bool enableShowRemoveAdsPopup();
    static std::string levelsShowRemoveAdsPopup();
    static int removeAdsType();
    static bool enableAOA();
    static int appOpenAdsMinNumberOfTimeOpenGame();
    static bool enableCrossAds();
    static int crossAdsShowPerLevel();
    static bool enableMRecAds();

    // Tests: forgets the imported list.
    static void ResetForTests() { listLevelShowRemoveAdsPopup.clear(); }

private:
    static platform::Routine WaitFetchTimeline();
};
