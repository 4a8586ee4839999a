#pragma once
// A gate across half of the road: the first member that touches it (or its
// paired gate, nextDoor) applies its arithmetic to the crowd; then both stay
// used. Subtract and Divide gates are red, Plus and Multiply gates blue.
// Counts are computed in 64 bits; the crowd caps what it adds.
// Main thread only.

#include <cstdint>

#include "game/character/CharacterType.h"
#include "game/collect/ITriggerable.h"
#include "game/collect/ItemDoorCalculation.h"
#include "platform/core/Behaviour.h"
#include "platform/render/Renderer.h"
#include "platform/ui/TextLabel.h"

namespace CollectSystem {

class ItemDoorRedBlue : public platform::Behaviour, public ITriggerable {
public:
    platform::Ref<platform::Material> redMaterial;
    platform::Ref<platform::Material> blueMaterial;
    platform::Ref<platform::Renderer> doorMeshRenderer;
    platform::Ref<platform::TextLabel> textNumber;
    platform::Ref<ItemDoorRedBlue> nextDoor;
    ItemDoorCalculation itemDoorCalculation = ItemDoorCalculation::Plus;
    std::int32_t number = 0;
    // The type of the members a Plus or Multiply gate adds.
    CharacterSystem::CharacterType characterType = CharacterSystem::CharacterType::Melee;
    // Decoration shown on adding gates.
    platform::Ref<platform::SceneObject> vfxGameObject;
    bool isActivated = false;

    void Fields(platform::FieldVisitor& v) override;

    // Colour and label.
    void Start() override;
    void Activate(TriggerInfo info) override;
};

}  // namespace CollectSystem
