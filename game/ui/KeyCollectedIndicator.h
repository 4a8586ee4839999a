#pragma once
// The collected-keys indicator: three slots showing the saved keys. A key
// pickup slides it in, unlocks the next slot when the level's key count
// grows, plays its sound and slides it out again after a real-time wait,
// back to the saved count (keys picked up are saved only at a win). Main thread.

#include <vector>

#include "framework/sound/SoundData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace UI {

class KeyUI;

class KeyCollectedIndicator : public platform::Behaviour {
public:
    float showPositionX = 0;
    float hidePositionX = 0;
    float showHideDuration = 0.3f;
    float durationWaitHide = 1.5f;
    std::vector<platform::Ref<KeyUI>> listKeyUI;
    Morvane::SoundSystem::SoundData sound3Key;

    void Fields(platform::FieldVisitor& v) override;

    // Locks every slot, then unlocks as many as the saved key count.
    void SetKeyEarned();
    // Slides the indicator to showPositionX.
    void ShowUI();
    // Slides it to hidePositionX and shows the saved keys again.
    void HideUI();
    // Starts the pickup sequence for `n` keys on this indicator.
    void OnKeyCollected(int n);
    // The pickup sequence (the HUD starts it on this indicator).
    platform::Routine KeyCollectedTimeline(int n);

private:
    void SlideTo(float x);
};

}  // namespace UI
