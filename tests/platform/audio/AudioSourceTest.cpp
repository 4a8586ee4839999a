// Audio sources from engine data: a play position that follows unscaled time,
// the end of a clip, loops, pause and stop; the mixer's exposed parameters.

#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "tests/support/TempAssets.h"

using namespace platform;

namespace {
// Checks playback state and mixer values of audio sources loaded from asset data. AudioScene
// writes clips, a mixer with a group and a scene to temporary assets, registers the audio types,
// loads the scene and keeps pointers to its two sources. One is a looping theme that starts by
// itself, the other a short click that waits for Play. Tests step the engine by fixed times and
// read each source's position and state; the mixer test works on the loaded asset instead.
struct AudioScene {
    // Declared before the engine so that the files outlive it; members are destroyed in reverse
    // order.
    testsupport::TempAssets assets;
    std::unique_ptr<Engine> engine;
    AudioSource* music = nullptr;
    AudioSource* click = nullptr;
    AudioScene() {
        assets.Resource("Audio/Theme", R"({ "type": "AudioClip", "fields": { "length": 2 } })");
        assets.Resource("Audio/Click", R"({ "type": "AudioClip", "fields": { "length": 0.5 } })");
        assets.Resource("Audio/Mixer", R"({ "type": "AudioMixer", "fields": { "exposedParameters": [
            { "name": "Music", "value": 0 }, { "name": "SFX", "value": -10 } ] } })");
        assets.Resource(
            "Audio/Mixer Music",
            R"({ "type": "AudioMixerGroup", "fields": { "audioMixer": { "asset": "Audio/Mixer" } } })");
        assets.Scene("Sound", R"({ "objects": [
          { "id": 1, "name": "Music", "components": [ { "type": "AudioSource", "fields": {
              "clip": { "asset": "Audio/Theme" }, "loop": true, "volume": 0.5,
              "outputAudioMixerGroup": { "asset": "Audio/Mixer Music" } } } ] },
          { "id": 2, "name": "Click", "components": [ { "type": "AudioSource", "fields": {
              "clip": { "asset": "Audio/Click" }, "playOnAwake": false } } ] } ] })");
        engine = std::make_unique<Engine>(EngineOptions{assets.root()});
        // The scene data names AudioSource and the assets name their own types, so registration
        // has to come before loading.
        RegisterAudioTypes(engine->registry());
        EXPECT_TRUE(engine->LoadScene("Sound"));
        music = engine->Find("Music")->GetComponent<AudioSource>();
        click = engine->Find("Click")->GetComponent<AudioSource>();
    }
};
}  // namespace

TEST(AudioSourceTest, ThePlayPositionFollowsUnscaledTimeAndTheClipEndsByItself) {
    AudioScene s;
    ASSERT_TRUE(s.music && s.click);
    EXPECT_TRUE(s.music->isPlaying());  // plays on awake
    EXPECT_FALSE(s.click->isPlaying());
    s.click->Play();
    Time::set_timeScale(0);  // sound is not slowed by the time scale
    // Half of the 0.5 s clip. Had the zero time scale applied, the position would have stayed at
    // 0.
    s.engine->RunFrame(0.25f);
    EXPECT_NEAR(s.click->time(), 0.25f, 1e-5);
    EXPECT_TRUE(s.click->isPlaying());
    s.engine->RunFrame(0.25f);  // reaches the end: stopped, back at 0
    EXPECT_FALSE(s.click->isPlaying());
    EXPECT_FLOAT_EQ(s.click->time(), 0);
    s.engine->RunFrame(0.25f);
    s.engine->RunFrame(0.25f);
    s.engine->RunFrame(0.25f);  // the looped theme wraps: 2.5 s into a 2 s clip
    s.engine->RunFrame(0.25f);
    s.engine->RunFrame(0.25f);
    s.engine->RunFrame(0.25f);
    s.engine->RunFrame(0.25f);
    s.engine->RunFrame(0.25f);
    // The theme has run since the first frame: ten frames of 0.25 s make 2.5 s, and 2.5 - 2 = 0.5
    // s into the second pass.
    EXPECT_TRUE(s.music->isPlaying());
    EXPECT_NEAR(s.music->time(), 0.5f, 1e-4);
}

TEST(AudioSourceTest, PauseKeepsThePositionAndStopResetsIt) {
    AudioScene s;
    s.click->Play();
    s.engine->RunFrame(0.125f);
    s.click->Pause();
    EXPECT_FALSE(s.click->isPlaying());
    EXPECT_TRUE(s.click->isPaused());
    // At the usual 60 frames a second this is longer than the whole clip, so a source that kept
    // running would have ended instead of staying at 0.125 s.
    s.engine->RunFrames(60);
    EXPECT_NEAR(s.click->time(), 0.125f, 1e-5);
    s.click->UnPause();
    // Playback goes on from the kept position: 0.125 + 0.125 = 0.25 s.
    s.engine->RunFrame(0.125f);
    EXPECT_NEAR(s.click->time(), 0.25f, 1e-5);
    s.click->Stop();
    EXPECT_FALSE(s.click->isPlaying());
    EXPECT_FLOAT_EQ(s.click->time(), 0);
    s.click->gameObject()->SetActive(false);
    s.click->Play();  // an inactive source does not play
    EXPECT_FALSE(s.click->isPlaying());
}

TEST(AudioSourceTest, DefaultsAreTheSettingsASourceIsResetTo) {
    AudioScene s;
    // The scene sets only the clip and playOnAwake on this source, so the fields read here show
    // their defaults.
    const AudioSource* c = s.click;
    EXPECT_EQ(c->priority, 128);
    EXPECT_FLOAT_EQ(c->volume, 1);
    EXPECT_FLOAT_EQ(c->pitch, 1);
    EXPECT_FLOAT_EQ(c->panStereo, 0);
    EXPECT_FLOAT_EQ(c->spatialBlend, 0);
    EXPECT_FLOAT_EQ(c->reverbZoneMix, 1);
    EXPECT_FLOAT_EQ(c->dopplerLevel, 1);
    EXPECT_FLOAT_EQ(c->spread, 0);
    EXPECT_EQ(c->rolloffMode, AudioRolloffMode::Logarithmic);
    EXPECT_FLOAT_EQ(c->minDistance, 1);
    EXPECT_FLOAT_EQ(c->maxDistance, 500);
    EXPECT_FALSE(c->mute || c->bypassEffects || c->bypassListenerEffects || c->bypassReverbZones || c->loop);
    EXPECT_FALSE(c->outputAudioMixerGroup.IsAlive());
    // The music source sets its volume and group in the data, which shows that loaded values
    // replace the defaults.
    EXPECT_FLOAT_EQ(s.music->volume, 0.5f);
    ASSERT_TRUE(s.music->outputAudioMixerGroup.IsAlive());
    // The asset's name is the last part of its path, and the reference runs from the source
    // through the group to the mixer.
    EXPECT_EQ(s.music->outputAudioMixerGroup->audioMixer->name(), "Mixer");
}

TEST(AudioSourceTest, TheMixerSetsAndReadsItsExposedParameters) {
    AudioScene s;
    AudioMixer* mixer = s.engine->resources().Load<AudioMixer>("Audio/Mixer");
    ASSERT_NE(mixer, nullptr);
    // Starts at a value that neither parameter has, so a GetFloat that wrote nothing would be
    // noticed.
    float v = 1;
    EXPECT_TRUE(mixer->GetFloat("SFX", v));
    EXPECT_FLOAT_EQ(v, -10);
    EXPECT_TRUE(mixer->SetFloat("Music", -15));
    EXPECT_TRUE(mixer->GetFloat("Music", v));
    EXPECT_FLOAT_EQ(v, -15);
    // The mixer exposes only Music and SFX. Setting an unknown name fails and does not create it,
    // as the read after it confirms.
    EXPECT_FALSE(mixer->SetFloat("Voice", -3));
    EXPECT_FALSE(mixer->GetFloat("Voice", v));
    // Clearing drops the value set by code and brings back the one from the asset data, here 0
    // instead of -15.
    EXPECT_TRUE(mixer->ClearFloat("Music"));
    EXPECT_TRUE(mixer->GetFloat("Music", v));
    EXPECT_FLOAT_EQ(v, 0);
}
