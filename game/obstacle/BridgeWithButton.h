#pragma once
// A bridge raised by a button: until then the gap's removing triggers are
// live; pressing swaps them for the ones of the raised state and swings the
// bridge parts up. Once only. Main thread only.

#include <vector>

#include "game/obstacle/IActivatedByButton.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace ObstacleBehaviourSystem::ItemWithButton {

class BridgeWithButton : public platform::Behaviour, public IActivatedByButton {
public:
    std::vector<platform::Ref<platform::SceneObject>> triggerDeathNotActivated;
    std::vector<platform::Ref<platform::SceneObject>> triggerDeathActivated;
    std::vector<platform::Ref<platform::Transform>> bridges;
    float rotationActivated = 0;
    float appearDuration = 0;
    bool isActivated = false;

    void Fields(platform::FieldVisitor& v) override;
    void Start() override;
    void Activate(platform::SceneObject* activator) override;
};

}  // namespace ObstacleBehaviourSystem::ItemWithButton
