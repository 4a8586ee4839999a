#pragma once
// A group of TNTs with one trigger: once a button has shown a TNT, the first
// touch explodes every TNT of the group, in list order. A touch before that
// does nothing and leaves the group ready. Main thread only.

#include <vector>

#include "game/collect/ITriggerable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ObstacleBehaviourSystem {

class TNT;

class TNTManager : public platform::Behaviour, public CollectSystem::ITriggerable {
public:
    std::vector<platform::Ref<TNT>> listTNT;
    bool bombShowed = false;
    bool isActivated = false;

    void Fields(platform::FieldVisitor& v) override;
    void Activate(CollectSystem::TriggerInfo info) override;
};

}  // namespace ObstacleBehaviourSystem
