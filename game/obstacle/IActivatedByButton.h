#pragma once
// Something a floor button switches on: the button calls Activate with the
// object that pressed it (which neither kind uses).

#include "platform/core/SceneObject.h"

namespace ObstacleBehaviourSystem::ItemWithButton {

class IActivatedByButton {
public:
    virtual void Activate(platform::SceneObject* activator) = 0;

protected:
    ~IActivatedByButton() = default;
};

}  // namespace ObstacleBehaviourSystem::ItemWithButton
