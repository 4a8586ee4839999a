#pragma once
// A step up or down of the road: every free member that touches it jumps to
// the new height (in the crowd's space); the first touch also moves the
// camera's height, and the first landing brings the count label back, raised
// by the same height. Main thread only.

#include "framework/sound/SoundData.h"
#include "game/collect/ITriggerable.h"
#include "platform/core/Behaviour.h"

namespace CollectSystem {

class TriggerHeightChange : public platform::Behaviour, public ITriggerable {
public:
    float heightOffset = 0;
    float durationToReachThatHeight = 0;
    float jumpPower = 5;
    Morvane::SoundSystem::SoundData soundJump;
    bool isActivated = false;
    bool isJumpCompletedOnce = false;

    void Fields(platform::FieldVisitor& v) override {
        v("heightOffset", heightOffset);
        v("durationToReachThatHeight", durationToReachThatHeight);
        v("jumpPower", jumpPower);
        v("soundJump", soundJump);
    }
    void Activate(TriggerInfo info) override;
};

}  // namespace CollectSystem
