/*
 * Makes the HUD components known to the component registry by name and binds controller methods to
 * names in the same way. It runs as one pass guarded by a module mark, so the registrations are
 * made together or not at all.
 */
#include "game/ui/HudModule.h"

#include "game/ui/ButtonAddCharacterMerge.h"
#include "game/ui/ButtonCoinUI.h"
#include "game/ui/CoinFlyUI.h"
#include "game/ui/KeyCollectedIndicator.h"
#include "game/ui/KeyUI.h"
#include "game/ui/LevelUI.h"
#include "game/ui/UIButtonPlaySfxOnClick.h"
#include "game/ui/UIController.h"
#include "platform/core/ComponentRegistry.h"

namespace UI {

void RegisterHudTypes(platform::ComponentRegistry& registry) {
    // A second call on the same registry stops here, before anything is registered twice.
    if (!registry.MarkModuleRegistered("game hud")) return;
    // Each name is a string separate from the C++ type, so renaming a class does not change the
    // name it is registered under.
    registry.Register<LevelUI>("LevelUI");
    registry.Register<ButtonAddCharacterMerge>("ButtonAddCharacterMerge");
    registry.Register<ButtonCoinUI>("ButtonCoinUI");
    registry.Register<CoinFlyUI>("CoinFlyUI");
    registry.Register<KeyCollectedIndicator>("KeyCollectedIndicator");
    registry.Register<KeyUI>("KeyUI");
    registry.Register<UIButtonPlaySfxOnClick>("UIButtonPlaySfxOnClick");
    // What the screens' buttons call on the controller from engine data.
    registry.Method<UIController>("OpenLibrary", &UIController::OpenLibrary);
    // The same holds for methods: the string is the bound name and the member pointer only says
    // what runs.
    registry.Method<UIController>("CloseLibrary", &UIController::CloseLibrary);
    registry.Method<UIController>("CloseUnlockNewCharacterUI", &UIController::CloseUnlockNewCharacterUI);
    registry.Method<UIController>("OpenSpinUI", &UIController::OpenSpinUI);
    registry.Method<UIController>("OpenCoinGiftUI", &UIController::OpenCoinGiftUI);
    registry.Method<UIController>("CloseCoinGiftUI", &UIController::CloseCoinGiftUI);
    registry.Method<UIController>("OpenCharacterGiftUI", &UIController::OpenCharacterGiftUI);
    registry.Method<UIController>("CloseCharacterGiftUI", &UIController::CloseCharacterGiftUI);
    // LevelFailedUI also calls this method directly, so a change to it affects both routes.
    registry.Method<UIController>("ButtonRetry_OnClick", &UIController::ButtonRetry_OnClick);
    registry.Method<UIController>("ButtonNextLevel_OnClick", &UIController::ButtonNextLevel_OnClick);
    registry.Method<UIController>("OpenRemoveAdsUI", &UIController::OpenRemoveAdsUI);
    // LevelUI calls this too, right after it flips the flag for hiding the UI.
    registry.Method<UIController>("CheckHideUI", &UIController::CheckHideUI);
}

}  // namespace UI
