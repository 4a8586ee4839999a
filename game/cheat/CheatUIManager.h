#pragma once
// The cheat menu, on the view "Cheat UI": cheat mode on/off (the level
// reloads so the board and the HUD pick it up), a large coin credit, the
// claim-ad skip (which also removes ads for good), a level select, the ad
// mediation SDK's debugger, and colours for the board, the sky and the fog
// for screenshots. Materials are changed in place and keep their colours for
// the rest of the process. Every result is told by a toast. Main thread only.

#include <functional>

#include "game/cheat/ButtonWithPickColor.h"
#include "platform/core/Behaviour.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace CheatSystem {

class CheatUIManager : public platform::Behaviour {
public:
    static constexpr long long coinsAdded = 999'999'999'999;
    static constexpr int minLevel = 1;
    static constexpr int maxLevel = 60;
    static constexpr const char* backgroundGreen = "#13ed01";

    // --- engine data ---
    platform::Ref<platform::Button> buttonEnableCheat;
    platform::Ref<platform::Button> buttonAddCoins;
    platform::Ref<platform::Button> buttonDisableAds;
    platform::Ref<platform::Button> buttonSelectLevel;
    platform::Ref<platform::Button> buttonShowDebug;
    platform::Ref<platform::Button> buttonSetBackgroundToGreen;
    platform::Ref<platform::InputField> levelSelected;
    platform::Ref<ButtonWithPickColor> buttonPickColorBattleBoard;
    platform::Ref<ButtonWithPickColor> buttonPickColorBackgroundUpperSky;
    platform::Ref<ButtonWithPickColor> buttonPickColorBackgroundLowerSky;
    platform::Ref<ButtonWithPickColor> buttonPickColorFog;
    platform::Ref<platform::Material> battleBoardMat;
    platform::Ref<platform::Material> skyBoxMat;

    // How the menu reloads the level: empty, the live LevelController's
    // RetryLevel. Tests put their own reload here to see it asked for.
    static inline std::function<void()> reloadLevel;

    void Fields(platform::FieldVisitor& v) override;
    void Start() override;

    // Flips cheat mode (announced), toasts "cheat status now: True|False", reloads the level.
    void OnClickEnableCheat();
    // Credits coinsAdded coins with no where/reason and toasts the amount.
    void OnClickAddCoins();
    // Flips the claim-ad skip, removes ads for good whatever its new value,
    // toasts "ads status now: True|False".
    void OnClickDisableAds();
    // A whole number in [1, 60] becomes the current level and the level
    // reloads; any other input is toasted and changes nothing.
    void OnClickSelectLevel();
    void OnClickShowDebug();
    // The sky's two colours set to the green of backgroundGreen.
    void OnClickSetBackgroundToGreen();

    void OnPickColorBattleBoard(const platform::Color& color);
    void OnPickColorUpperSky(const platform::Color& color);
    void OnPickColorLowerSky(const platform::Color& color);
    void OnPickColorFog(const platform::Color& color);

private:
    void ReloadLevel();
};

}  // namespace CheatSystem
