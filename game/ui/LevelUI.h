#pragma once
// The in-level HUD: three groups (waiting for the first touch, running,
// merge and battle), the level label, the gift, lucky-wheel and fight
// buttons, the key indicator, the cross-promotion object and the cheat-mode
// buttons (hide the UI, add enemies), shown while cheat mode is on. While it
// waits, a touch that hits at most one screen element starts the run (a
// touch on a button hits more), unless a popup is open. Main thread.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"
#include "reactive/IDisposable.h"

namespace platform {
class Button;
class TextLabel;
}  // namespace platform

namespace BattleBoardSystem {
class ButtonAddEnemy;
}

namespace UI {

class KeyCollectedIndicator;

class LevelUI : public platform::Behaviour {
public:
    static constexpr const char* levelTextFormat = "关卡 {0}";
    // Real seconds after the start before the first touch and the buttons count.
    static constexpr float timeWaitEnableInput = 0.5f;

    platform::Ref<platform::TextLabel> textLevel;
    platform::Ref<platform::SceneObject> groupUIWaitPlay;
    platform::Ref<platform::SceneObject> groupUIRunning;
    platform::Ref<platform::SceneObject> groupUIBattle;
    platform::Ref<platform::SceneObject> crossAdsGameObject;
    platform::Ref<platform::Button> buttonSpin;
    platform::Ref<platform::Button> buttonFight;
    platform::Ref<platform::Button> buttonCoinGift;
    platform::Ref<platform::Button> buttonMonsterGift;  // the character gift
    platform::Ref<platform::Button> buttonHideUI;
    std::vector<platform::Ref<BattleBoardSystem::ButtonAddEnemy>> buttonsAddEnemy;
    platform::Ref<KeyCollectedIndicator> keyCollectedIndicator;
    bool isWaitingPlay = false;

    void Fields(platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SwitchUIRunning();
    void SwitchUIWaiting();
    void SwitchUIMerge();
    void ResetUI();
    void HideMergeUI();
    // Shows the cross-promotion object on the levels the remote config names.
    void UpdateShowCross();
    void OnKeyCollected(int n);

    platform::Vector3 GetCoinGiftButtonPosition() const;
    void SetEnableCoinGiftButton(bool flag);
    platform::Vector3 GetCharacterGiftButtonPosition() const;
    void SetEnableCharacterGiftButton(bool flag);

    // Button handlers.
    void ButtonFight_OnClick();
    void ButtonSpin_OnClick();
    void ButtonCoinGift_OnClick();
    void ButtonCharacterGift_OnClick();
    void ButtonHideUI_OnClick();

    // Whether the level's cross-promotion shows with these settings.
    static bool ShowsCross(bool enabled, int level, int showPerLevel);

private:
    void SetGroups(bool waiting, bool running, bool battle);
    void ShowCheatButtons(bool cheatEnabled);
    platform::Routine EnableInputTimeline();

    Morvane::RxSystem::DisposablePtr m_cheatSubscription;
    int m_shownLevel = 0;  // the level in the label, so it is written only when it changes
};

}  // namespace UI
