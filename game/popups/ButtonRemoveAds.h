#pragma once
// The button that opens the remove-ads offer; shown exactly while ads are not
// removed for good, and hidden at once when they are. Main thread only.

#include "ads/policy/RemoveAdsForeverChangedData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace UI {

class ButtonRemoveAds : public platform::Behaviour {
public:
    // --- engine data ---
    platform::Ref<platform::Button> buttonRemoveAds;

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;

    // Logs the click and opens the offer without conditions.
    void OnRemoveAdsClick();
    // Shows or hides the button from the saved flag (the event's value is not read).
    void OnRemoveAdsDataChanged(const Morvane::AdsSystem::RemoveAdsForeverChangedData& data);

private:
    void Refresh();
};

}  // namespace UI
