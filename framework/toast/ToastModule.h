#pragma once
// Registration of the toast module's types: the three toasts, their setting,
// the UI camera holder, the canvas camera setter and the UI particle graphic.

namespace platform {
class ComponentRegistry;
}

namespace Morvane::ToastSystem {

// Once per registry. Registers the framework UI and localization types too.
void RegisterToastTypes(platform::ComponentRegistry& registry);

}  // namespace Morvane::ToastSystem
