/*
 * Connects the buttons of the simulated network's views to the callback slots that a show fills
 * in. Awake adds the listeners, and a slot is read only on a press, so it may be set after Awake.
 */
#include "ads/fake/FakeAdsViews.h"

#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"

namespace Morvane::AdsSystem::FakeAds {

void RunOnce(std::function<void()>& slot) {
    // The slot is emptied before the call, so a callback that sets the same slot again keeps its
    // new value.
    std::function<void()> callback = std::move(slot);
    slot = nullptr;
    if (callback) callback();
}

namespace {
// A button that hides the view and runs the view's callback once.
template <class View>
void Wire(View* view, const platform::Ref<platform::Button>& button, std::function<void()> View::*slot) {
    platform::Ref<View> self(view);
    if (platform::Button* b = button.Lock())
        b->onClick.AddListener([self, slot] {
            View* v = self.Lock();
            if (!v) return;
            // Hiding comes first, so a callback that shows this view again is not undone.
            v->gameObject()->SetActive(false);
            RunOnce(v->*slot);
        });
}
}  // namespace

void FakeAdsFullScreenUI::Awake() {
    Wire(this, buttonSkip, &FakeAdsFullScreenUI::skip);
    Wire(this, buttonFinish, &FakeAdsFullScreenUI::finish);
    Wire(this, buttonFail, &FakeAdsFullScreenUI::fail);
}

void FakeAdsAppOpenUI::Awake() {
    Wire(this, buttonSuccess, &FakeAdsAppOpenUI::success);
    Wire(this, buttonFailed, &FakeAdsAppOpenUI::failed);
}

void FakeAdsAppOpenUI::Start() {
    if (platform::TextLabel* label = textAppName.Lock())
        label->set_text(platform::Application::identifier());  // the platform keeps no product name apart
}

}  // namespace Morvane::AdsSystem::FakeAds
