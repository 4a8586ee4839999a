#pragma once
// Registers the HUD's component types: LevelUI, ButtonAddCharacterMerge,
// ButtonCoinUI, CoinFlyUI, KeyCollectedIndicator, KeyUI and
// UIButtonPlaySfxOnClick, and the controller's methods that buttons call
// from engine data. Once per registry (after UIController is registered).

namespace platform {
class ComponentRegistry;
}

namespace UI {

void RegisterHudTypes(platform::ComponentRegistry& registry);

}  // namespace UI
