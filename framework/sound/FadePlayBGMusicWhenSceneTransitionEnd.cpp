/*
 * Registers a one-shot listener in Awake that passes the configured sound, fade time and delay to
 * SoundManager; the listener id is non-zero only while the listener is pending, which tells
 * OnDestroy whether there is one to remove.
 */
#include "framework/sound/FadePlayBGMusicWhenSceneTransitionEnd.h"

#include "framework/scene/SceneTransitionerEvents.h"
#include "framework/sound/SoundManager.h"
#include "platform/core/Log.h"

namespace Morvane::SoundSystem::Template {

using SceneTransitionerSystem::SceneTransitionerEvents;

void FadePlayBGMusicWhenSceneTransitionEnd::Awake() {
    m_listener = SceneTransitionerEvents::EventOnce::onTransitionEnd.Add(
        [self = platform::Ref<FadePlayBGMusicWhenSceneTransitionEnd>(this)](const std::string&) {
            FadePlayBGMusicWhenSceneTransitionEnd* t = self.Lock();
            if (!t) return;
            // The one-shot entry is used up, so the id is cleared before the return below can
            // leave it stale.
            t->m_listener = 0;
            if (!SoundManager::Instance()) {
                platform::Log::Info(kNoManagerMessage, t);
                return;
            }
            SoundManager::FadePlayBackgroundMusic(t->soundData, t->fadeDuration, t->delay);
        });
}

void FadePlayBGMusicWhenSceneTransitionEnd::OnDestroy() {
    if (m_listener) SceneTransitionerEvents::EventOnce::onTransitionEnd.Remove(m_listener);
    m_listener = 0;
}

}  // namespace Morvane::SoundSystem::Template
