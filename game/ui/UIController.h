#pragma once
// The one entry through which the level flow, the board gifts and the
// screens open and close the game's views; it also forwards the HUD's input
// to the level flow. Opening a popup over the board switches the board's
// drag input off, closing it through here switches it back on. A scene
// singleton (a second one destroys its own object). Main thread only.

#include <vector>

#include "game/character/CharacterType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"

namespace Morvane::ViewAnimSystem {
class ViewAnim;
}

namespace CharacterSystem {
class CharacterUIManager;
}

namespace UI {

class UIController : public platform::Behaviour {
public:
    using View = platform::Ref<Morvane::ViewAnimSystem::ViewAnim>;

    // The live controller, or nullptr.
    static UIController* Instance() { return instance.Lock(); }

    // --- engine data ---
    View LevelUI;  // the HUD; carries the LevelUI component
    View levelFailedUI;
    View LevelWinUI;
    View openBoxUI;
    View newCharacterPopup;
    View libraryUI;
    View spinUI;
    platform::Ref<platform::SceneObject> buttonCoinMain;
    // The coin-fly overlay: a view and a CoinFlyUI on one object.
    platform::Ref<platform::SceneObject> coinFlyUI;
    View rateUI;
    View coinGiftUI;
    View characterGiftUI;
    View removeAdsUI;
    platform::Ref<CharacterSystem::CharacterUIManager> playerUI;
    // Every HUD image's colour at creation, in hierarchy order (inactive ones included).
    std::vector<platform::Color> listOriginalColor;

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // --- the level flow ---
    void OnLevelFinished(bool win, int level, float coinEarned);
    void OnFailedLevel();
    void ResetUI();
    void OnKeyCollected(int numberCollected);
    void ShowMergeUI();
    void StartFightUI();
    void OnKeyFull();
    void OnUnlockNewCharacter(CharacterSystem::CharacterType ct, int level, float damage, float health);
    void ActiveRatePopup();

    // --- the HUD and the screens ---
    void GetInput_StartLevel();
    void GetInput_PauseRunning();
    void ButtonRetry_OnClick();
    void ButtonNextLevel_OnClick(bool forceStart);
    void CloseUnlockNewCharacterUI();
    void OpenLibrary();
    void CloseLibrary();
    // Flies coins into the HUD counter; `loadNextLevel` then asks for the next level, forced.
    void DoCoinFly(float coinStart, float coinEnd, bool loadNextLevel);
    void OpenSpinUI();
    void OpenCoinGiftUI();
    void CloseCoinGiftUI();
    void OpenCharacterGiftUI();
    void CloseCharacterGiftUI();
    void SetCharacterGiftInfo(CharacterSystem::CharacterType ct, int level);
    void SetEnableCoinGiftButton(bool flag);
    void SetEnableCharacterGiftButton(bool flag);
    // World positions of the HUD gift buttons (the origin without a HUD).
    platform::Vector3 GetCoinGiftButtonPosition() const;
    platform::Vector3 GetCharacterGiftButtonPosition() const;
    // With conditions: only when ads are not removed for good and the current
    // level is one of the remote list's.
    void OpenRemoveAdsUI(bool withConditions);
    // Applies the saved hide-UI flag to the HUD's images, texts and the crowd counter.
    void CheckHideUI();
    // True while one of the popups this controller opens, or any view or
    // window of the view and window managers, is opening or open.
    bool IsAnyPopupOpen() const;

private:
    bool m_duplicate = false;
    static inline platform::Ref<UIController> instance;
};

}  // namespace UI
