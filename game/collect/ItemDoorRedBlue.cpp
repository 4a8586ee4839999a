/*
 * Dresses a gate to match its arithmetic and applies that arithmetic once to the crowd that
 * touches it. Start sets the material, effect and label from the same two fields,
 * itemDoorCalculation and number, that Activate later uses. Activate turns the wanted crowd size
 * into a number of members to add or destroy, since the crowd is changed by differences and not
 * set to a size.
 */
#include "game/collect/ItemDoorRedBlue.h"

#include <cmath>
#include <string>

#include "game/character/CharacterManager.h"
#include "platform/core/Log.h"

namespace CollectSystem {

void ItemDoorRedBlue::Fields(platform::FieldVisitor& v) {
    v("redMaterial", redMaterial);
    v("blueMaterial", blueMaterial);
    v("doorMeshRenderer", doorMeshRenderer);
    v("textNumber", textNumber);
    v("nextDoor", nextDoor);
    v("itemDoorCalculation", itemDoorCalculation);
    v("number", number);
    v("characterType", characterType);
    v("vfxGameObject", vfxGameObject);
}

void ItemDoorRedBlue::Start() {
    platform::Renderer* door = doorMeshRenderer.Lock();
    platform::SceneObject* vfx = vfxGameObject.Lock();
    switch (itemDoorCalculation) {
        case ItemDoorCalculation::Subtract:
        case ItemDoorCalculation::Divide:
            if (door) door->set_material(redMaterial.Lock());
            if (vfx) vfx->SetActive(false);
            break;
        case ItemDoorCalculation::Plus:
        case ItemDoorCalculation::Multiply:
            if (door) door->set_material(blueMaterial.Lock());
            if (vfx) vfx->SetActive(true);
            break;
    }
    // Plus with 10 reads "+10".
    if (platform::TextLabel* label = textNumber.Lock())
        label->set_text(ItemDoorCalculationExtension::ToString(itemDoorCalculation).value_or("") +
                        std::to_string(number));
}

void ItemDoorRedBlue::Activate(TriggerInfo info) {
    if (isActivated || !info.activator) return;
    auto* crowd = info.activator->GetComponentInParent<CharacterSystem::CharacterManager>();
    if (!crowd) return;
    // Both gates are marked before the crowd changes, so further members touching either one do
    // nothing. The link is followed one way: each gate has to name the other in nextDoor for both
    // to be used up whichever is touched first.
    isActivated = true;
    if (ItemDoorRedBlue* pair = nextDoor.Lock()) pair->isActivated = true;
    const platform::Vector3 pivot = info.activator->transform()->position();
    const std::int64_t n = crowd->CharacterNumber();
    const std::int64_t k = number;
    switch (itemDoorCalculation) {
        case ItemDoorCalculation::Plus:
            crowd->AddCharacters(pivot, k, characterType, 0);
            break;
        case ItemDoorCalculation::Multiply:
            // The crowd already has n of the n * k members, so only the rest are added: 5 members
            // at x3 gain 10.
            crowd->AddCharacters(pivot, n * k - n, characterType, 0);
            break;
        case ItemDoorCalculation::Subtract:
            crowd->DestroyCharacters(k, false);
            break;
        // A crowd of 10 divided by 3 keeps floor(3.33) = 3, so 10 - 3 = 7 are destroyed. Zero is
        // turned away first and leaves the crowd as it was, though the gate is used up.
        case ItemDoorCalculation::Divide:
            if (k == 0) {
                platform::Log::Error("wtf sao chia cho 0 được");
                break;
            }
            // The quotient in single precision, rounded toward minus infinity.
            crowd->DestroyCharacters(
                n - static_cast<std::int64_t>(std::floor(static_cast<float>(n) / static_cast<float>(k))),
                false);
            break;
    }
}

}  // namespace CollectSystem
