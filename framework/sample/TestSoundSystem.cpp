/*
 * Maps number keys to the background music calls, where the number passed is the fade time. The
 * keys are tested independently, so several pressed in one frame all act, in the order 1 to 5.
 */
#include "framework/sample/TestSoundSystem.h"

#include "framework/sound/SoundManager.h"
#include "platform/core/Input.h"

namespace Morvane::SoundSystem {

void TestSoundSystem::Update() {
    const platform::Input& input = platform::Input::Current();
    if (input.GetKeyDown("1")) SoundManager::FadePlayBackgroundMusic(bgMusic);
    if (input.GetKeyDown("2")) SoundManager::FadeStopBackgroundMusic(3);
    if (input.GetKeyDown("3")) SoundManager::FadePauseBackgroundMusic(3);
    if (input.GetKeyDown("4")) SoundManager::FadeResumeBackgroundMusic(3);
    if (input.GetKeyDown("5")) SoundManager::FadeStopAllBackgroundMusic(1);
}

}  // namespace Morvane::SoundSystem
