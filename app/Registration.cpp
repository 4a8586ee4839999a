#include "app/Registration.h"

#include "app/SampleComponents.h"
#include "platform/core/Engine.h"

namespace player {

void RegisterAllTypes(platform::ComponentRegistry& registry) { RegisterSampleTypes(registry); }

void RegisterLoadTimeHooks(platform::Engine&) {}

}  // namespace player
