#include "game/purchase/PassivePurchaseProcessor.h"

#include <algorithm>
#include <vector>

#include "game/purchase/ProcessPurchase.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "reactive/SubscribeExtension.h"
#include "services/purchase/IAPManager.h"

namespace {

// The instance holding the subscription, and every live instance in creation order.
platform::Ref<PassivePurchaseProcessor> g_holder;
std::vector<platform::Ref<PassivePurchaseProcessor>> g_instances;

}  // namespace

bool PassivePurchaseProcessor::subscribed() {
    return g_holder.IsAlive();
}

void PassivePurchaseProcessor::Awake() {
    g_instances.emplace_back(this);
    if (!subscribed()) Subscribe();
}

void PassivePurchaseProcessor::Subscribe() {
    g_holder = this;
    // Tied to this component: the grant stops with it, and OnDestroy hands it on.
    m_subscription = Morvane::RxSystem::SubscribeUntilDestroy(
        Morvane::IAPSystem::IAPManager::onProcessPurchasePassive, &OnProcessPurchasePassive, this);
}

void PassivePurchaseProcessor::OnDestroy() {
    std::erase_if(g_instances, [this](const platform::Ref<PassivePurchaseProcessor>& r) {
        return !r.IsAlive() || r.Lock() == this;
    });
    if (g_holder.Lock() != this) return;
    if (m_subscription) m_subscription->Dispose();
    m_subscription.reset();
    g_holder.Reset();
    // The grant must outlive its first holder: the oldest live instance takes it over.
    for (const platform::Ref<PassivePurchaseProcessor>& other : g_instances)
        if (PassivePurchaseProcessor* next = other.Lock()) {
            next->Subscribe();
            return;
        }
}

void PassivePurchaseProcessor::OnProcessPurchasePassive(
    const Morvane::IAPSystem::OnProcessPurchaseData& data) {
    platform::Log::Info("OnProcessPurchasePassive: " + data.productId + " - " + data.productSlug);
    ProcessPurchase::Process(data.productId);
}

void PassivePurchaseProcessor::ResetForTests() {
    g_holder.Reset();
    g_instances.clear();
}
