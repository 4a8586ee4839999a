#pragma once
// Grants the purchases the store completes while no purchase request of the
// game is pending (IAPManager::onProcessPurchasePassive), through
// ProcessPurchase. One instance at a time holds the process's one
// subscription: the first created takes it; when the holder is destroyed,
// another live instance takes it over, or else the next one created does.
// For the grant to cover the whole process, an instance lives on an object
// kept across scene loads. Main thread.

#include "platform/core/Behaviour.h"
#include "reactive/IDisposable.h"

namespace Morvane::IAPSystem {
struct OnProcessPurchaseData;
}

class PassivePurchaseProcessor : public platform::Behaviour {
public:
    // True while some instance holds the subscription.
    static bool subscribed();

    void Awake() override;
    void OnDestroy() override;

    // One passive purchase: a log line, then the grant.
    static void OnProcessPurchasePassive(const Morvane::IAPSystem::OnProcessPurchaseData& data);

    // Tests: forgets the holder and the live instances.
    static void ResetForTests();

private:
    void Subscribe();
    Morvane::RxSystem::DisposablePtr m_subscription;
};
