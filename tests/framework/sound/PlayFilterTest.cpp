// Sound references and the once-per-frame play filter: a single-clip sound
// starts once per frame, a sound with several clips every time, and sounds
// without a group or clips are refused; the handle of a started sound.

#include "tests/framework/sound/SoundFixture.h"

using namespace Morvane::SoundSystem;
using soundtest::SoundFixture;

namespace {

using PlayFilterTest = SoundFixture;

// Plays a sound through the filter in its per-frame callback and again at the
// end of every frame, recording what each attempt got.
class FramePlayer : public platform::Behaviour {
public:
    const SoundData* sound = nullptr;
    std::vector<std::string> seen;
    void Start() override { StartRoutine(AtEndOfFrames(this)); }
    void Update() override { Try("update"); }
    void Try(const std::string& when) {
        seen.push_back(when + (sound->PlayIfNotInFrame().has_value() ? " played" : " refused"));
    }

private:
    static platform::Routine AtEndOfFrames(FramePlayer* self) {
        for (;;) {
            co_yield platform::WaitForFrameEnd{};
            self->Try("end");
            self->Try("end");
        }
    }
};

TEST_F(PlayFilterTest, ASingleClipSoundStartsOncePerFrameAndASoundWithSeveralClipsEveryTime) {
    SoundManager* manager = MakeManager();
    const SoundData click("Main", "Click");
    const SoundData hit("Main", "Hit");
    std::optional<SoundController> first = click.PlayIfNotInFrame();
    ASSERT_TRUE(first.has_value());
    EXPECT_NE(first->AudioSource(), nullptr);
    EXPECT_FALSE(manager->PlayIfNotInFrame(&click).has_value());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(hit.PlayIfNotInFrame().has_value()) << i;
    engine->RunFrame();
    EXPECT_TRUE(click.PlayIfNotInFrame().has_value());
    EXPECT_EQ(platform::SoundBank::Current().playingCount(), 5);
}

TEST_F(PlayFilterTest, TheFilterCoversAWholeFrameIncludingItsEnd) {
    MakeManager();
    const SoundData click("Main", "Click");
    auto* player = engine->CreateObject("Player")->AddComponent<FramePlayer>();
    player->sound = &click;
    engine->RunFrame();  // starts the routine, which waits for the end of this frame
    player->seen.clear();
    engine->RunFrames(2);
    EXPECT_EQ(player->seen, (std::vector<std::string>{"update played", "end refused", "end refused",
                                                      "update played", "end refused", "end refused"}));
}

TEST_F(PlayFilterTest, SoundsWithoutAGroupOrClipsAreRefused) {
    SoundManager* manager = MakeManager();
    EXPECT_FALSE(manager->PlayIfNotInFrame(nullptr).has_value());
    const SoundData missing("Main", "Missing");
    const SoundData silent("Main", "Silent");
    const SoundData otherDatabase("Other", "Click");
    EXPECT_FALSE(missing.PlayIfNotInFrame().has_value());
    EXPECT_FALSE(silent.PlayIfNotInFrame().has_value());
    EXPECT_FALSE(otherDatabase.PlayIfNotInFrame().has_value());
    EXPECT_EQ(platform::SoundBank::Current().playingCount(), 0);
}

TEST_F(PlayFilterTest, WithoutAManagerTheFilterIsPlainPlay) {
    const SoundData click("Main", "Click");
    EXPECT_TRUE(click.PlayIfNotInFrame().has_value());
    EXPECT_TRUE(click.PlayIfNotInFrame().has_value());
    EXPECT_EQ(platform::SoundBank::Current().playingCount(), 2);
}

TEST_F(PlayFilterTest, AHandleFollowsItsSoundAndEmptiesWhenItCannotStart) {
    SoundData click("Main", "Click");
    EXPECT_EQ(click.Length(), 0.0f);  // no clip set directly
    SoundController c = click.Play();
    ASSERT_NE(c.AudioSource(), nullptr);
    EXPECT_FLOAT_EQ(c.Length(), 0.5f);
    c.Stop();
    EXPECT_EQ(platform::SoundBank::Current().playingCount(), 0);

    click.soundBankData.audioClip = engine->resources().Load<platform::AudioClip>("Audio/Theme A");
    EXPECT_FLOAT_EQ(click.Length(), 60.0f);

    SoundController none = SoundData("Main", "Missing").Play();
    EXPECT_EQ(none.AudioSource(), nullptr);
    EXPECT_EQ(none.Length(), 0.0f);
    none.Stop();
}

TEST_F(PlayFilterTest, AHandleOfAnEndedSoundDoesNotReachTheSoundThatReusesItsController) {
    const SoundData click("Main", "Click");
    SoundController first = click.Play();
    ASSERT_NE(first.AudioSource(), nullptr);
    engine->AdvanceSeconds(0.6f);  // the click ended; the bank took its controller back
    EXPECT_EQ(first.AudioSource(), nullptr);
    EXPECT_EQ(first.Length(), 0.0f);
    SoundController second = click.Play();
    ASSERT_EQ(second.soundBankController.Lock(),
              first.soundBankController.Lock());  // the same controller, reused
    first.Stop();                                 // must not stop the sound that reuses it
    ASSERT_NE(second.AudioSource(), nullptr);
    EXPECT_TRUE(second.AudioSource()->isPlaying());
    EXPECT_EQ(first.AudioSource(), nullptr);
}

}  // namespace
