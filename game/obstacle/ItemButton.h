#pragma once
// A floor button: the first collider of its layers to enter its trigger
// presses it (the button sinks, a countdown sound plays) and switches on each
// associated object. Main thread only.

#include <vector>

#include "framework/sound/SoundData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/TriggerListener.h"

namespace ObstacleBehaviourSystem::ItemWithButton {

class ItemButton : public platform::Behaviour, public platform::TriggerListener {
public:
    platform::LayerMask layerMask;
    platform::Ref<platform::Transform> button;
    float heightButtonPressed = 0;
    float pressTime = 0;
    std::vector<platform::Ref<platform::SceneObject>> associatedObject;
    Morvane::SoundSystem::SoundData countDownSfx;
    bool isPressed = false;

    void Fields(platform::FieldVisitor& v) override;
    // Logs each missing editor reference.
    void Awake() override;
    void OnTriggerEnter(platform::Collider* other) override;
};

}  // namespace ObstacleBehaviourSystem::ItemWithButton
