#pragma once
// A buy button of the merge HUD: places a character of its type on the
// board, from the surplus (normal button), for coins, free in cheat mode, or
// for a rewarded ad when the coins are short. Three faces: the surplus count,
// the price, the ad offer. The premium button (level above 0) sells its
// character at that level and shows only from the remote-config level on.
// The button listens to the money stream for as long as it lives. Main thread.

#include "game/character/CharacterType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "reactive/IDisposable.h"

namespace platform {
class Button;
class TextLabel;
}  // namespace platform

namespace UI {

class ButtonAddCharacterMerge : public platform::Behaviour {
public:
    platform::Ref<platform::Button> button;
    CharacterSystem::CharacterType characterType = CharacterSystem::CharacterType::Melee;
    // 0 for the normal button; above 0 the premium button, whose character comes at this level.
    int level = 0;
    platform::Ref<platform::SceneObject> surplusCharacterGroup;
    platform::Ref<platform::SceneObject> watchAdGroup;
    platform::Ref<platform::SceneObject> priceGroup;
    platform::Ref<platform::TextLabel> textPrice;
    platform::Ref<platform::TextLabel> textSurplusNumber;
    float price = 0;              // the last price read
    bool haveToWatchAds = false;  // the button offers an ad
    bool watchedAds = false;      // a rewarded character was taken since the button was enabled

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Chooses the face from the surplus, the level and the coins.
    void UpdateUI();
    void DisplayPrice();
    void ButtonAdd_OnClick();

private:
    bool IsPremium() const { return level > 0; }
    void GiveRewardedCharacter();

    Morvane::RxSystem::DisposablePtr m_subscription;
};

}  // namespace UI
