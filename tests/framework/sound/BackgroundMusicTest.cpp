// Background music on the virtual clock: a cross-fade, stop and stop-all,
// pause and resume and how they interrupt each other, the delayed play with
// its token, fades on real time while game time stands still, and what the
// operations do without a manager or without a playable sound.

#include "platform/core/Time.h"
#include "tests/framework/sound/SoundFixture.h"

using namespace Morvane::SoundSystem;
using platform::AudioSource;
using soundtest::SoundFixture;

namespace {

const SoundData kThemeA("Main", "ThemeA");  // drawn volume 0.8
const SoundData kThemeB("Main", "ThemeB");  // drawn volume 0.6

class BackgroundMusicTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        manager = MakeManager();
    }
    // The current track, faded in fully.
    platform::Ref<AudioSource> PlayFaded(const SoundData& sound) {
        SoundController c = SoundManager::FadePlayBackgroundMusic(sound, 1);
        engine->AdvanceSeconds(1.1f);
        return c.AudioSource();
    }
    SoundManager* manager = nullptr;
};

TEST_F(BackgroundMusicTest, ANewTrackFadesInWhileTheOldOneFadesOutAndIsStopped) {
    SoundController a = SoundManager::FadePlayBackgroundMusic(kThemeA, 2);
    platform::Ref<AudioSource> sourceA = a.AudioSource();
    ASSERT_TRUE(sourceA);
    EXPECT_TRUE(sourceA->loop);
    EXPECT_TRUE(sourceA->isPlaying());
    EXPECT_FLOAT_EQ(sourceA->volume, 0.0f);
    EXPECT_EQ(manager->fadeVolumeType(), FadeVolumeType::Play);
    EXPECT_FLOAT_EQ(manager->bgMusicPlayingTargetVolume(), 0.8f);
    EXPECT_FLOAT_EQ(a.Length(), 60.0f);
    engine->AdvanceSeconds(1);
    EXPECT_NEAR(sourceA->volume, 0.4f, 0.02f);
    engine->AdvanceSeconds(1.05f);
    EXPECT_FLOAT_EQ(sourceA->volume, 0.8f);
    EXPECT_EQ(manager->fadeVolumeType(), FadeVolumeType::None);

    SoundController b = SoundManager::FadePlayBackgroundMusic(kThemeB, 2);
    platform::Ref<AudioSource> sourceB = b.AudioSource();
    ASSERT_TRUE(sourceB);
    EXPECT_NE(sourceB.Lock(), sourceA.Lock());
    EXPECT_EQ(manager->bgMusicPlaying(), sourceB.Lock());
    ASSERT_EQ(manager->listFadeStopProcess().size(), 1u);
    engine->AdvanceSeconds(1);
    // Both are heard half-way.
    EXPECT_NEAR(sourceA->volume, 0.4f, 0.02f);
    EXPECT_NEAR(sourceB->volume, 0.3f, 0.02f);
    EXPECT_TRUE(sourceA->isPlaying());
    engine->AdvanceSeconds(1.05f);
    EXPECT_FALSE(sourceA.IsAlive() && sourceA->isPlaying());
    EXPECT_TRUE(manager->listFadeStopProcess().empty());
    EXPECT_FLOAT_EQ(sourceB->volume, 0.6f);
    EXPECT_TRUE(sourceB->isPlaying());
}

TEST_F(BackgroundMusicTest, StopWithoutDurationIsImmediateAndStopAllShortensLongFadeOuts) {
    platform::Ref<AudioSource> a = PlayFaded(kThemeA);
    SoundManager::FadeStopBackgroundMusic(0);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(manager->bgMusicPlaying(), nullptr);
    EXPECT_TRUE(manager->listFadeStopProcess().empty());

    platform::Ref<AudioSource> b = PlayFaded(kThemeB);
    SoundManager::FadeStopBackgroundMusic(3);
    engine->RunFrame();
    ASSERT_EQ(manager->listFadeStopProcess().size(), 1u);
    EXPECT_GT(manager->listFadeStopProcess().front()->processTimeRemaining(), 2.9f);
    platform::Ref<AudioSource> c = PlayFaded(kThemeA);  // b still fading out, c current
    ASSERT_EQ(manager->listFadeStopProcess().size(), 1u);
    SoundManager::FadeStopAllBackgroundMusic(1);
    EXPECT_EQ(manager->listFadeStopProcess().size(), 2u);
    for (auto& p : manager->listFadeStopProcess()) EXPECT_LE(p->processTimeRemaining(), 1.0f);
    engine->AdvanceSeconds(1.05f);
    EXPECT_TRUE(manager->listFadeStopProcess().empty());
    EXPECT_FALSE(b->isPlaying());
    EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(manager->bgMusicPlaying(), nullptr);
}

// Stop-all makes every fade-out end within its duration and never later: one
// that ends sooner keeps its own time and volume.
TEST_F(BackgroundMusicTest, StopAllNeverLengthensAFadeOutThatEndsSooner) {
    platform::Ref<AudioSource> a = PlayFaded(kThemeA);
    SoundManager::FadeStopBackgroundMusic(0.5f);
    engine->AdvanceSeconds(0.2f);
    ASSERT_EQ(manager->listFadeStopProcess().size(), 1u);
    const FadeVolumeProcess* fadeOfA = manager->listFadeStopProcess().front().get();
    const float left = fadeOfA->processTimeRemaining();
    EXPECT_NEAR(left, 0.3f, 0.02f);
    const float volume = a->volume;
    SoundManager::FadePlayBackgroundMusic(kThemeB, 0);
    SoundManager::FadeStopAllBackgroundMusic(1);  // longer than what is left of a's fade-out
    ASSERT_EQ(manager->listFadeStopProcess().size(), 2u);
    EXPECT_EQ(manager->listFadeStopProcess().front().get(), fadeOfA);
    EXPECT_FLOAT_EQ(fadeOfA->processTimeRemaining(), left);  // not restarted
    EXPECT_FLOAT_EQ(a->volume, volume);
    engine->AdvanceSeconds(0.35f);
    ASSERT_EQ(manager->listFadeStopProcess().size(), 1u);  // a's fade ended on its own time
    EXPECT_FALSE(a->isPlaying());
    engine->AdvanceSeconds(0.7f);
    EXPECT_TRUE(manager->listFadeStopProcess().empty());
}

TEST_F(BackgroundMusicTest, ASecondPauseEndingLaterDoesNothingAndAShorterOneRestartsFromTheVolumeReached) {
    platform::Ref<AudioSource> a = PlayFaded(kThemeA);
    const FadeVolumeProcess& process = manager->fadeVolumeProcessOfPlaying();
    SoundManager::FadePauseBackgroundMusic(2);
    EXPECT_EQ(manager->fadeVolumeType(), FadeVolumeType::Pause);
    engine->AdvanceSeconds(1);
    const float reached = a->volume;
    EXPECT_NEAR(reached, 0.4f, 0.02f);
    const float left = process.processTimeRemaining();
    SoundManager::FadePauseBackgroundMusic(2);  // the running pause ends sooner
    EXPECT_FLOAT_EQ(process.processTimeRemaining(), left);
    SoundManager::FadePauseBackgroundMusic(0.5f);
    EXPECT_FLOAT_EQ(process.processTimeRemaining(), 0.5f);
    EXPECT_FLOAT_EQ(a->volume, reached);
    engine->AdvanceSeconds(0.55f);
    EXPECT_TRUE(a->isPaused());
    EXPECT_FLOAT_EQ(a->volume, 0.0f);
    EXPECT_EQ(manager->fadeVolumeType(), FadeVolumeType::None);

    // Resume after a finished pause: unpaused at once, faded from 0 to the target.
    const float position = a->time();
    SoundManager::FadeResumeBackgroundMusic(1);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FLOAT_EQ(a->time(), position);
    EXPECT_EQ(manager->fadeVolumeType(), FadeVolumeType::Resume);
    engine->AdvanceSeconds(0.5f);
    EXPECT_NEAR(a->volume, 0.4f, 0.02f);
    engine->AdvanceSeconds(0.55f);
    EXPECT_FLOAT_EQ(a->volume, 0.8f);
    EXPECT_EQ(manager->fadeVolumeType(), FadeVolumeType::None);
}

TEST_F(BackgroundMusicTest, PauseInterruptsAPlayFadeAndResumeInterruptsAPause) {
    SoundController c = SoundManager::FadePlayBackgroundMusic(kThemeA, 2);
    platform::Ref<AudioSource> a = c.AudioSource();
    engine->AdvanceSeconds(1);
    SoundManager::FadePauseBackgroundMusic(1);
    EXPECT_EQ(manager->fadeVolumeType(), FadeVolumeType::Pause);
    engine->AdvanceSeconds(0.5f);
    EXPECT_NEAR(a->volume, 0.2f, 0.02f);
    SoundManager::FadeResumeBackgroundMusic(1);
    EXPECT_EQ(manager->fadeVolumeType(), FadeVolumeType::Resume);
    engine->AdvanceSeconds(1.05f);
    EXPECT_FLOAT_EQ(a->volume, 0.8f);
    EXPECT_TRUE(a->isPlaying());
    // A resume while one that ends sooner is running, or on a playing track, is harmless.
    SoundManager::FadeResumeBackgroundMusic(0);
    EXPECT_FLOAT_EQ(a->volume, 0.8f);
}

TEST_F(BackgroundMusicTest, ADelayedPlayReturnsAPendingTokenAndStartsAfterTheRealTimeDelay) {
    auto token = SoundManager::FadePlayBackgroundMusic(kThemeA, 2, 1);
    EXPECT_FALSE(token->IsFinished());
    platform::Time::set_timeScale(0);  // the delay counts real time
    engine->AdvanceSeconds(0.9f);
    EXPECT_EQ(manager->bgMusicPlaying(), nullptr);
    engine->AdvanceSeconds(0.2f);
    ASSERT_TRUE(token->IsFinished());
    EXPECT_NE(token->Result().AudioSource(), nullptr);
    EXPECT_EQ(token->Result().AudioSource(), manager->bgMusicPlaying());

    // Without a delay the token already holds the result.
    auto now = SoundManager::FadePlayBackgroundMusic(kThemeB, 2, 0);
    EXPECT_TRUE(now->IsFinished());
    EXPECT_EQ(now->Result().AudioSource(), manager->bgMusicPlaying());
    platform::Time::set_timeScale(1);
}

TEST_F(BackgroundMusicTest, DelayedStopPauseAndResumeRunOnceDue) {
    platform::Ref<AudioSource> a = PlayFaded(kThemeA);
    SoundManager::FadePauseBackgroundMusic(0, 0.5f);
    engine->AdvanceSeconds(0.4f);
    EXPECT_TRUE(a->isPlaying());
    engine->AdvanceSeconds(0.2f);
    EXPECT_TRUE(a->isPaused());
    SoundManager::FadeResumeBackgroundMusic(0, 0.5f);
    engine->AdvanceSeconds(0.6f);
    EXPECT_TRUE(a->isPlaying());
    SoundManager::FadeStopBackgroundMusic(0, 0.5f);
    engine->AdvanceSeconds(0.6f);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(manager->bgMusicPlaying(), nullptr);
}

TEST_F(BackgroundMusicTest, FadesGoOnWhileGameTimeIsStopped) {
    platform::Time::set_timeScale(0);
    SoundController c = SoundManager::FadePlayBackgroundMusic(kThemeA, 1);
    engine->AdvanceSeconds(0.5f);
    EXPECT_NEAR(c.AudioSource()->volume, 0.4f, 0.02f);
    engine->AdvanceSeconds(0.55f);
    EXPECT_FLOAT_EQ(c.AudioSource()->volume, 0.8f);
    platform::Time::set_timeScale(1);
}

TEST_F(BackgroundMusicTest, WithoutATrackStopPauseAndResumeDoNothingAndLogNothing) {
    log.Clear();
    SoundManager::FadeStopBackgroundMusic(1);
    SoundManager::FadeStopAllBackgroundMusic(1);
    SoundManager::FadePauseBackgroundMusic(1);
    SoundManager::FadeResumeBackgroundMusic(1);
    engine->RunFrames(3);
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_EQ(manager->bgMusicPlaying(), nullptr);
}

TEST_F(BackgroundMusicTest, AnUnplayableTrackGivesAnEmptyHandleAndTheOldTrackStillFadesOut) {
    platform::Ref<AudioSource> a = PlayFaded(kThemeA);
    SoundController none = SoundManager::FadePlayBackgroundMusic(SoundData("Main", "Missing"), 0);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Cannot play background music: Main/Missing"));
    EXPECT_EQ(none.AudioSource(), nullptr);
    EXPECT_EQ(none.Length(), 0.0f);
    none.Stop();  // nothing to stop
    EXPECT_EQ(manager->bgMusicPlaying(), nullptr);
    EXPECT_FALSE(a->isPlaying());
    auto token = SoundManager::FadePlayBackgroundMusic(SoundData("Main", "Silent"), 1, 0.5f);
    engine->AdvanceSeconds(0.6f);
    ASSERT_TRUE(token->IsFinished());
    EXPECT_EQ(token->Result().AudioSource(), nullptr);
}

// The game stops the track through its own handle; the bank then hands the
// track's controller (and source) to the next sound. The manager's pause,
// resume and stop, and a fade-out already running, must leave that sound alone.
TEST_F(BackgroundMusicTest, TheManagerLeavesASoundThatReusesTheTracksSourceAlone) {
    const SoundData click("Main", "Click");
    SoundController track = SoundManager::FadePlayBackgroundMusic(kThemeA, 0);
    platform::Ref<AudioSource> source = track.AudioSource();
    track.Stop();
    SoundController other = click.Play();
    ASSERT_EQ(other.AudioSource(), source.Lock());  // the same source, now the click's
    source->volume = 0.7f;
    EXPECT_EQ(manager->bgMusicPlaying(), nullptr);
    SoundManager::FadePauseBackgroundMusic(0);
    SoundManager::FadeResumeBackgroundMusic(0);
    SoundManager::FadeStopBackgroundMusic(0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.7f);

    // A fade-out in progress when the track is stopped elsewhere and its source reused.
    engine->AdvanceSeconds(0.6f);  // the click ends
    SoundController second = SoundManager::FadePlayBackgroundMusic(kThemeB, 0);
    platform::Ref<AudioSource> secondSource = second.AudioSource();
    SoundManager::FadeStopBackgroundMusic(1);
    engine->AdvanceSeconds(0.3f);
    second.Stop();
    SoundController reuse = click.Play();
    ASSERT_EQ(reuse.AudioSource(), secondSource.Lock());
    secondSource->volume = 0.9f;
    engine->AdvanceSeconds(0.15f);
    EXPECT_FLOAT_EQ(secondSource->volume, 0.9f);  // the fade no longer sets it
    SoundManager::FadePlayBackgroundMusic(kThemeA, 0);
    SoundManager::FadeStopAllBackgroundMusic(0.1f);  // restarts what is left of the old fade-out
    EXPECT_FLOAT_EQ(secondSource->volume, 0.9f);
    engine->AdvanceSeconds(0.15f);
    EXPECT_TRUE(manager->listFadeStopProcess().empty());
    EXPECT_TRUE(secondSource->isPlaying());  // the fade's end did not stop the click
    EXPECT_FLOAT_EQ(secondSource->volume, 0.9f);
}

TEST(BackgroundMusicWithoutManagerTest, PlayLogsAndGivesAnEmptyHandleAndTheTokenFinishesWithIt) {
    testsupport::TempAssets assets;
    platform::LogCapture log;
    platform::Engine engine(platform::EngineOptions{assets.root()});
    engine.LoadEmptyScene("Empty");
    Morvane::RxSystem::MorvaneRx::AutoInitialize();
    engine.RunFrame();
    SoundController c = SoundManager::FadePlayBackgroundMusic(kThemeA);
    EXPECT_EQ(c.AudioSource(), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, SoundManager::kNoInstanceMessage));
    auto token = SoundManager::FadePlayBackgroundMusic(kThemeA, 1, 0.25f);
    engine.AdvanceSeconds(0.3f);
    ASSERT_TRUE(token->IsFinished());
    EXPECT_EQ(token->Result().AudioSource(), nullptr);
    SoundManager::FadeStopAllBackgroundMusic();
    SoundManager::FadePauseBackgroundMusic();
    SoundManager::FadeResumeBackgroundMusic();
    Morvane::RxSystem::MorvaneRx::ResetForTests();
}

}  // namespace
