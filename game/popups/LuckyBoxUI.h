#pragma once
// One lucky box: closed (clickable) or opened (its coins shown). A click with
// no saved key shows a toast and leaves the box closed and clickable; with a
// key the box hands itself to its manager, which spends the key and credits
// the coins, and then plays its opening. Main thread.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace UI {

class LuckyBoxUIManager;

class LuckyBoxUI : public platform::Behaviour {
public:
    static constexpr const char* noKeyToast = "你没有足够的钥匙";

    // --- engine data ---
    platform::Ref<platform::Button> buttonBox;
    platform::Ref<platform::SceneObject> boxUnopenedGroup;
    platform::Ref<platform::SceneObject> boxOpenedGroup;
    platform::Ref<platform::ParticleSystem> openVfx;
    platform::Ref<platform::TextLabel> textCoin;
    // --- run time ---
    bool isOpened = false;  // true only once the opening has shown the coins
    float coin = 0;
    platform::Ref<LuckyBoxUIManager> Manager;

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;

    // Locked, holding `coinInBox` (shown).
    void ResetBox(float coinInBox);
    // isOpened = !isLocked; the button clickable exactly when locked; the groups follow.
    void SetLocked(bool isLocked);
    // The opening: the closed look goes, the effect plays, and after half of
    // its duration (real time) the opened look shows and the box counts as opened.
    void PlayOpen();

private:
    void OnClick();
    platform::Routine OpenTimeline();
};

}  // namespace UI
