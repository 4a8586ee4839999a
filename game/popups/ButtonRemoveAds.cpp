/*
 * Keeps the remove-ads button's visibility in step with the saved flag: Awake applies it once, and
 * each change event applies it again through Refresh.
 */
#include "game/popups/ButtonRemoveAds.h"

#include "ads/policy/AdsDI.h"
#include "game/analytics/AnalyticsLogEventLibrary.h"
#include "game/ui/UIController.h"
#include "platform/core/SceneObject.h"
#include "reactive/SubscribeExtension.h"

namespace UI {

void ButtonRemoveAds::Fields(platform::FieldVisitor& v) {
    v("buttonRemoveAds", buttonRemoveAds);
}

void ButtonRemoveAds::Awake() {
    Refresh();
    const platform::Ref<ButtonRemoveAds> self(this);
    if (platform::Button* b = buttonRemoveAds.Lock())
        b->onClick.AddListener([self] {
            if (ButtonRemoveAds* button = self.Lock()) button->OnRemoveAdsClick();
        });
    Morvane::RxSystem::SubscribeUntilDestroy(
        Morvane::AdsSystem::AdsDI::onRemoveAdsForeverChanged,
        [self](const Morvane::AdsSystem::RemoveAdsForeverChangedData& data) {
            // The reference is locked here too, so an event that finds the component gone does
            // nothing.
            if (ButtonRemoveAds* button = self.Lock()) button->OnRemoveAdsDataChanged(data);
        },
        self);
}

void ButtonRemoveAds::Refresh() {
    if (platform::Button* b = buttonRemoveAds.Lock())
        b->gameObject()->SetActive(!Morvane::AdsSystem::AdsDI::IsRemovedAdsForever());
}

void ButtonRemoveAds::OnRemoveAdsDataChanged(const Morvane::AdsSystem::RemoveAdsForeverChangedData&) {
    Refresh();
}

void ButtonRemoveAds::OnRemoveAdsClick() {
    // Logged first, so the click is counted even when there is no UIController to open the offer.
    AnalyticsLogEventLibrary::TundrelRemoveAdsClick();
    if (UIController* ui = UIController::Instance()) ui->OpenRemoveAdsUI(false);
}

}  // namespace UI
