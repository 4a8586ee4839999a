// The scene-transition templates and the volume controls: music faded out at
// the next load start and in at the next transition end (one event each), the
// red line without a manager, a template removed before its event; a slider
// and a toggle that apply levels at once and save them when disabled. Also the
// transition channels' listener lists.

#include <stdexcept>

#include "framework/sound/FadePlayBGMusicWhenSceneTransitionEnd.h"
#include "framework/sound/FadeStopBGMusicWhenSceneLoadStart.h"
#include "framework/sound/VolumeSlider.h"
#include "framework/sound/VolumeToggle.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/framework/sound/SoundFixture.h"

using namespace Morvane::SoundSystem;
using Morvane::SceneTransitionerSystem::SceneTransitionerEvents;
using Morvane::SceneTransitionerSystem::TransitionListenerList;
using soundtest::SoundFixture;

namespace {

using SoundTemplatesTest = SoundFixture;

// The templates and the manager meet only through the static event lists: firing an event by hand
// stands in for a real scene transition.
TEST_F(SoundTemplatesTest, MusicFadesOutAtTheNextLoadStartAndInAtTheNextTransitionEnd) {
    SoundManager* manager = MakeManager();
    auto* object = engine->CreateObject("Music");
    auto* stop = object->AddComponent<Template::FadeStopBGMusicWhenSceneLoadStart>();
    // Adding the component already put it in the event's list, so its fields have to be set before
    // the event fires.
    stop->fadeDuration = 0.5f;
    auto* play = object->AddComponent<Template::FadePlayBGMusicWhenSceneTransitionEnd>();
    play->soundData = SoundData("Main", "ThemeB");
    play->fadeDuration = 1;
    play->delay = 0.5f;
    SoundController a = SoundManager::FadePlayBackgroundMusic(SoundData("Main", "ThemeA"), 0);

    SceneTransitionerEvents::EventOnce::onLoadStart.InvokeOnce("Level");
    // The manager forgets the track as soon as the fade starts, while the old sound may go on
    // fading; hence the separate check through its handle.
    EXPECT_EQ(manager->bgMusicPlaying(), nullptr);
    // Just past the 0.5 second fade.
    engine->AdvanceSeconds(0.55f);
    // A finished sound may have lost its source, so the null test comes first.
    EXPECT_FALSE(a.AudioSource() && a.AudioSource()->isPlaying());

    SceneTransitionerEvents::EventOnce::onTransitionEnd.InvokeOnce("Level");
    EXPECT_EQ(manager->bgMusicPlaying(), nullptr);  // after the delay
    // Past the 0.5 second delay but only about 0.1 seconds into the one second fade: the track
    // counts as playing from the start of its fade.
    engine->AdvanceSeconds(0.6f);
    platform::AudioSource* b = manager->bgMusicPlaying();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->clip()->name(), "Theme B");

    // One event each: the next transition leaves the music alone.
    SceneTransitionerEvents::EventOnce::onLoadStart.InvokeOnce("Other");
    EXPECT_EQ(manager->bgMusicPlaying(), b);
}

TEST_F(SoundTemplatesTest, WithoutAManagerTheTemplatesLogTheirRedLine) {
    auto* object = engine->CreateObject("Music");
    object->AddComponent<Template::FadeStopBGMusicWhenSceneLoadStart>();
    object->AddComponent<Template::FadePlayBGMusicWhenSceneTransitionEnd>();
    SceneTransitionerEvents::EventOnce::onLoadStart.InvokeOnce("Level");
    SceneTransitionerEvents::EventOnce::onTransitionEnd.InvokeOnce("Level");
    // Both texts are matched as substrings, so the second can stop short of the closing tag.
    EXPECT_TRUE(
        log.Contains("<color=red>Không hoạt động vì BackgroundMusicController chưa có Instance</color>"));
    EXPECT_TRUE(log.Contains("<color=red>Không hoạt động vì SoundManager chưa có Instance"));
}

TEST_F(SoundTemplatesTest, ATemplateDestroyedBeforeItsEventLeavesTheList) {
    auto* object = engine->CreateObject("Music");
    object->AddComponent<Template::FadeStopBGMusicWhenSceneLoadStart>();
    object->AddComponent<Template::FadePlayBGMusicWhenSceneTransitionEnd>();
    // No frame has run yet: a template is listed as soon as it is added.
    EXPECT_EQ(SceneTransitionerEvents::EventOnce::onLoadStart.Count(), 1u);
    EXPECT_EQ(SceneTransitionerEvents::EventOnce::onTransitionEnd.Count(), 1u);
    // The scene load destroys the object. The lists are static and outlive it, so an entry left
    // behind would call into a dead component.
    engine->LoadEmptyScene("Next");
    EXPECT_EQ(SceneTransitionerEvents::EventOnce::onLoadStart.Count(), 0u);
    EXPECT_EQ(SceneTransitionerEvents::EventOnce::onTransitionEnd.Count(), 0u);
}

// Uses no fixture, since the list needs no engine; the log capture is there to catch the
// listener's exception.
TEST(TransitionListenerListTest, ListenersRunInOrderPastAFailureAndOneShotListsEmpty) {
    platform::LogCapture log;
    TransitionListenerList<std::string> list;
    std::vector<std::string> heard;
    // The third listener needs the fourth one's id before that exists, so it captures this
    // variable by reference and it is filled in later.
    std::uint64_t removedLater = 0;
    list.Add([&](const std::string& s) { heard.push_back("1:" + s); });
    list.Add([](const std::string&) { throw std::runtime_error("listener failed"); });
    list.Add([&](const std::string& s) {
        heard.push_back("3:" + s);
        // In the second firing this id is already gone, and removing it again must do no harm.
        list.Remove(removedLater);
        list.Add([&](const std::string& t) { heard.push_back("added:" + t); });
    });
    removedLater = list.Add([&](const std::string& s) { heard.push_back("4:" + s); });
    list.Invoke("a");
    // The throw does not stop the third listener, the fourth is removed before its turn, and the
    // newly added one waits for the next firing.
    EXPECT_EQ(heard, (std::vector<std::string>{"1:a", "3:a"}));
    EXPECT_EQ(log.Texts(platform::LogLevel::Exception).size(), 1u);
    heard.clear();
    list.InvokeOnce("b");
    // The first firing left four listeners: 1, the throwing one, 3 and the added one. All four run
    // and leave; the third adds another on the way, which is not called.
    EXPECT_EQ(heard, (std::vector<std::string>{"1:b", "3:b", "added:b"}));
    EXPECT_EQ(list.Count(), 1u);  // only the listener added during the one-shot firing
}

class VolumeControlsTest : public SoundFixture {
protected:
    // An inactive object with the control and its widget, so references are set before creation.
    template <class Control, class Widget>
    std::pair<Control*, Widget*> Make(std::vector<SoundType> types) {
        auto* object = engine->CreateObject("Control");
        object->SetActive(false);
        auto* widget = object->AddComponent<Widget>();
        auto* control = object->AddComponent<Control>();
        control->listSoundType = std::move(types);
        // The untaken branch is discarded at compile time, so a control needs only the member that
        // matches its widget.
        if constexpr (std::is_same_v<Widget, platform::Slider>)
            control->slider = widget;
        else
            control->toggle = widget;
        // Activation comes last, so the control first becomes active with its widget and types in
        // place.
        object->SetActive(true);
        return {control, widget};
    }
};

TEST_F(VolumeControlsTest, ASliderShowsTheSavedLevelAppliesChangesAndSavesWhenDisabled) {
    MakeManager();
    SoundManager::SetSoundVolume(SoundType::Music, 0.3f, true);
    auto [control, slider] = Make<UI::VolumeSlider, platform::Slider>({SoundType::Music, SoundType::SFX});
    // The slider takes the level of Music, listed first, and not the 1.0 that SFX reads with
    // nothing saved.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.3f);
    slider->set_value(0.5f);
    EXPECT_FLOAT_EQ(Decibels("Music"), -15.0f);
    EXPECT_FLOAT_EQ(Decibels("SFX"), -15.0f);
    // The mixer has moved, but the store keeps its old levels until the control is disabled.
    EXPECT_FLOAT_EQ(SoundManager::GetSoundVolume(SoundType::Music), 0.3f);
    EXPECT_FLOAT_EQ(SoundManager::GetSoundVolume(SoundType::SFX), 1.0f);
    control->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(SoundManager::GetSoundVolume(SoundType::Music), 0.5f);
    EXPECT_FLOAT_EQ(SoundManager::GetSoundVolume(SoundType::SFX), 0.5f);
}

TEST_F(VolumeControlsTest, AToggleSwitchesLevelsBetweenSilenceAndFull) {
    MakeManager();
    SoundManager::SetSoundVolume(SoundType::UI, 0.0f, true);
    auto [control, toggle] = Make<UI::VolumeToggle, platform::Toggle>({SoundType::UI});
    EXPECT_FALSE(toggle->isOn());
    toggle->set_isOn(true);
    EXPECT_FLOAT_EQ(Decibels("UI"), 0.0f);
    EXPECT_FLOAT_EQ(SoundManager::GetSoundVolume(SoundType::UI), 0.0f);
    // Disabling the component alone saves too; the slider test does it by deactivating the whole
    // object.
    control->set_enabled(false);
    EXPECT_FLOAT_EQ(SoundManager::GetSoundVolume(SoundType::UI), 1.0f);
}

}  // namespace
