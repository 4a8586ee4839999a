#pragma once
// The lucky wheel: fills its slots from the lucky spin table at each opening,
// offers one free spin every LuckySpinDI::MinutesPerFreeSpin minutes (with a
// countdown to the next) and a spin for a rewarded ad at any time. A spin
// turns the wheel six full turns plus the angle of a uniformly drawn slot and
// grants that slot's prize: coins flown into the screen's counter, or
// characters added to the saved surplus of a random type.
//
// A spin is accepted only while the level waits for its first touch (or when
// there is no level): granting characters saves the surplus of every type,
// which must not commit a running level's unsaved surplus. A slot list shorter
// than the table is refused when the slots are filled (logged): no spin then.
// Main thread only.

#include <vector>

#include "framework/sound/SoundData.h"
#include "framework/ui/view/ViewAnim.h"
#include "game/popups/SpinSlotUI.h"
#include "game/popups/TimeLeftDisplay.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/AnimationCurve.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace UI {

class LuckySpinUI : public platform::Behaviour {
public:
    static constexpr float fullTurns = 2160;  // six turns before the slot's angle

    // --- engine data ---
    platform::Ref<Morvane::ViewAnimSystem::ViewAnim> viewAnim;
    platform::Ref<platform::RectTransform> spinWheel;
    platform::Ref<platform::SceneObject> overlayBlockTouch;
    platform::Ref<platform::Button> buttonClose;
    platform::Ref<platform::Button> buttonSpinAds;
    float angleOffset = 0;
    float spinDuration = 2;
    platform::AnimationCurve spinCurve;
    platform::Ref<platform::Button> buttonFreeSpin;
    platform::Ref<platform::SceneObject> freeSpinAvailable;
    platform::Ref<platform::SceneObject> freeSpinUnavailable;
    platform::Ref<TimeLeftDisplay> timeTilNextSpin;
    std::vector<platform::Ref<SpinSlotUI>> listSlot;
    platform::Ref<platform::Sprite> coinSprite;
    platform::Ref<platform::Sprite> characterSprite;
    platform::Ref<platform::RectTransform> coinBar;
    platform::Ref<platform::TextLabel> textCoin;
    std::vector<platform::Ref<platform::RectTransform>> listCoins;
    platform::Ref<platform::RectTransform> itemMelee;
    platform::Ref<platform::RectTransform> itemRanger;
    Morvane::SoundSystem::SoundData soundCollectCoinAds;
    // --- run time ---
    std::vector<platform::Vector2> listCoinOriginalLocalPos;

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;

    // InitUI, InitListItem, UpdateFreeSpin (the view's open handler; also run at creation).
    void OnViewOpen();
    void ButtonClose_OnClick();
    void ButtonSpinAds_OnClick();
    void ButtonFreeSpin_OnClick();
    // A spin without an ad and without touching the free-spin time.
    void Spin();
    // The free-spin button and countdown from the saved time of the last free spin.
    void UpdateFreeSpin();
    // The countdown's end.
    void OnPassWaitTime();

    // The wheel's final local z for prize `prizeId` of `numberOfItems`.
    static float TargetAngle(float angleOffset, int numberOfItems, int prizeId);
    // A coin slot's prize: multiplier x the mean of the two normal buy prices.
    static float CoinSlotAmount(float multiplier, float meleePrice, float rangePrice);
    // True while a spin may start: no level, or the level waits for its first touch.
    static bool CanSpinNow();
    // True when the slots could not be filled (fewer slots than prizes).
    bool SlotsRefused() const { return m_slotsRefused; }

private:
    void InitUI();
    void InitListItem();
    bool CanStartSpin() const;
    platform::Routine SpinTimeline();
    void GrantPrize(int prizeId);
    platform::Routine CoinFly(float coinBefore, float amount);
    platform::Routine CharacterFly(platform::Ref<platform::RectTransform> icon, float amount);
    void EndPrizeAnimation();

    bool m_slotsRefused = false;
    platform::Tween m_spinTween;
};

}  // namespace UI
