/*
 * Gathers the registration functions of the platform, the framework, the services and the game
 * into two flat lists, so that a run is set up with one call for types and one for hooks. Both
 * functions run straight through, with no branch and no result to test. They keep no state of
 * their own: what the modules add goes into the registry or engine passed by reference. A new
 * module needs its header included here and its line among the types, plus one among the hooks if
 * it has work to do at load time.
 */
#include "app/Registration.h"

#include "ads/AdsModule.h"
#include "app/sample/SampleComponents.h"
#include "framework/animation/AnimationModule.h"
#include "framework/datatable/DataTableModule.h"
#include "framework/framerate/FrameRateModule.h"
#include "framework/localization/LocalizationModule.h"
#include "framework/pool/PoolModule.h"
#include "framework/sample/FrameworkSampleModule.h"
#include "framework/scene/SceneTransitioner.h"
#include "framework/skeleton/SkeletonModule.h"
#include "framework/sound/SoundModule.h"
#include "framework/toast/ToastModule.h"
#include "framework/ui/FrameworkUiTypes.h"
#include "game/GameModule.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/media/MediaTypes.h"
#include "platform/nav/NavTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/sdk/SimulatedSdkSettings.h"
#include "platform/spline/SplineTypes.h"
#include "platform/ui/UiTypes.h"
#include "reactive/ReactiveModule.h"
#include "savegame/tree/SaveGame.h"
#include "services/analytics/AnalyticsModule.h"
#include "services/backend/BackendModule.h"
#include "services/crosspromo/CrossAdvModule.h"
#include "services/purchase/PurchaseModule.h"
#include "services/remoteconfig/RemoteConfigModule.h"
#include "services/sample/ServicesSampleModule.h"
#include "services/social/SocialManager.h"

namespace player {

// One line per module, lowest layer first.
void RegisterAllTypes(platform::ComponentRegistry& registry) {
    // Each call gets the same registry, so what one module adds is already there when the next one
    // runs.
    platform::RegisterRenderTypes(registry);
    platform::RegisterUiTypes(registry);
    platform::RegisterAnimTypes(registry);
    platform::RegisterAudioTypes(registry);
    platform::RegisterPhysicsTypes(registry);
    platform::RegisterNavTypes(registry);
    platform::RegisterSplineTypes(registry);
    Morvane::RxSystem::RegisterReactiveTypes(registry);
    Morvane::SoundSystem::RegisterSoundTypes(registry);
    Morvane::PoolSystem::RegisterPoolTypes(registry);
    Morvane::DataTableSystem::SoTableSystem::RegisterDataTableTypes(registry);
    Morvane::Utilities::RegisterAnimationTypes(registry);
    Morvane::Utilities::RegisterSkeletonTypes(registry);
    Morvane::Utilities::RegisterFrameRateTypes(registry);
    Morvane::RegisterFrameworkUiTypes(registry);
    Morvane::SceneTransitionerSystem::RegisterSceneTransitionerTypes(registry);
    Morvane::LocalizationSystem::RegisterLocalizationTypes(registry);
    Morvane::ToastSystem::RegisterToastTypes(registry);
    Morvane::RegisterFrameworkSampleTypes(registry);
    Morvane::AdsSystem::RegisterAdsTypes(registry);
    RegisterSampleTypes(registry);
    // These two are platform modules as well, but their types are not in the registry yet while
    // the calls above run.
    platform::RegisterMediaTypes(registry);
    platform::sdk::RegisterSdkTypes(registry);
    Morvane::BackendSystem::RegisterBackendTypes(registry);
    Morvane::RemoteConfigSystem::RegisterRemoteConfigTypes(registry);
    Morvane::AnalyticsSystem::RegisterAnalyticsTypes(registry);
    Morvane::RegisterServicesSampleTypes(registry);
    TundrelSDK::CrossAdv::RegisterCrossAdvTypes(registry);
    Morvane::IAPSystem::RegisterPurchaseTypes(registry);
    Morvane::SocialSystem::RegisterSocialTypes(registry);
    // The game goes last, when the modules above have already added their types.
    Game::RegisterGameTypes(registry);
}

// The hooks the engine runs once after the first scene has loaded.
void RegisterLoadTimeHooks(platform::Engine& engine) {
    Morvane::RxSystem::RegisterReactiveHooks(engine);
    // Only the function's address is taken here; the engine calls it later. The other modules are
    // given the engine and add their own hooks.
    engine.AddAfterFirstSceneHook(&Morvane::SaveGameSystem::SaveGame::InitializeOnLoad);
    Morvane::LocalizationSystem::RegisterLocalizationHooks(engine);
    TundrelSDK::CrossAdv::RegisterCrossAdvHooks(engine);  // runs before the first scene loads
    // The game adds its state hash inputs from these hooks, so without this call they would be
    // missing from the hash.
    Game::RegisterGameHooks(engine);
}

}  // namespace player
