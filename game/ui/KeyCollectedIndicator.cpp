/*
 * Runs the key pickup display over a row of KeyUI slots. Each pickup first resets the slots to the
 * saved count, then slides the row in, may unlock one more slot, waits and slides out. The slots'
 * own isLocked flags are the only record of which one comes next, so the reset has to precede the
 * search.
 */
#include "game/ui/KeyCollectedIndicator.h"

#include "game/campaign/KeyCollectedDI.h"
#include "game/campaign/LevelManager.h"
#include "game/ui/KeyUI.h"
#include "game/ui/UIButtonPlaySfxOnClick.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace UI {

void KeyCollectedIndicator::Fields(platform::FieldVisitor& v) {
    v("showPositionX", showPositionX);
    v("hidePositionX", hidePositionX);
    v("showHideDuration", showHideDuration);
    v("durationWaitHide", durationWaitHide);
    v("listKeyUI", listKeyUI);
    v("sound3Key", sound3Key);
}

void KeyCollectedIndicator::SetKeyEarned() {
    for (const auto& ref : listKeyUI)
        if (KeyUI* key = ref.Lock()) key->SetKey(true);
    const int saved = DataSystem::KeyCollectedDI::GetKeyNumber();
    // With 2 saved keys and three slots, slots 0 and 1 unlock and slot 2 stays locked; a count
    // above the number of slots is cut off by the second test.
    for (int i = 0; i < saved && i < static_cast<int>(listKeyUI.size()); ++i)
        if (KeyUI* key = listKeyUI[static_cast<std::size_t>(i)].Lock()) key->SetKey(false);
}

void KeyCollectedIndicator::SlideTo(float x) {
    if (auto* rect = GetComponent<platform::RectTransform>())
        platform::Tweens::AnchorPosX(rect, x, showHideDuration).SetUpdate(true);
}

void KeyCollectedIndicator::ShowUI() {
    SlideTo(showPositionX);
}

void KeyCollectedIndicator::HideUI() {
    SlideTo(hidePositionX);
    // Drops the slot unlocked for show and goes back to the saved count, as the slide out begins.
    SetKeyEarned();
}

void KeyCollectedIndicator::OnKeyCollected(int n) {
    StartRoutine(KeyCollectedTimeline(n));
}

platform::Routine KeyCollectedIndicator::KeyCollectedTimeline(int n) {
    SetKeyEarned();
    ShowUI();
    DataSystem::LevelManager* levels = DataSystem::LevelManager::Instance();
    // The animation depends on PlusKey's result, but the sound and the slide out follow either
    // way.
    if (levels && levels->PlusKey(n)) {
        // Only the first slot still locked is animated.
        for (const auto& ref : listKeyUI) {
            KeyUI* key = ref.Lock();
            if (!key || !key->isLocked) continue;
            key->ShowKeyUnlocked();
            break;
        }
    }
    if (IsSet(sound3Key)) sound3Key.Play();
    co_yield platform::WaitForRealSeconds{durationWaitHide};
    HideUI();
}

}  // namespace UI
