// The named sound bank from engine data: databases of sounds, playing a
// reference on a pooled controller, the controller's source, stop, and
// controllers handed back when their clip ends.

#include <gtest/gtest.h>

#include "platform/audio/AudioTypes.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "tests/support/TempAssets.h"

using namespace platform;

namespace {
// Checks how the sound bank turns a sound reference into a playing controller and takes that
// controller back. BankScene writes clips, a mixer group and one sound database to temporary
// assets and starts an engine with an empty scene. A reference names a database and a sound, or
// carries a clip directly; Play returns a controller with an audio source, or null when there is
// nothing to play. Tests follow controllers between use and the idle pool through the bank's
// counts.
struct BankScene {
    // Declared before the engine and so destroyed after it, since the engine reads its assets from
    // this folder.
    testsupport::TempAssets assets;
    std::unique_ptr<Engine> engine;
    BankScene() {
        assets.Resource("Audio/Hit 1", R"({ "type": "AudioClip", "fields": { "length": 0.5 } })");
        assets.Resource("Audio/Hit 2", R"({ "type": "AudioClip", "fields": { "length": 0.5 } })");
        assets.Resource("Audio/Theme", R"({ "type": "AudioClip", "fields": { "length": 30 } })");
        assets.Resource(
            "Audio/Mixer",
            R"({ "type": "AudioMixer", "fields": { "exposedParameters": [ { "name": "SFX" } ] } })");
        assets.Resource(
            "Audio/SFX",
            R"({ "type": "AudioMixerGroup", "fields": { "audioMixer": { "asset": "Audio/Mixer" } } })");
        // Each sound serves a different case: Hit has two clips and a volume range, Theme is long
        // and loops so it cannot end by itself, and Silent exists but has no clip.
        assets.Resource("SoundBank/Game Sounds",
                        R"({ "type": "SoundDatabase", "fields": { "databaseName": "Game", "sounds": [
            { "soundName": "Hit", "clips": [ { "asset": "Audio/Hit 1" }, { "asset": "Audio/Hit 2" } ],
              "volume": [0.6, 0.8], "pitch": [0.9, 1.1], "outputAudioMixerGroup": { "asset": "Audio/SFX" } },
            { "soundName": "Theme", "clips": [ { "asset": "Audio/Theme" } ], "loop": true },
            { "soundName": "Silent", "clips": [] } ] } })");
        engine = std::make_unique<Engine>(EngineOptions{assets.root()});
        RegisterAudioTypes(engine->registry());
        EXPECT_TRUE(engine->LoadEmptyScene("Main"));
    }
};
}  // namespace

TEST(SoundBankTest, PlayingAReferenceGivesAControllerWhoseSourcePlaysAClipOfTheGroup) {
    BankScene s;
    const SoundGroup* group = SoundBank::GetSoundGroup(SoundReference("Game", "Hit"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->clips.size(), 2u);
    // One draw could land within the range by luck, so twenty are checked against both ends, 0.6
    // and 0.8.
    for (int i = 0; i < 20; ++i) {
        float v = group->DrawVolume();
        EXPECT_GE(v, 0.6f);
        EXPECT_LE(v, 0.8f);
    }
    SoundController* c = SoundBank::Play(SoundReference("Game", "Hit"));
    ASSERT_NE(c, nullptr);
    AudioSource* source = c->audioSource();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    // Either clip of the group may be chosen, so the test accepts both names instead of relying on
    // one pick.
    EXPECT_TRUE(source->clip()->name() == "Hit 1" || source->clip()->name() == "Hit 2");
    EXPECT_GE(source->volume, 0.6f);
    EXPECT_LE(source->volume, 0.8f);
    EXPECT_EQ(source->outputAudioMixerGroup.Lock(), s.engine->resources().Load<AudioMixerGroup>("Audio/SFX"));
    EXPECT_FALSE(source->loop);
    EXPECT_EQ(SoundBank::Current().playingCount(), 1);
}

TEST(SoundBankTest, ControllersComeBackWhenTheirClipEndsOrTheyAreStoppedAndAreReused) {
    BankScene s;
    Ref<SoundController> hit = SoundBank::Play(SoundReference("Game", "Hit"));
    Ref<SoundController> theme = SoundBank::Play(SoundReference("Game", "Theme"));
    ASSERT_TRUE(hit && theme);
    EXPECT_TRUE(theme->audioSource()->loop);
    // One second outlasts the 0.5 s hit but not the looping theme, so exactly one controller goes
    // idle.
    s.engine->AdvanceSeconds(1);  // the hit ended by itself
    EXPECT_FALSE(hit->inUse());
    EXPECT_TRUE(theme->inUse());
    EXPECT_EQ(SoundBank::Current().idleCount(), 1);
    // A looping sound has to be stopped by hand; its controller then joins the hit's in the pool,
    // which makes two.
    theme->Stop();
    EXPECT_FALSE(theme->audioSource()->isPlaying());
    EXPECT_EQ(SoundBank::Current().idleCount(), 2);
    // The hit's controller was handed back first and the theme's second, so taking the latest one
    // must return the theme's.
    SoundController* again = SoundBank::Play(SoundReference("Game", "Theme"));
    EXPECT_EQ(again, theme.Lock());  // the one handed back last is reused first
    // A reused controller has to be active again, since an inactive source does not play.
    EXPECT_TRUE(again->gameObject()->activeFlag());
}

TEST(SoundBankTest, AClipSetDirectlyPlaysWithoutADatabase) {
    BankScene s;
    SoundReference direct;
    // Database and sound names stay unset; the clip alone decides what plays. With no group there
    // is no volume range to draw from, so the volume is 1.
    direct.audioClip = s.engine->resources().Load<AudioClip>("Audio/Theme");
    SoundController* c = SoundBank::Play(direct);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->audioSource()->clip()->name(), "Theme");
    EXPECT_FLOAT_EQ(c->audioSource()->volume, 1);
}

TEST(SoundBankTest, UnknownSoundsAndEmptyGroupsGiveNoController) {
    BankScene s;
    // Created before the first Play so that the messages logged by the failing calls are caught.
    LogCapture capture;
    // The three calls fail at different points: a missing sound in a known database, a missing
    // database, and a sound that is found but has no clips.
    EXPECT_EQ(SoundBank::Play(SoundReference("Game", "Nope")), nullptr);
    EXPECT_EQ(SoundBank::Play(SoundReference("Other", "Hit")), nullptr);
    EXPECT_EQ(SoundBank::Play(SoundReference("Game", "Silent")), nullptr);
    EXPECT_TRUE(capture.Contains("Sound not found: Game/Nope"));
    EXPECT_TRUE(capture.Contains("Sound has no clip: Game/Silent"));
    EXPECT_EQ(SoundBank::GetSoundGroup(SoundReference("Game", "Nope")), nullptr);
    // A failed Play must not leave a controller marked as in use.
    EXPECT_EQ(SoundBank::Current().playingCount(), 0);
}
