#include "app/Registration.h"

#include "app/SampleComponents.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "reactive/ReactiveModule.h"
#include "reactive/TestMorvaneRx.h"
#include "savegame/tree/SaveGame.h"

namespace player {

// One line per module, lowest layer first.
void RegisterAllTypes(platform::ComponentRegistry& registry) {
    platform::RegisterRenderTypes(registry);
    platform::RegisterUiTypes(registry);
    platform::RegisterAnimTypes(registry);
    platform::RegisterAudioTypes(registry);
    Morvane::RxSystem::RegisterReactiveTypes(registry);
    Morvane::RxSystem::RegisterTestMorvaneRx(registry);
    RegisterSampleTypes(registry);
}

// The hooks the engine runs once after the first scene has loaded.
void RegisterLoadTimeHooks(platform::Engine& engine) {
    Morvane::RxSystem::RegisterReactiveHooks(engine);
    engine.AddAfterFirstSceneHook(&Morvane::SaveGameSystem::SaveGame::InitializeOnLoad);
}

}  // namespace player
