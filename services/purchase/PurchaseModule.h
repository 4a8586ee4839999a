#pragma once
// Registration of the purchase layer's engine types: the manager, the store
// service, the overlay and its view, the restore button, the purchase counter
// and the two catalogue assets.

namespace platform {
class ComponentRegistry;
}

namespace Morvane::IAPSystem {

// Once per registry. Registers the toast types it shows through too.
void RegisterPurchaseTypes(platform::ComponentRegistry& registry);

}  // namespace Morvane::IAPSystem
