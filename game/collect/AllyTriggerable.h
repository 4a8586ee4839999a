#pragma once
// A pickup that adds one member of its type and level to the crowd that
// touches it, at its own ground position, and then hides. It shows a copy of
// that member standing on the road. Main thread only.

#include <cstdint>
#include <vector>

#include "game/character/Character.h"
#include "game/collect/ITriggerable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace CollectSystem {

class AllyTriggerable : public platform::Behaviour, public ITriggerable {
public:
    CharacterSystem::CharacterType characterType = CharacterSystem::CharacterType::Melee;
    std::int32_t characterLevel = 0;
    std::vector<platform::Ref<CharacterSystem::Character>> listCharacter;
    // The display copy.
    platform::Ref<CharacterSystem::Character> character;

    void Fields(platform::FieldVisitor& v) override;
    // Builds the display copy.
    void Awake() override;
    void Activate(TriggerInfo info) override;
};

}  // namespace CollectSystem
