#pragma once
// Registers the media module's component and asset types.

namespace platform {
class ComponentRegistry;
void RegisterMediaTypes(ComponentRegistry& registry);
}  // namespace platform
