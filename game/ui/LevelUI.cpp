/*
 * Drives the in-level HUD by switching three object groups and passing button presses on to the
 * level or screen controller. Start wires the cheat display at once, but the first touch and the
 * play buttons count only after a short real-time wait. From then on Update watches for the touch
 * that starts the run, with isWaitingPlay as the gate, and keeps the level label current. The
 * Switch methods, ResetUI and HideMergeUI move between phases from outside.
 */
#include "game/ui/LevelUI.h"

#include "framework/input/InputGolden.h"
#include "game/board/ButtonAddEnemy.h"
#include "game/campaign/LevelDI.h"
#include "game/cheat/CheatDI.h"
#include "game/config/GameConfigLibrary.h"
#include "game/level/LevelController.h"
#include "game/ui/ButtonAddCharacterMerge.h"
#include "game/ui/KeyCollectedIndicator.h"
#include "game/ui/UIController.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/TextLabel.h"
#include "platform/values/CompositeFormat.h"
#include "reactive/SubscribeExtension.h"

namespace UI {

namespace {

void Show(const platform::Ref<platform::SceneObject>& object, bool flag) {
    if (platform::SceneObject* o = object.Lock()) o->SetActive(flag);
}

void ShowButton(const platform::Ref<platform::Button>& button, bool flag) {
    if (platform::Button* b = button.Lock()) b->gameObject()->SetActive(flag);
}

// A missing button gives the zero vector, so a caller cannot tell it from a button placed at the
// origin.
platform::Vector3 PositionOf(const platform::Ref<platform::Button>& button) {
    const platform::Button* b = button.Lock();
    return b ? b->transform()->position() : platform::Vector3(0);
}

}  // namespace

void LevelUI::Fields(platform::FieldVisitor& v) {
    v("textLevel", textLevel);
    v("groupUIWaitPlay", groupUIWaitPlay);
    v("groupUIRunning", groupUIRunning);
    v("groupUIBattle", groupUIBattle);
    v("crossAdsGameObject", crossAdsGameObject);
    v("buttonSpin", buttonSpin);
    v("buttonFight", buttonFight);
    v("buttonCoinGift", buttonCoinGift);
    v("buttonMonsterGift", buttonMonsterGift);
    v("buttonHideUI", buttonHideUI);
    v("buttonsAddEnemy", buttonsAddEnemy);
    v("keyCollectedIndicator", keyCollectedIndicator);
    v("isWaitingPlay", isWaitingPlay);
}

void LevelUI::Start() {
    if (platform::Button* b = buttonHideUI.Lock()) b->onClick.AddListener([this] { ButtonHideUI_OnClick(); });
    // Tied to the HUD: a destroyed HUD is never called again.
    m_cheatSubscription = Morvane::RxSystem::SubscribeUntilDestroy(
        CheatSystem::CheatDI::onCheatStatusChanged(),
        [this](const CheatSystem::CheatDI::CheatStatusData& data) { ShowCheatButtons(data.cheatEnabled); },
        this);
    // The subscription reports changes only through its callback, so the current status is applied
    // here once by hand.
    ShowCheatButtons(CheatSystem::CheatDI::CheatStatus());
    UpdateShowCross();
    StartRoutine(EnableInputTimeline());
}

void LevelUI::OnDestroy() {
    if (m_cheatSubscription) m_cheatSubscription->Dispose();
    m_cheatSubscription.reset();
}

platform::Routine LevelUI::EnableInputTimeline() {
    // Until this wait ends, the four buttons below have no handler from this class, and Update
    // ignores touches unless something else has set isWaitingPlay.
    co_yield platform::WaitForRealSeconds{timeWaitEnableInput};
    isWaitingPlay = true;
    if (platform::Button* b = buttonFight.Lock()) b->onClick.AddListener([this] { ButtonFight_OnClick(); });
    if (platform::Button* b = buttonSpin.Lock()) b->onClick.AddListener([this] { ButtonSpin_OnClick(); });
    if (platform::Button* b = buttonCoinGift.Lock())
        b->onClick.AddListener([this] { ButtonCoinGift_OnClick(); });
    if (platform::Button* b = buttonMonsterGift.Lock())
        b->onClick.AddListener([this] { ButtonCharacterGift_OnClick(); });
}

void LevelUI::Update() {
    // Asked every frame, so the tracked finger's release is seen even while
    // the HUD is not waiting (a press whose release went unseen blocks the next).
    const bool touchDown = InputGolden::IsTouchDown();
    if (isWaitingPlay && touchDown) {
        // A popup over the HUD takes the touch; behind it the run must not start.
        UIController* controller = UIController::Instance();
        const bool popupOpen = controller && controller->IsAnyPopupOpen();
        // The hit count tells a touch on the open screen from one on a button: 0 or 1 hits start
        // the run, 2 or more leave the touch to the button.
        if (!popupOpen && platform::EventSystem::RaycastAll(InputGolden::GetTouchPosition()).size() <= 1)
            SwitchUIRunning();
    }
    const int level = DataSystem::LevelDI::GetCurrentLevel();
    if (level != m_shownLevel) {
        if (platform::TextLabel* label = textLevel.Lock()) {
            label->set_text(platform::Format(levelTextFormat, level));
            // Recorded only once the label has been written, so a missing label is tried again on
            // the next frame.
            m_shownLevel = level;
        }
    }
}

// Sets all three groups together, so no group from the previous phase stays visible. It does not
// touch isWaitingPlay; callers that change phase set that themselves.
void LevelUI::SetGroups(bool waiting, bool running, bool battle) {
    Show(groupUIWaitPlay, waiting);
    Show(groupUIRunning, running);
    Show(groupUIBattle, battle);
}

void LevelUI::SwitchUIRunning() {
    // Cleared first, so the touch that started the run cannot start it again on a later frame.
    isWaitingPlay = false;
    if (UIController* controller = UIController::Instance()) controller->GetInput_StartLevel();
    SetGroups(false, true, false);
}

void LevelUI::SwitchUIWaiting() {
    isWaitingPlay = true;
    // Unlike ResetUI, which also shows the waiting group, this asks the controller to pause the
    // run.
    if (UIController* controller = UIController::Instance()) controller->GetInput_PauseRunning();
    SetGroups(true, false, false);
}

void LevelUI::SwitchUIMerge() {
    SetGroups(false, false, true);
    // A premium button hidden below its level wakes only through its own
    // refresh: the surplus and the level changed while the merge HUD was away.
    if (platform::SceneObject* battle = groupUIBattle.Lock())
        for (ButtonAddCharacterMerge* b : battle->GetComponentsInChildren<ButtonAddCharacterMerge>(true))
            b->UpdateUI();
}

void LevelUI::ResetUI() {
    // The cross-promotion depends on the current level, so it is worked out again on each reset.
    UpdateShowCross();
    SetGroups(true, false, false);
    isWaitingPlay = true;
}

void LevelUI::HideMergeUI() {
    // Hides all three groups; one of the Switch methods or ResetUI must follow to bring a group
    // back.
    SetGroups(false, false, false);
}

// Shows on each level that leaves a remainder of 1. With showPerLevel 3 those are levels 1, 4 and
// 7; with 1 the remainder is 0 for each level, so it never shows; with 0 only level 1 matches. The
// two special values are handled apart because a C++ remainder by 0 is undefined, and so is the
// lowest int by -1.
bool LevelUI::ShowsCross(bool enabled, int level, int showPerLevel) {
    if (!enabled) return false;
    // A remainder by 0 compares the level itself, and by -1 compares 0.
    const int remainder = showPerLevel == 0 ? level : showPerLevel == -1 ? 0 : level % showPerLevel;
    return remainder == 1;
}

void LevelUI::UpdateShowCross() {
    Show(crossAdsGameObject,
         ShowsCross(GameConfigLibrary::enableCrossAds(), DataSystem::LevelDI::GetCurrentLevel(),
                    GameConfigLibrary::crossAdsShowPerLevel()));
}

void LevelUI::OnKeyCollected(int n) {
    if (KeyCollectedIndicator* indicator = keyCollectedIndicator.Lock())
        indicator->StartRoutine(indicator->KeyCollectedTimeline(n));
}

platform::Vector3 LevelUI::GetCoinGiftButtonPosition() const {
    return PositionOf(buttonCoinGift);
}

void LevelUI::SetEnableCoinGiftButton(bool flag) {
    ShowButton(buttonCoinGift, flag);
}

platform::Vector3 LevelUI::GetCharacterGiftButtonPosition() const {
    return PositionOf(buttonMonsterGift);
}

void LevelUI::SetEnableCharacterGiftButton(bool flag) {
    ShowButton(buttonMonsterGift, flag);
}

// Called from Start and from the cheat subscription, so these buttons follow the status both at
// load and on later changes.
void LevelUI::ShowCheatButtons(bool cheatEnabled) {
    ShowButton(buttonHideUI, cheatEnabled);
    for (const auto& ref : buttonsAddEnemy)
        if (BattleBoardSystem::ButtonAddEnemy* b = ref.Lock()) b->gameObject()->SetActive(cheatEnabled);
}

void LevelUI::ButtonFight_OnClick() {
    // The HUD changes no group here; it only passes the press to the level controller.
    if (LevelSystem::LevelController* level = LevelSystem::LevelController::Instance()) level->StartFight();
}

void LevelUI::ButtonSpin_OnClick() {
    if (UIController* controller = UIController::Instance()) controller->OpenSpinUI();
}

void LevelUI::ButtonCoinGift_OnClick() {
    if (UIController* controller = UIController::Instance()) controller->OpenCoinGiftUI();
}

void LevelUI::ButtonCharacterGift_OnClick() {
    if (UIController* controller = UIController::Instance()) controller->OpenCharacterGiftUI();
}

void LevelUI::ButtonHideUI_OnClick() {
    // The call with an argument writes the flag and the one without reads it. It is flipped before
    // CheckHideUI runs, so the controller sees the new value.
    CheatSystem::CheatDI::IsHidingUI(!CheatSystem::CheatDI::IsHidingUI());
    if (UIController* controller = UIController::Instance()) controller->CheckHideUI();
}

}  // namespace UI
