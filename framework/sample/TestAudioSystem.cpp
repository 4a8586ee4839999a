/*
 * Polls the 0 key every frame and plays the assigned clip on the frame the key goes down.
 */
#include "framework/sample/TestAudioSystem.h"

#include "framework/sound/AudioManager.h"
#include "platform/core/Input.h"

namespace Morvane::AudioSystem::Demo {

void TestAudioSystem::Update() {
    if (platform::Input::Current().GetKeyDown("0")) AudioManager::Play(importantClick.Lock());
}

}  // namespace Morvane::AudioSystem::Demo
