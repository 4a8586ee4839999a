#pragma once
// A jump pad: every free member that touches it jumps in place (in the
// crowd's space, so it keeps moving with the crowd) and runs on when it lands.
// Main thread only.

#include "framework/sound/SoundData.h"
#include "game/collect/ITriggerable.h"
#include "platform/core/Behaviour.h"

namespace CollectSystem {

class JumpBooster : public platform::Behaviour, public ITriggerable {
public:
    float jumpHeight = 0;
    float jumpDuration = 0;
    Morvane::SoundSystem::SoundData soundJump{"SFX", "Jump"};

    void Fields(platform::FieldVisitor& v) override {
        v("jumpHeight", jumpHeight);
        v("jumpDuration", jumpDuration);
        v("soundJump", soundJump);
    }
    void Activate(TriggerInfo info) override;
};

}  // namespace CollectSystem
