#pragma once
// Registration of the toast module's types: the three toasts, their setting,
// the UI camera holder, the canvas camera setter, the UI particle graphic and
// the sample that shows a toast and switches language.

namespace platform {
class ComponentRegistry;
}

namespace Morvane::ToastSystem {

// Once per registry. Registers the framework UI and localization types too.
void RegisterToastTypes(platform::ComponentRegistry& registry);

}  // namespace Morvane::ToastSystem
