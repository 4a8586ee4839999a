// The audio framework: assets played on pooled controllers routed to the mixer
// groups of their audio groups, last-in first-out reuse, controllers returned
// when their clip ends, the trim every 10 s, mixer volumes, group lookup.

#include "framework/sound/AudioManager.h"
#include "framework/sound/AudioSourceControllerPool.h"
#include "tests/framework/sound/SoundFixture.h"

using namespace Morvane::AudioSystem;
using soundtest::SoundFixture;

namespace {

// Checks how audio assets are played on pooled controllers and how those controllers come back.
// Play takes an asset, finds the mixer group through the asset's group id, and returns a handle to
// a controller that is either reused from the pool or new. When the clip ends or is stopped, the
// controller goes back inactive, and old handles to it must lose their effect. The fixture
// supplies two groups, two clips of different length and an active manager, and the tests move the
// clock past clip ends and the pool's trim. Volumes and group lookup are checked through the same
// manager.
class AudioFrameworkTest : public SoundFixture {
protected:
    // The clips last 0.5 and 1 second; the clock steps in the tests are chosen around these
    // lengths. Both playable assets belong to group 2, so they must come out on the SFX mixer
    // group.
    void WriteMoreAssets() override {
        assets.Resource("Audio/Short", R"({ "type": "AudioClip", "fields": { "length": 0.5 } })");
        assets.Resource("Audio/Long", R"({ "type": "AudioClip", "fields": { "length": 1 } })");
        assets.Resource("AudioFramework/Database",
                        R"({ "type": "AudioDatabase", "fields": { "audioGroupIdSeq": 2,
            "listAudioGroup": [ { "id": 1, "name": "Music", "audioMixerGroup": { "asset": "Audio/Music" } },
                                { "id": 2, "name": "SFX", "audioMixerGroup": { "asset": "Audio/SFX" } } ] } })");
        assets.Resource(
            "AudioFramework/Short",
            R"({ "type": "AudioAsset", "fields": { "audioGroupId": 2, "audioClip": { "asset": "Audio/Short" } } })");
        assets.Resource(
            "AudioFramework/Long",
            R"({ "type": "AudioAsset", "fields": { "audioGroupId": 2, "audioClip": { "asset": "Audio/Long" } } })");
        // This asset has a valid group but no clip, so that playing it fails for the missing clip
        // alone.
        assets.Resource("AudioFramework/NoClip",
                        R"({ "type": "AudioAsset", "fields": { "audioGroupId": 2 } })");
    }
    void SetUp() override {
        SoundFixture::SetUp();
        auto* object = engine->CreateObject("AudioManager");
        // The manager is activated only after its database and mixer are set, so its start-up code
        // does not see empty fields.
        object->SetActive(false);
        manager = object->AddComponent<AudioManager>();
        manager->audioDatabase = Load<AudioDatabase>("AudioFramework/Database");
        manager->audioMixer = Mixer();
        object->SetActive(true);
    }
    // Tests compare the returned pointers directly, which relies on repeated loads of a path
    // giving the same object.
    template <class T>
    T* Load(const std::string& path) {
        return engine->resources().Load<T>(path);
    }
    AudioManager* manager = nullptr;
};

TEST_F(AudioFrameworkTest, AnAssetPlaysOnAPooledSourceThroughItsGroupsMixerGroup) {
    AudioSourceController* c = AudioManager::Play(Load<AudioAsset>("AudioFramework/Short")).controller();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->state(), AudioSourceController::State::Playing);
    EXPECT_EQ(c->gameObject()->name(), "[ASC] Short");
    EXPECT_TRUE(c->AudioSource()->isPlaying());
    EXPECT_EQ(c->OutputAudioMixerGroup(), Load<platform::AudioMixerGroup>("Audio/SFX"));
    EXPECT_FLOAT_EQ(c->AudioClipLength(), 0.5f);

    // A failed play gives a handle that tests false, and logs which part was missing.
    EXPECT_FALSE(AudioManager::Play(Load<AudioAsset>("AudioFramework/NoClip")));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Cannot play because audio clip is empty!"));
    EXPECT_FALSE(AudioManager::Play(nullptr));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Cannot play because audio asset is empty!"));
}

TEST_F(AudioFrameworkTest, EndedControllersReturnInactiveAndTheLastToEndIsReusedFirst) {
    // A Ref is held instead of a raw pointer, so that a destroyed controller would be noticed and
    // not read.
    platform::Ref<AudioSourceController> shortOne =
        AudioManager::Play(Load<AudioAsset>("AudioFramework/Short")).controller();
    platform::Ref<AudioSourceController> longOne =
        AudioManager::Play(Load<AudioAsset>("AudioFramework/Long")).controller();
    ASSERT_NE(shortOne.Lock(), longOne.Lock());
    // The short clip ends at 0.5 seconds and the long one at 1, so the long one's controller is
    // the last to return and lies on top of the pool.
    engine->AdvanceSeconds(1.1f);
    EXPECT_EQ(AudioSourceControllerPool::Count(), 2u);
    EXPECT_FALSE(shortOne->gameObject()->activeFlag());
    EXPECT_FALSE(longOne->gameObject()->activeFlag());
    EXPECT_EQ(longOne->state(), AudioSourceController::State::Stop);

    longOne->AudioSource()->volume = 0.2f;  // reset on reuse
    // Reuse takes the top of the pool, here the controller of the long clip, although a short clip
    // is played. One of the two idle controllers is left afterwards.
    AudioSourceController* next = AudioManager::Play(Load<AudioAsset>("AudioFramework/Short")).controller();
    EXPECT_EQ(next, longOne.Lock());
    EXPECT_TRUE(next->gameObject()->activeFlag());
    EXPECT_FLOAT_EQ(next->AudioSource()->volume, 1.0f);
    EXPECT_EQ(next->gameObject()->name(), "[ASC] Short");
    EXPECT_EQ(AudioSourceControllerPool::Count(), 1u);
}

TEST_F(AudioFrameworkTest, APausedControllerIsNotStoppedAtTheEndCheckAndStaysOutOfThePool) {
    AudioSourceController* c = AudioManager::Play(Load<AudioAsset>("AudioFramework/Short")).controller();
    c->Pause();
    // The clip lasts half of this time, so a controller that ignored the pause would have stopped
    // and returned to the pool by now.
    engine->AdvanceSeconds(1);
    EXPECT_EQ(c->state(), AudioSourceController::State::Pausing);
    EXPECT_EQ(AudioSourceControllerPool::Count(), 0u);
    c->UnPause();
    EXPECT_TRUE(c->AudioSource()->isPlaying());
    c->Pause();
    c->Play();  // from Pausing: played again from the start
    EXPECT_EQ(c->state(), AudioSourceController::State::Playing);
    // With looping on, the 1 second below runs past the end of the 0.5 second clip without ending
    // the play.
    c->SetLoop(true);
    engine->AdvanceSeconds(1);
    EXPECT_EQ(c->state(), AudioSourceController::State::Playing);  // a looped clip never ends by itself
}

// A handle stands for one play, not for the controller. Once that play is over the handle goes
// dead, even when the same controller is already busy with another clip.
TEST_F(AudioFrameworkTest, AHandleOfAnEndedClipLeavesTheClipThatReusesItsControllerAlone) {
    const AudioPlayHandle first = AudioManager::Play(Load<AudioAsset>("AudioFramework/Short"));
    platform::Ref<AudioSourceController> controller = first.controller();
    ASSERT_TRUE(controller);
    engine->AdvanceSeconds(0.6f);  // the clip ended; the controller is back in the pool
    // The controller object still exists in the pool, yet the handle tests false and reports Stop,
    // because its own play has ended.
    EXPECT_FALSE(first);
    EXPECT_EQ(first.state(), AudioSourceController::State::Stop);
    const AudioPlayHandle second = AudioManager::Play(Load<AudioAsset>("AudioFramework/Long"));
    ASSERT_EQ(second.controller(), controller.Lock());  // the same controller, reused
    // Every call through the old handle must leave the new clip as it is.
    first.Pause();
    EXPECT_EQ(controller->state(), AudioSourceController::State::Playing);
    first.Stop();
    EXPECT_EQ(controller->state(), AudioSourceController::State::Playing);
    EXPECT_TRUE(controller->AudioSource()->isPlaying());
    EXPECT_EQ(first.AudioSource(), nullptr);
    // The new clip is paused first, so that an UnPause or Play getting through the old handle
    // would show as a change to Playing.
    second.Pause();
    first.UnPause();
    first.Play();
    EXPECT_EQ(second.state(), AudioSourceController::State::Pausing);
    second.Stop();
    EXPECT_FALSE(second);
    EXPECT_EQ(AudioSourceControllerPool::Count(), 1u);
}

// A controller taken again from the pool plays the new clip with a source
// reset to its defaults, whatever the last user left on it.
TEST_F(AudioFrameworkTest, AReusedControllerPlaysOnAResetSource) {
    const AudioPlayHandle first = AudioManager::Play(Load<AudioAsset>("AudioFramework/Short"));
    platform::AudioSource* s = first.AudioSource();
    ASSERT_NE(s, nullptr);
    // Each value set here differs from the default checked below, so a setting skipped by the
    // reset would be seen. A loop left on would also keep the next clip from ever ending.
    s->loop = true;
    s->mute = true;
    s->volume = 0.3f;
    s->pitch = 2;
    s->priority = 7;
    s->spatialBlend = 1;
    s->maxDistance = 20;
    first.Stop();
    const AudioPlayHandle second = AudioManager::Play(Load<AudioAsset>("AudioFramework/Long"));
    // The test only means something if the very same source is handed out again.
    ASSERT_EQ(second.AudioSource(), s);
    EXPECT_FALSE(s->loop);
    EXPECT_FALSE(s->mute);
    EXPECT_FLOAT_EQ(s->volume, 1);
    EXPECT_FLOAT_EQ(s->pitch, 1);
    EXPECT_EQ(s->priority, 128);
    EXPECT_FLOAT_EQ(s->spatialBlend, 0);
    EXPECT_FLOAT_EQ(s->maxDistance, 500);
    EXPECT_EQ(s->clip()->name(), "Long");
    // Not looped any more: the clip ends by itself and the controller comes back.
    engine->AdvanceSeconds(1.1f);
    EXPECT_FALSE(second);
    EXPECT_EQ(AudioSourceControllerPool::Count(), 1u);
}

// A second Stop must not return the controller again. Listed twice, it would be given to two plays
// at once, and the second would take over the source of the first.
TEST_F(AudioFrameworkTest, StoppingTwiceListsTheControllerOnce) {
    AudioSourceController* c = AudioManager::Play(Load<AudioAsset>("AudioFramework/Short")).controller();
    c->Stop();
    c->Stop();
    EXPECT_EQ(AudioSourceControllerPool::Count(), 1u);
    // The pool holds one controller, so the first play takes it and the second has to create
    // another.
    AudioSourceController* a = AudioManager::Play(Load<AudioAsset>("AudioFramework/Short")).controller();
    AudioSourceController* b = AudioManager::Play(Load<AudioAsset>("AudioFramework/Short")).controller();
    EXPECT_NE(a, b);
}

TEST_F(AudioFrameworkTest, TheTrimDestroysIdleControllersAboveTwentyMostRecentlyReturnedFirst) {
    // 25 idle controllers are cut to 20, while exactly 20 is within the limit and loses none.
    const struct {
        int idle;
        std::size_t kept;
    } cases[] = {{25, 20}, {20, 20}};
    for (const auto& tc : cases) {
        // Controllers kept from the previous case would otherwise be counted in this one.
        AudioSourceControllerPool::ResetForTests();
        // All the plays start before the first stop. Stopping each one straight away would hand
        // the same controller out again, and the pool would never hold more than one.
        std::vector<AudioSourceController*> playing;
        for (int i = 0; i < tc.idle; ++i)
            playing.push_back(AudioManager::Play(Load<AudioAsset>("AudioFramework/Long")).controller());
        std::vector<platform::Ref<AudioSourceController>> order;
        for (AudioSourceController* c : playing) {
            c->Stop();
            // The list records the order of return, which decides who is destroyed.
            order.emplace_back(c);
        }
        ASSERT_EQ(AudioSourceControllerPool::Count(), static_cast<std::size_t>(tc.idle));
        // The trim runs every 10 seconds, so this step is just long enough to include one.
        engine->AdvanceSeconds(10.1f);
        EXPECT_EQ(AudioSourceControllerPool::Count(), tc.kept) << tc.idle;
        // With 25 idle, indexes 0 to 19 survive and 20 to 24, the last ones returned, are
        // destroyed.
        for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i].IsAlive(), i < tc.kept) << i;
    }
}

TEST_F(AudioFrameworkTest, VolumesGoThroughTheMixerInDecibelsAndBack) {
    // Each pair is the volume set and the volume read back. 3.0 comes back as 1.0, because values
    // above the range are clamped.
    const std::pair<float, float> cases[] = {
        {0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.2f, 0.2f}, {3.0f, 1.0f}};
    for (auto [set, got] : cases) {
        AudioManager::SetVolume("SFX", set);
        EXPECT_NEAR(AudioManager::GetVolume("SFX"), got, 1e-6) << set;
    }
    // The logarithm of 0 has no finite value, so silence is stored as the floor of -80 decibels;
    // the loop above shows that it still reads back as 0.
    AudioManager::SetVolume("SFX", 0);
    EXPECT_FLOAT_EQ(Decibels("SFX"), -80.0f);
    // An unknown group reads as full volume and logs an error.
    EXPECT_EQ(AudioManager::GetVolume("Voice"), 1.0f);
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Error, "Cannot getFloat audio mixer group with name: Voice"));
}

TEST_F(AudioFrameworkTest, GroupsAreFoundByIdAndAMissingIdIsLogged) {
    ASSERT_NE(AudioManager::GetAudioGroup(1), nullptr);
    EXPECT_EQ(AudioManager::GetAudioGroup(1)->Name(), "Music");
    // The asset stores only a group id, so its mixer group is found by way of the database.
    EXPECT_EQ(AudioManager::GetAudioMixerGroup(Load<AudioAsset>("AudioFramework/Short")),
              Load<platform::AudioMixerGroup>("Audio/SFX"));
    // An unknown id gives null, which callers have to check, and one logged error.
    EXPECT_EQ(AudioManager::GetAudioGroup(9), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Cannot find audio group with id: 9"));
    EXPECT_EQ(manager->GetAudioDatabase()->AudioGroups().size(), 2u);
}

TEST_F(AudioFrameworkTest, ARepeatedGroupIdIsLoggedAndTheGroupsAfterItStayIndexed) {
    // The database is filled directly, without a resource or the manager; the lookups below index
    // the list.
    AudioDatabase db;
    // A and B share id 1. The first in the list wins, B is logged and ignored, and C must still be
    // found, so indexing goes on after the duplicate.
    db.listAudioGroup = {{1, "A", {}}, {1, "B", {}}, {3, "C", {}}};
    ASSERT_NE(db.GetAudioGroup(1), nullptr);
    EXPECT_EQ(db.GetAudioGroup(1)->Name(), "A");
    ASSERT_NE(db.GetAudioGroup(3), nullptr);
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Error, "Duplicate audio group id: 1 (group \"B\" is ignored)"));
}

TEST_F(AudioFrameworkTest, PlayingOnAGivenSourcePoolsNothing) {
    auto* source = engine->CreateObject("Speaker")->AddComponent<platform::AudioSource>();
    // The caller's own source gets the clip and the group's mixer group, and no controller is
    // taken.
    AudioAssetExtension::PlayOnAudioSource(Load<AudioAsset>("AudioFramework/Long"), source);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip()->name(), "Long");
    EXPECT_EQ(source->outputAudioMixerGroup.Lock(), Load<platform::AudioMixerGroup>("Audio/SFX"));
    // The 1 second clip is over by now. The source belongs to its caller, so the pool stays empty.
    engine->AdvanceSeconds(1.1f);
    EXPECT_EQ(AudioSourceControllerPool::Count(), 0u);
}

}  // namespace
