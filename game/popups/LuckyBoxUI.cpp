/*
 * Switches a lucky box between its closed and opened looks and passes a click to its manager when
 * a key is saved. OnClick calls the manager's OnBoxOpen, which settles key and coins and calls
 * back PlayOpen. isOpened turns true only at the end of that timeline, so the manager's Update
 * still counts a box in mid-opening as closed.
 */
#include "game/popups/LuckyBoxUI.h"

#include "framework/toast/ToastMultiple.h"
#include "game/campaign/KeyCollectedDI.h"
#include "game/popups/LuckyBoxUIManager.h"
#include "game/popups/PopupSupport.h"
#include "platform/core/SceneObject.h"

namespace UI {

void LuckyBoxUI::Fields(platform::FieldVisitor& v) {
    v("buttonBox", buttonBox);
    v("boxUnopenedGroup", boxUnopenedGroup);
    v("boxOpenedGroup", boxOpenedGroup);
    v("openVfx", openVfx);
    v("textCoin", textCoin);
}

void LuckyBoxUI::Awake() {
    const platform::Ref<LuckyBoxUI> self(this);
    if (platform::Button* b = buttonBox.Lock())
        b->onClick.AddListener([self] {
            if (LuckyBoxUI* box = self.Lock()) box->OnClick();
        });
}

void LuckyBoxUI::ResetBox(float coinInBox) {
    SetLocked(true);
    coin = coinInBox;
    if (platform::TextLabel* text = textCoin.Lock()) text->set_text(MoneyText(coinInBox));
}

void LuckyBoxUI::SetLocked(bool isLocked) {
    isOpened = !isLocked;
    if (platform::Button* b = buttonBox.Lock()) b->set_interactable(isLocked);
    if (platform::SceneObject* o = boxUnopenedGroup.Lock()) o->SetActive(isLocked);
    if (platform::SceneObject* o = boxOpenedGroup.Lock()) o->SetActive(!isLocked);
}

void LuckyBoxUI::OnClick() {
    if (DataSystem::KeyCollectedDI::GetKeyNumber() <= 0) {
        Morvane::ToastSystem::ToastMultiple::Show(noKeyToast);
        return;
    }
    // Disabled before the manager is called, so a second click during the opening cannot spend
    // another key.
    if (platform::Button* b = buttonBox.Lock()) b->set_interactable(false);
    if (LuckyBoxUIManager* manager = Manager.Lock()) manager->OnBoxOpen(this);
}

void LuckyBoxUI::PlayOpen() {
    StartRoutine(OpenTimeline());
}

platform::Routine LuckyBoxUI::OpenTimeline() {
    if (platform::SceneObject* o = boxUnopenedGroup.Lock()) o->SetActive(false);
    // Moved to this box before it plays, so an effect shared between boxes would still appear at
    // the right one.
    if (platform::ParticleSystem* vfx = openVfx.Lock())
        vfx->transform()->set_position(transform()->position());
    co_yield platform::WaitForFrameEnd{};
    // Stays 0 without an effect, so no time is waited; an effect of 2 seconds gives a wait of 1
    // second.
    float half = 0;
    if (platform::ParticleSystem* vfx = openVfx.Lock()) {
        vfx->Play();
        half = vfx->main.duration * 0.5f;
    }
    co_yield platform::WaitForRealSeconds{half};
    if (platform::SceneObject* o = boxOpenedGroup.Lock()) o->SetActive(true);
    isOpened = true;
}

}  // namespace UI
