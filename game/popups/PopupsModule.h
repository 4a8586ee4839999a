#pragma once
// Registration of the game's popups: the lucky wheel and boxes, the gifts,
// the character collection, the rate and remove-ads popups.

namespace platform {
class ComponentRegistry;
}

namespace UI {

// Once per registry.
void RegisterPopupTypes(platform::ComponentRegistry& registry);

}  // namespace UI
