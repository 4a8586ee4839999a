#pragma once
// The board gifts: a gift model that drops onto the board when the merge
// phase opens (when its condition holds), opens its popup when it lands,
// and can fly to its HUD button. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/tween/Tween.h"

namespace BattleBoardSystem {

class BattleGift : public platform::Behaviour {
public:
    float hideY = 0;
    float showY = 0;
    platform::Ref<platform::Transform> gift;
    platform::Tween moveTween;
    platform::Vector3 giftOriginalScale{3, 3, 3};
    bool isHidden = false;

    void Fields(platform::FieldVisitor& v) override;

    virtual void OpenGift() = 0;
    virtual bool CheckConditionShowGift() = 0;
    virtual void MoveToUI() = 0;

    // When the condition holds: hidden first, then a 0.5 s drop to showY that opens the gift.
    void DropGift();
    // Original scale, local y at hideY, the drop tween killed.
    void HideGift();

protected:
    // Flies the gift to the screen point under a HUD button (the UI camera's
    // view of `buttonWorld`, seen by the main camera at depth 5) over 0.75 s,
    // shrinking to 0.45; on arrival hidden, then `onArrived`.
    void FlyToButton(platform::Vector3 buttonWorld, std::function<void()> onArrived);
};

// Drops from the gift level on, on every step-th level start from the
// configured start; opens the coin gift popup.
class BattleCoinGift : public BattleGift {
public:
    void OpenGift() override;
    bool CheckConditionShowGift() override;
    void MoveToUI() override;
    // The drop rule for s level starts: s mod step == start, with a step of
    // 0 comparing s itself and a step of -1 comparing 0.
    static bool IsGiftStart(int timeStartLevel, int step, int start);
};

// Never drops; when opened it offers a special character of a random type.
class BattleSpecialCharacterGift : public BattleGift {
public:
    void OpenGift() override;
    bool CheckConditionShowGift() override { return false; }
    void MoveToUI() override;
};

}  // namespace BattleBoardSystem
