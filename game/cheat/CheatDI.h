#pragma once
// The testers' flags under the save root "cheat" of the default database:
// cheat mode (announced on every set), skipping the claim ad, and the HUD
// hidden for screenshots. All false on a fresh save. Main thread.

#include "reactive/Subject.h"
#include "savegame/tree/SGNodePtr.h"

namespace CheatSystem {

class CheatDI {
public:
    struct CheatStatusData {
        bool cheatEnabled = false;
    };

    static constexpr const char* cheat_key = "cheat";
    static constexpr const char* cheatStatus_key = "cheatStatus";
    static constexpr const char* disableAds_key = "disableAds";
    static constexpr const char* hideUI_key = "hideUI";

    // The root node "cheat".
    static Morvane::SaveGameSystem::SGNodePtr CheatNode();

    static bool CheatStatus();
    // Stores the flag, then emits onCheatStatusChanged with the value read back.
    static void CheatStatus(bool enabled);
    static bool DisableAdsStatus();
    static void DisableAdsStatus(bool disabled);
    static bool IsHidingUI();
    static void IsHidingUI(bool hiding);

    static Morvane::RxSystem::Subject<CheatStatusData>& onCheatStatusChanged();
};

}  // namespace CheatSystem
