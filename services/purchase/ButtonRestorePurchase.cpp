/*
 * Links a button click to IAPManager's restore request and turns the token's outcome into a toast.
 */
#include "services/purchase/ButtonRestorePurchase.h"

#include "framework/toast/ToastMultiple.h"
#include "services/purchase/IAPManager.h"

namespace Morvane::IAPSystem {

void ButtonRestorePurchase::Awake() {
    if (platform::Button* b = button.Lock()) b->onClick.AddListener([this] { OnClick(); });
}

void ButtonRestorePurchase::OnClick() {
    IAPManager::RestorePurchases()->OnFinish([](IAPManager::RestoreToken& token) {
        // HasResulted is tested first because a token can also finish by a fault, with no result
        // to read; that counts as a failure.
        const bool success = token.HasResulted() && token.Result().success;
        ToastSystem::ToastMultiple::Show(success ? "Restore purchase success" : "Restore purchase failed");
    });
}

}  // namespace Morvane::IAPSystem
