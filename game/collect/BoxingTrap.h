#pragma once
// A spring-loaded glove that punches across the road at the first touch;
// its harmful parts are separate triggers. Main thread only.

#include "game/collect/ITriggerable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace CollectSystem {

class BoxingTrap : public platform::Behaviour, public ITriggerable {
public:
    platform::Ref<platform::Transform> boxing;
    platform::Ref<platform::Transform> spring;
    float boxingDestination = 0;
    float springScale = 0;
    float springDuration = 0;
    bool isActive = false;

    void Fields(platform::FieldVisitor& v) override {
        v("boxing", boxing);
        v("spring", spring);
        v("boxingDestination", boxingDestination);
        v("springScale", springScale);
        v("springDuration", springDuration);
    }
    // Logs each missing editor reference.
    void Awake() override;
    void Activate(TriggerInfo info) override;
};

}  // namespace CollectSystem
