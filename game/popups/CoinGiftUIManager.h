#pragma once
// The coin gift popup behind the board's coin gift: a rewarded ad grants the
// larger normal buy price times the remote multiplier. Closing it right after
// the gift dropped sends the gift flying to its HUD button. Main thread only.

#include "framework/ui/view/ViewAnim.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace UI {

class CoinGiftUIManager : public platform::Behaviour {
public:
    // --- engine data ---
    platform::Ref<Morvane::ViewAnimSystem::ViewAnim> viewAnim;
    platform::Ref<platform::TextLabel> textCoin;
    platform::Ref<platform::Button> buttonClose;
    platform::Ref<platform::Button> buttonWatchAds;
    // --- run time: the offer, computed at each opening ---
    float coinReceive = 0;

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;

    void UpdateUI();
    void ButtonClose_OnClick();
    void ButtonWatchAds_OnClick();

private:
    void OnRewarded();
};

}  // namespace UI
