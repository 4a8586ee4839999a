/*
 * Turns a sound reference into a playing audio source on a pooled object. Play resolves the clip,
 * takes a controller from the idle list or builds one, sets up its source and starts it. The
 * controller's Update notices when the clip has ended and calls Stop, which returns it through
 * GiveBack to the idle list with its object switched off. The lists hold references that may no
 * longer lock, so each use checks them.
 */
#include "platform/audio/SoundBank.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"

namespace platform {

// The ends of the range may come in either order, so they are sorted before the draw: x 1 and y
// 0.8 draws between 0.8 and 1.
float SoundGroup::DrawVolume() const {
    return Random::Range(std::min(volume.x, volume.y), std::max(volume.x, volume.y));
}
float SoundGroup::DrawPitch() const {
    return Random::Range(std::min(pitch.x, pitch.y), std::max(pitch.x, pitch.y));
}

AudioClip* SoundGroup::PickClip() const {
    if (clips.empty()) return nullptr;
    // The upper bound must be exclusive: with 3 clips the index has to be 0, 1 or 2. The result is
    // still null when the picked reference doesn't lock.
    return clips[static_cast<std::size_t>(Random::Range(0, static_cast<int>(clips.size())))].Lock();
}

const SoundGroup* SoundDatabase::Find(const std::string& soundName) const {
    for (const SoundGroup& g : sounds)
        if (g.soundName == soundName) return &g;
    return nullptr;
}

void SoundController::Stop() {
    // Guards against a second hand-back, which would put the controller in the idle list twice and
    // let two sounds share it.
    if (!m_inUse) return;
    if (AudioSource* s = audioSource()) s->Stop();
    if (Engine::Current()) SoundBank::Current().GiveBack(this);
}

void SoundController::Update() {
    // A clip that ended by itself frees its controller.
    AudioSource* s = audioSource();
    // A paused source also reports not playing, so it is excluded here to keep its controller.
    if (m_inUse && s && !s->isPlaying() && !s->isPaused()) Stop();
}

SoundBank::SoundBank(Engine& engine) : m_engine(engine) {}

SoundDatabase* SoundBank::GetDatabase(const std::string& databaseName) {
    for (SoundDatabase* db : Engine::Require().resources().LoadAll<SoundDatabase>("SoundBank"))
        if (db->nameOrFile() == databaseName) return db;
    return nullptr;
}

const SoundGroup* SoundBank::GetSoundGroup(const SoundReference& sound) {
    SoundDatabase* db = GetDatabase(sound.databaseName);
    return db ? db->Find(sound.soundName) : nullptr;
}

SoundController* SoundBank::Take() {
    while (!m_idle.empty()) {
        SoundController* c = m_idle.back().Lock();
        m_idle.pop_back();
        if (c) {
            // Must be active again before use, because AudioSource::Play does nothing on an
            // inactive object.
            c->gameObject()->SetActive(true);
            return c;
        }
    }
    SceneObject* root = m_root.Lock();
    if (!root) {
        root = m_engine.CreateObject("SoundBank");
        m_engine.KeepAcrossSceneLoads(root);
        m_root = root;
    }
    SceneObject* o = m_engine.CreateObject("Sound");
    o->transform()->SetParent(root->transform(), false);
    auto* source = o->AddComponent<AudioSource>();
    // Otherwise enabling a recycled object would start the clip left from its last sound.
    source->playOnAwake = false;
    auto* c = o->AddComponent<SoundController>();
    c->m_source = source;
    m_all.push_back(c);
    return c;
}

void SoundBank::GiveBack(SoundController* c) {
    c->m_inUse = false;
    m_idle.push_back(c);
    c->gameObject()->SetActive(false);
}

SoundController* SoundBank::Play(const SoundReference& sound) {
    SoundBank& bank = Current();
    AudioClip* clip = sound.audioClip.Lock();
    const SoundGroup* group = nullptr;
    // A directly set clip wins over the names, which are then not looked up at all.
    if (!clip) {
        group = GetSoundGroup(sound);
        if (!group) {
            Log::Warning("Sound not found: " + sound.databaseName + "/" + sound.soundName);
            return nullptr;
        }
        clip = group->PickClip();
        if (!clip) {
            Log::Warning("Sound has no clip: " + sound.databaseName + "/" + sound.soundName);
            return nullptr;
        }
    }
    SoundController* c = bank.Take();
    AudioSource* s = c->audioSource();
    s->Stop();
    s->set_clip(clip);
    // The settings are written even without a group, because a recycled source still holds those
    // of its previous sound.
    s->volume = group ? group->DrawVolume() : 1;
    s->pitch = group ? group->DrawPitch() : 1;
    s->loop = group && group->loop;
    s->outputAudioMixerGroup = group ? group->outputAudioMixerGroup : Ref<AudioMixerGroup>();
    c->gameObject()->set_name(clip->name());
    c->m_inUse = true;
    // Changes the count a holder may have saved, so its old sound can be told from this one.
    ++c->m_playCount;
    s->Play();
    return c;
}

void SoundBank::Stop(SoundController* controller) {
    if (controller) controller->Stop();
}

int SoundBank::playingCount() const {
    int n = 0;
    for (auto& r : m_all)
        if (SoundController* c = r.Lock(); c && c->inUse()) ++n;
    return n;
}

int SoundBank::idleCount() const {
    int n = 0;
    for (auto& r : m_idle)
        if (r.Lock()) ++n;
    return n;
}

}  // namespace platform
