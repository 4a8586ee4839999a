/*
 * Feeds the sound layer's components and assets to an engine registry, each type paired with a
 * string name. The module mark is taken before anything else, so a repeated call leaves the
 * registry untouched.
 */
#include "framework/sound/SoundModule.h"

#include "framework/sound/AudioManager.h"
#include "framework/sound/FadePlayBGMusicWhenSceneTransitionEnd.h"
#include "framework/sound/FadeStopBGMusicWhenSceneLoadStart.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/VolumeSlider.h"
#include "framework/sound/VolumeToggle.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/ComponentRegistry.h"

namespace Morvane::SoundSystem {

void RegisterSoundTypes(platform::ComponentRegistry& registry) {
    // MarkModuleRegistered returns false once the module is marked for this registry. Keep it
    // ahead of the Register calls, or a second call would register the same names again.
    if (!registry.MarkModuleRegistered("framework_sound")) return;
    platform::RegisterAudioTypes(registry);
    registry.Register<SoundManager>("SoundManager");
    registry.Register<Template::FadeStopBGMusicWhenSceneLoadStart>("FadeStopBGMusicWhenSceneLoadStart");
    registry.Register<Template::FadePlayBGMusicWhenSceneTransitionEnd>(
        "FadePlayBGMusicWhenSceneTransitionEnd");
    registry.Register<UI::VolumeSlider>("VolumeSlider");
    registry.Register<UI::VolumeToggle>("VolumeToggle");

    registry.Register<AudioSystem::AudioAsset>("AudioAsset");
    registry.Register<AudioSystem::AudioDatabase>("AudioDatabase");
    registry.Register<AudioSystem::AudioSourceController>("AudioSourceController");
    registry.Register<AudioSystem::AudioManager>("AudioManager");
}

}  // namespace Morvane::SoundSystem
