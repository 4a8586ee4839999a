/*
 * Keeps the crowd's count label centred and current, and hides it on request. The crowd is looked
 * up under the parent at each move instead of being held in a field. UpdateOpacity stands apart
 * from this path and reads the cheat flag only when called.
 */
#include "game/character/CharacterUIManager.h"

#include "game/character/CharacterManager.h"
#include "game/cheat/CheatDI.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

namespace CharacterSystem {

void CharacterUIManager::UpdateCharacterUI(const DataSystem::IntChangeData& data) {
    UpdatePos();
    UpdateText(std::to_string(data.newNumber));
}

void CharacterUIManager::UpdatePos() {
    platform::Transform* player = transform()->parent();
    if (!player) return;
    const CharacterManager* crowd = player->gameObject()->GetComponentInChildren<CharacterManager>(true);
    if (!crowd) return;
    float sum = 0;
    int count = 0;
    for (const platform::Ref<Character>& ref : crowd->listCharacter)
        if (const Character* m = ref.Lock()) {
            // Members at local x -1, 0 and 4 put the label at x = 1.
            sum += m->transform()->localPosition().x;
            ++count;
        }
    // With no live member the label keeps its last position, and the division below is never by
    // zero.
    if (count == 0) return;
    platform::Vector3 p = transform()->localPosition();
    p.x = sum / static_cast<float>(count);
    transform()->set_localPosition(p);
}

void CharacterUIManager::UpdateText(const std::string& text) {
    if (platform::TextLabel* label = textCharacterNumber.Lock()) label->set_text(text);
}

void CharacterUIManager::UpdateOpacity() {
    const bool hiding = CheatSystem::CheatDI::IsHidingUI();
    // Changes alpha alone, so each image keeps its tint.
    for (platform::Image* image : GetComponentsInChildren<platform::Image>(true))
        image->color.a = hiding ? 0 : 1;
    for (platform::TextLabel* label : GetComponentsInChildren<platform::TextLabel>(true))
        label->set_enabled(!hiding);
}

}  // namespace CharacterSystem
