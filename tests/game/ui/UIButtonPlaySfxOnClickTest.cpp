// The click sound: a tap on a button with the component plays its sound once
// per click; a component that names no sound plays nothing.

#include <gtest/gtest.h>

#include "platform/audio/SoundBank.h"
#include "tests/game/ui/HudFixture.h"

namespace {

using namespace gametest;

// Loads a canvas with two buttons, taps them and compares the number of sounds the sound bank has
// playing. One button's component refers to a clip, the other's refers to none. Counts are
// relative to a value read before the first tap.
class UIButtonPlaySfxOnClickTest : public HudTest {};

TEST_F(UIButtonPlaySfxOnClickTest, EachClickPlaysTheSoundAndAnUnsetSoundPlaysNothing) {
    assets.Resource("Sound/Click", R"({ "type": "AudioClip", "fields": { "length": 0.2 } })");
    assets.Resource("Prefab/Sound Buttons", R"({ "objects": [
      { "id": 1, "name": "Canvas", "components": [
          { "type": "RectTransform" }, { "type": "Canvas" }, { "type": "UiRaycaster" }, { "type": "EventSystem" } ] },
      { "id": 2, "name": "With Sound", "parent": 1, "components": [
          { "type": "RectTransform", "fields": { "anchoredPosition": [0, 300], "sizeDelta": [200, 100] } },
          { "type": "Image" }, { "type": "Button" },
          { "type": "UIButtonPlaySfxOnClick", "fields": { "clickSoundData": { "soundBankData": {
              "audioClip": { "asset": "Sound/Click" } } } } } ] },
      { "id": 3, "name": "Without Sound", "parent": 1, "components": [
          { "type": "RectTransform", "fields": { "anchoredPosition": [0, -300], "sizeDelta": [200, 100] } },
          { "type": "Image" }, { "type": "Button" }, { "type": "UIButtonPlaySfxOnClick" } ] } ] })");
    ASSERT_NE(engine->Instantiate(engine->resources().Load<platform::SceneObject>("Prefab/Sound Buttons")),
              nullptr);
    engine->RunFrame();
    platform::SoundBank& bank = platform::SoundBank::Current();
    const int before = bank.playingCount();
    // The two tap points put the canvas middle at (540, 960), so the buttons lie at 960 + 300 =
    // 1260 and 960 - 300 = 660.
    Tap({540, 1260});  // with sound
    EXPECT_EQ(bank.playingCount(), before + 1);
    Tap({540, 660});  // without
    EXPECT_EQ(bank.playingCount(), before + 1);
    // Half a second outlasts the 0.2 s clip, so the count drops back to its starting value. Both
    // later taps must then still be sounding together: a second click does not cut off the first.
    engine->AdvanceSeconds(0.5f);  // the clip has ended
    Tap({540, 1260});
    Tap({540, 1260});
    EXPECT_EQ(bank.playingCount(), before + 2);
}

}  // namespace
