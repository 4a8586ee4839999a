/*
 * Hands the configured fade time and delay to SoundManager through a one-shot listener that Awake
 * registers and OnDestroy withdraws if it is still pending.
 */
#include "framework/sound/FadeStopBGMusicWhenSceneLoadStart.h"

#include "framework/scene/SceneTransitionerEvents.h"
#include "framework/sound/SoundManager.h"
#include "platform/core/Log.h"

namespace Morvane::SoundSystem::Template {

using SceneTransitionerSystem::SceneTransitionerEvents;

void FadeStopBGMusicWhenSceneLoadStart::Awake() {
    // The listener holds a weak reference: the template may be gone when the load starts.
    m_listener = SceneTransitionerEvents::EventOnce::onLoadStart.Add(
        [self = platform::Ref<FadeStopBGMusicWhenSceneLoadStart>(this)](const std::string&) {
            FadeStopBGMusicWhenSceneLoadStart* t = self.Lock();
            if (!t) return;
            // Cleared first, so that OnDestroy does not try to remove a used listener even when a
            // missing manager ends the callback early.
            t->m_listener = 0;
            if (!SoundManager::Instance()) {
                platform::Log::Info(kNoManagerMessage, t);
                return;
            }
            // With a delay above 0, the track faded out is the one current when the delay ends.
            SoundManager::FadeStopBackgroundMusic(t->fadeDuration, t->delay);
        });
}

void FadeStopBGMusicWhenSceneLoadStart::OnDestroy() {
    if (m_listener) SceneTransitionerEvents::EventOnce::onLoadStart.Remove(m_listener);
    m_listener = 0;
}

}  // namespace Morvane::SoundSystem::Template
