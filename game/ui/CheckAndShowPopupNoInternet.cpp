/*
 * Tests the connection a single time at start, reading the config switch only when the network is
 * unreachable.
 */
#include "game/ui/CheckAndShowPopupNoInternet.h"

#include "game/config/GameConfigLibrary.h"
#include "game/ui/PopupNoInternetManager.h"

namespace UI {

void CheckAndShowPopupNoInternet::Start() {
    if (!PopupNoInternetManager::IsReachable() && GameConfigLibrary::requireInternet())
        PopupNoInternetManager::OpenStatic();
}

}  // namespace UI
