/*
 * Binds the popup component types, and two UIController methods that popup buttons call, to string
 * names in a component registry. The module mark is taken first, so a second call with the same
 * registry changes nothing, while another registry gets its own full set. The order of the entries
 * carries no dependency within this function.
 */
#include "game/popups/PopupsModule.h"

#include "game/popups/AllCharacterUI.h"
#include "game/popups/ButtonRemoveAds.h"
#include "game/popups/CharacterCardUI.h"
#include "game/popups/CharacterGiftUIManager.h"
#include "game/popups/CoinGiftUIManager.h"
#include "game/popups/LuckyBoxUI.h"
#include "game/popups/LuckyBoxUIManager.h"
#include "game/popups/LuckySpinUI.h"
#include "game/popups/NewCharacterPopup.h"
#include "game/popups/PopupRateManager.h"
#include "game/popups/RemoveAdsUIManager.h"
#include "game/popups/SpinSlotUI.h"
#include "game/popups/TimeLeftDisplay.h"
#include "game/ui/TabButton.h"
#include "game/ui/UIController.h"
#include "platform/core/ComponentRegistry.h"

namespace UI {

void RegisterPopupTypes(platform::ComponentRegistry& registry) {
    // The mark must be tested before the first Register call; otherwise a repeated call would
    // enter the same names twice.
    if (!registry.MarkModuleRegistered("game_popups")) return;
    // Each name is a literal of its own: renaming a C++ class leaves its registered name as it
    // was, and data that uses the name depends on the literal.
    registry.Register<TimeLeftDisplay>("TimeLeftDisplay");
    registry.Register<SpinSlotUI>("SpinSlotUI");
    registry.Register<LuckySpinUI>("LuckySpinUI");
    registry.Register<LuckyBoxUI>("LuckyBoxUI");
    registry.Register<LuckyBoxUIManager>("LuckyBoxUIManager");
    registry.Register<CoinGiftUIManager>("CoinGiftUIManager");
    registry.Register<CharacterGiftUIManager>("CharacterGiftUIManager");
    registry.Register<TabButton>("TabButton");
    registry.Register<CharacterCardUI>("CharacterCardUI");
    registry.Register<AllCharacterUI>("AllCharacterUI");
    registry.Register<NewCharacterPopup>("NewCharacterPopup");
    registry.Register<PopupRateManager>("PopupRateManager");
    registry.Register<RemoveAdsUIManager>("RemoveAdsUIManager");
    registry.Register<ButtonRemoveAds>("ButtonRemoveAds");
    // The close buttons of the new-character popup and the collection go
    // through the screen controller, which switches merge input back on.
    registry.Method<UIController>("CloseUnlockNewCharacterUI", &UIController::CloseUnlockNewCharacterUI);
    registry.Method<UIController>("CloseLibrary", &UIController::CloseLibrary);
}

}  // namespace UI
