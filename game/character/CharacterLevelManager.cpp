/*
 * Switches between a character's level models and hands out the model or head point of a level,
 * using the level directly as a zero-based list index.
 */
#include "game/character/CharacterLevelManager.h"

namespace CharacterSystem {

void CharacterLevelManager::Fields(platform::FieldVisitor& v) {
    v("listLevel", listLevel);
    v("listLevelHead", listLevelHead);
    v("listSoundMerge", listSoundMerge);
}

// Visits the whole list so that the old model goes off in the same pass; -1 matches no index and
// hides them all.
void CharacterLevelManager::SetLevel(int level) {
    for (std::size_t i = 0; i < listLevel.size(); ++i)
        if (platform::SceneObject* model = listLevel[i].Lock())
            model->SetActive(static_cast<int>(i) == level);
}

platform::SceneObject* CharacterLevelManager::GetCharacterAtLevel(int level) const {
    if (level < 0 || level >= static_cast<int>(listLevel.size())) return nullptr;
    return listLevel[static_cast<std::size_t>(level)].Lock();
}

platform::Transform* CharacterLevelManager::GetCharactersHeadAtLevel(int level) const {
    if (level < 0 || level >= static_cast<int>(listLevelHead.size())) return nullptr;
    return listLevelHead[static_cast<std::size_t>(level)].Lock();
}

void CharacterLevelManager::PlaySoundMerge(int /*level*/) {}

}  // namespace CharacterSystem
