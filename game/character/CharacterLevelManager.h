#pragma once
// The level models of a character: one model object per level index, shown
// one at a time, with the head point (the aim of bullets) of each level.
// Main thread only.

#include <vector>

#include "framework/sound/SoundData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

namespace CharacterSystem {

class CharacterLevelManager : public platform::Behaviour {
public:
    std::vector<platform::Ref<platform::SceneObject>> listLevel;
    std::vector<platform::Ref<platform::Transform>> listLevelHead;
    // Kept for the merge board; nothing plays them.
    std::vector<Morvane::SoundSystem::SoundData> listSoundMerge;

    void Fields(platform::FieldVisitor& v) override;

    // Shows model i exactly when i == level; a level outside the list hides all.
    void SetLevel(int level);
    // The entry at `level`, or nullptr outside the list.
    platform::SceneObject* GetCharacterAtLevel(int level) const;
    platform::Transform* GetCharactersHeadAtLevel(int level) const;
    // Does nothing (the merge board calls it).
    void PlaySoundMerge(int level);
};

}  // namespace CharacterSystem
