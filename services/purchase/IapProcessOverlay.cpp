/*
 * Four subscriptions made in Start turn request events into calls on one overlay instance and
 * ignore the event payloads. Open and Close both fetch the instance through Overlay(), which keeps
 * it in a Ref and builds it on demand, so whichever event comes first creates it.
 */
#include "services/purchase/IapProcessOverlay.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "reactive/SubscribeExtension.h"
#include "services/purchase/IAPManager.h"

namespace Morvane::IAPSystem {

void IapProcessOverlay::Start() {
    using RxSystem::SubscribeUntilDestroy;
    SubscribeUntilDestroy(
        IAPManager::onBeforePurchase,
        [this](const BeforePurchaseInfo&) { Open("Transaction in progress..."); }, this);
    SubscribeUntilDestroy(
        IAPManager::onBeforeRestorePurchases,
        [this](const BeforeRestorePurchasesInfo&) { Open("Restoring purchase..."); }, this);
    SubscribeUntilDestroy(
        IAPManager::onAfterPurchase, [this](const AfterPurchaseInfo&) { Close(); }, this);
    SubscribeUntilDestroy(
        IAPManager::onAfterRestorePurchases, [this](const AfterRestorePurchasesInfo&) { Close(); }, this);
}

IapProcessOverlayUI* IapProcessOverlay::Overlay() {
    // Once the overlay object is destroyed the Ref no longer locks, and the next event builds a
    // new one.
    if (IapProcessOverlayUI* made = iapProcessOverlayUI.Lock()) return made;
    platform::Engine& engine = platform::Engine::Require();
    std::string why;
    // A missing asset, an asset that is not a SceneObject and one without the view component all
    // end in the same null model. The loader's reason is added to the log only when there is one.
    auto* root = dynamic_cast<platform::SceneObject*>(engine.resources().LoadAny(kTemplatePath, &why));
    IapProcessOverlayUI* model = root ? root->GetComponent<IapProcessOverlayUI>() : nullptr;
    if (!model) {
        platform::Log::Error(std::string("Cannot load the purchase overlay template at \"") + kTemplatePath +
                             "\"" + (why.empty() ? "" : ": " + why));
        return nullptr;
    }
    IapProcessOverlayUI* overlay = engine.Instantiate(model, transform());
    iapProcessOverlayUI = overlay;
    return overlay;
}

void IapProcessOverlay::Open(const char* content) {
    if (IapProcessOverlayUI* overlay = Overlay()) overlay->Open(content);
}

void IapProcessOverlay::Close() {
    if (IapProcessOverlayUI* overlay = Overlay()) overlay->Close();
}

}  // namespace Morvane::IAPSystem
