#pragma once
// The remove-ads offer: prices and sells one of the three remove-ads store
// products, chosen by the remote "remove_ads_type"; a successful purchase of
// any of them removes ads for good and closes the popup, a failed one leaves
// it open. Main thread only.

#include <string>

#include "framework/ui/view/ViewAnim.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace UI {

class RemoveAdsUIManager : public platform::Behaviour {
public:
    // --- engine data ---
    platform::Ref<Morvane::ViewAnimSystem::ViewAnim> viewAnim;
    platform::Ref<platform::TextLabel> textPrice;
    platform::Ref<platform::Button> buttonClose;
    platform::Ref<platform::Button> buttonYes;

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;

    void OnViewOpen();
    // 2: "remove_ads_47", 1: "remove_ads_71", otherwise "remove_ads_forever".
    static std::string GetProductId();
    void CloseView();
    void ConfirmPurchase();
};

}  // namespace UI
