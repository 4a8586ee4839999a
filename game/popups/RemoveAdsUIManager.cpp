/*
 * Shows the price of the configured remove-ads product and runs its purchase from the popup. Awake
 * wires the view and the two buttons; opening the view fills in the price, and the yes button
 * starts a purchase whose completion callback grants the product and closes the view. GetProductId
 * serves both the price and the sale, so they follow the same rule.
 */
#include "game/popups/RemoveAdsUIManager.h"

#include "game/config/GameConfigLibrary.h"
#include "game/purchase/ProcessPurchase.h"
#include "services/purchase/IAPManager.h"

namespace UI {

void RemoveAdsUIManager::Fields(platform::FieldVisitor& v) {
    v("viewAnim", viewAnim);
    v("textPrice", textPrice);
    v("buttonClose", buttonClose);
    v("buttonYes", buttonYes);
}

void RemoveAdsUIManager::Awake() {
    // The listeners hold a Ref instead of a bare pointer: once the component is gone, Lock gives
    // null and the callback does nothing.
    const platform::Ref<RemoveAdsUIManager> self(this);
    if (auto* view = viewAnim.Lock())
        view->GetViewEvent().OnOpen().AddListener([self](const Morvane::ViewAnimSystem::ViewEventData&) {
            if (RemoveAdsUIManager* m = self.Lock()) m->OnViewOpen();
        });
    if (platform::Button* b = buttonClose.Lock())
        b->onClick.AddListener([self] {
            if (RemoveAdsUIManager* m = self.Lock()) m->CloseView();
        });
    if (platform::Button* b = buttonYes.Lock())
        b->onClick.AddListener([self] {
            if (RemoveAdsUIManager* m = self.Lock()) m->ConfirmPurchase();
        });
}

std::string RemoveAdsUIManager::GetProductId() {
    switch (GameConfigLibrary::removeAdsType()) {
        case 2:
            return "remove_ads_47";
        case 1:
            return "remove_ads_71";
        default:
            return ProcessPurchase::remove_ads_forever;
    }
}

// The price is asked for at each opening, not once in Awake, so a config value that arrived in
// between is taken into account.
void RemoveAdsUIManager::OnViewOpen() {
    if (platform::TextLabel* text = textPrice.Lock())
        text->set_text(Morvane::IAPSystem::IAPManager::GetPriceText(GetProductId(), true, true));
}

void RemoveAdsUIManager::CloseView() {
    if (auto* view = viewAnim.Lock()) view->Close();
}

void RemoveAdsUIManager::ConfirmPurchase() {
    const platform::Ref<RemoveAdsUIManager> self(this);
    auto token = Morvane::IAPSystem::IAPManager::PurchaseProduct(GetProductId());
    token->OnFinish([self](auto& t) {
        // HasResulted is tested first, so Result is read only when there is one.
        if (!t.HasResulted() || !t.Result().success) return;  // the purchase layer reports a failure
        // Whichever of the three was bought, the grant is the one for good.
        ProcessPurchase::Process(ProcessPurchase::remove_ads_forever);
        // The grant above does not need the popup: if it was destroyed while the store was busy,
        // only the closing is skipped.
        if (RemoveAdsUIManager* m = self.Lock()) m->CloseView();
    });
}

}  // namespace UI
