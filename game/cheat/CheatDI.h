#pragma once
// The cheat flags in the default save database under the root "cheat".
// A node that holds something other than a flag (an edited save) reads as
// false, with an error log. Main thread.

#include "savegame/tree/SGNodePtr.h"

class CheatDI {
public:
    static constexpr const char* cheat_key = "cheat";
    static constexpr const char* cheatStatus_key = "cheatStatus";
    static constexpr const char* disableAds_key = "disableAds";
    static constexpr const char* hideUI_key = "hideUI";

    // The root node "cheat"; nullptr without a default database.
    static Morvane::SaveGameSystem::SGNodePtr CheatNode();

    // The HUD is hidden for screenshots; stored without an event.
    static bool IsHidingUI();
    static void SetIsHidingUI(bool hiding);

private:
    static bool Read(const char* key);
    static void Write(const char* key, bool value);
};
