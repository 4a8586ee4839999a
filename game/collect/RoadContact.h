#pragma once
// The member and the crowd behind one touch of a road object: the Character
// and the CharacterManager in the parents of the touching activator.

#include "game/character/Character.h"
#include "game/character/CharacterManager.h"
#include "game/collect/TriggerInfo.h"

namespace CollectSystem {

struct RoadContact {
    CharacterSystem::Character* member = nullptr;
    CharacterSystem::CharacterManager* crowd = nullptr;

    static RoadContact Of(const TriggerInfo& info) {
        RoadContact c;
        if (!info.activator) return c;
        c.member = info.activator->GetComponentInParent<CharacterSystem::Character>();
        c.crowd = info.activator->GetComponentInParent<CharacterSystem::CharacterManager>();
        return c;
    }
    // Removes the member from its crowd with its vanish effect; nothing
    // without a member or a crowd.
    void RemoveMember() const {
        if (member && crowd) crowd->DestroyOneParticularCharacter(member, true);
    }
};

}  // namespace CollectSystem
