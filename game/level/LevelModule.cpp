#include "game/level/LevelModule.h"

#include "game/level/LevelController.h"
#include "game/ui/CheckAndShowPopupNoInternet.h"
#include "game/ui/PopupNoInternetManager.h"
#include "platform/core/ComponentRegistry.h"

namespace LevelSystem {

void RegisterLevelTypes(platform::ComponentRegistry& registry) {
    if (!registry.MarkModuleRegistered("game_level")) return;
    registry.Register<LevelController>("LevelController");
    // The no-internet popup the level flow and the scene start open.
    registry.Register<UI::PopupNoInternetManager>("PopupNoInternetManager");
    registry.Register<UI::CheckAndShowPopupNoInternet>("CheckAndShowPopupNoInternet");
}

}  // namespace LevelSystem
