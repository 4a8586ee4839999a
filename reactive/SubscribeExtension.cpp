/*
 * Links until-destroy handles to the registry kept by MorvaneRx.
 */
#include "reactive/SubscribeExtension.h"

#include "reactive/MorvaneRx.h"

namespace Morvane::RxSystem::detail {

void UntilDestroyHandle::Dispose() {
    // Never null here: SubscribeUntilDestroyImpl returns before making a handle for a refused
    // subscription.
    m_subscription->Dispose();
    MorvaneRx::CancelDisposeWhenObjectDestroyed(this);
}

void RegisterUntilDestroyed(const DisposablePtr& handle, const platform::Object* object) {
    MorvaneRx::DisposeWhenObjectDestroyed(handle, object);
}

}  // namespace Morvane::RxSystem::detail
