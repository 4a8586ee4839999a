/*
 * Recycles stopped controllers through one static list of weak references: PutInPool appends, and
 * GetFromPool takes from the back or builds a fresh object. Each hand-out raises the controller's
 * use count, which cuts off handles from earlier uses. Update thins the list by the clock.
 */
#include "framework/sound/AudioSourceControllerPool.h"

#include <algorithm>

#include "framework/sound/AudioSourceController.h"
#include "framework/sound/AudioSystemUtility.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace Morvane::AudioSystem {

AudioSourceController* AudioSourceControllerPool::GetFromPool() {
    for (std::size_t i = s_list.size(); i-- > 0;) {
        AudioSourceController* c = s_list[i].Lock();
        // The entry leaves the list before it is judged: with A idle, B destroyed and C in use, in
        // that order, C and B are dropped, A is returned and the list is empty. A dropped
        // controller in use is listed again by its own Stop.
        s_list.erase(s_list.begin() + static_cast<std::ptrdiff_t>(i));
        if (!c || c->InUse()) continue;
        AudioSystemUtility::ResetAudioSource(c->AudioSource());
        c->gameObject()->SetActive(true);
        ++c->m_useCount;
        return c;
    }
    platform::Engine& engine = platform::Engine::Require();
    platform::SceneObject* object = engine.CreateObject("AudioSourceController");
    auto* source = object->AddComponent<platform::AudioSource>();
    auto* controller = object->AddComponent<AudioSourceController>();
    controller->audioSource = source;
    ++controller->m_useCount;
    return controller;
}

void AudioSourceControllerPool::PutInPool(AudioSourceController* controller) {
    if (!controller || controller->IsDestroyed() || controller->InUse()) return;
    // Stopping an idle controller again must not list it twice (it would be handed out twice).
    const platform::Ref<AudioSourceController> ref(controller);
    if (std::find(s_list.begin(), s_list.end(), ref) != s_list.end()) return;
    s_list.push_back(ref);
    controller->gameObject()->SetActive(false);
}

void AudioSourceControllerPool::RemoveFromPool(AudioSourceController* controller) {
    const platform::Ref<AudioSourceController> ref(controller);
    std::erase(s_list, ref);
}

void AudioSourceControllerPool::ClearPoolIfMaximum() {
    if (s_list.size() <= maxPool) return;
    platform::Engine* engine = platform::Engine::Current();
    for (std::size_t i = s_list.size(); i-- > 0 && s_list.size() > maxPool;) {
        AudioSourceController* c = s_list[i].Lock();
        // An entry in use is stepped over, not removed. With 23 idle entries, indexes 22, 21 and
        // 20 go and 20 entries stay.
        if (c && c->InUse()) continue;
        s_list.erase(s_list.begin() + static_cast<std::ptrdiff_t>(i));
        if (c && engine) engine->Destroy(c->gameObject());
    }
}

void AudioSourceControllerPool::Update() {
    const float now = platform::Time::realtimeSinceStartup();
    // The last time starts at 0, so the first trim waits until the startup clock reads 10 seconds.
    if (now - s_lastTimeUpdate < trimIntervalSeconds) return;
    s_lastTimeUpdate = now;
    ClearPoolIfMaximum();
}

void AudioSourceControllerPool::ResetForTests() {
    s_list.clear();
    s_lastTimeUpdate = 0;
}

}  // namespace Morvane::AudioSystem
