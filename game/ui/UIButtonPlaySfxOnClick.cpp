/*
 * Adds a click listener at Start to the button on the same object, if there is one; the sound is
 * tested at each click, so one assigned later still plays.
 */
#include "game/ui/UIButtonPlaySfxOnClick.h"

#include "platform/ui/Button.h"

namespace UI {

bool IsSet(const Morvane::SoundSystem::SoundData& sound) {
    return !sound.soundBankData.soundName.empty() || sound.soundBankData.audioClip.IsAlive();
}

void UIButtonPlaySfxOnClick::Fields(platform::FieldVisitor& v) {
    v("clickSoundData", clickSoundData);
}

void UIButtonPlaySfxOnClick::Start() {
    if (platform::Button* button = GetComponent<platform::Button>())
        button->onClick.AddListener([this] {
            if (IsSet(clickSoundData)) clickSoundData.Play();
        });
}

}  // namespace UI
