#pragma once
// The crowd-count label above the crowd: shows the count after each change
// at the crowd's mean lateral position, and hides for screenshots when the
// cheat flag says so. Main thread only.

#include <string>

#include "game/campaign/LevelCompleteInfo.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/TextLabel.h"

namespace CharacterSystem {

class CharacterUIManager : public platform::Behaviour {
public:
    platform::Ref<platform::TextLabel> textCharacterNumber;

    void Fields(platform::FieldVisitor& v) override { v("textCharacterNumber", textCharacterNumber); }

    // Moves to the crowd, then shows data.newNumber.
    void UpdateCharacterUI(const DataSystem::IntChangeData& data);
    // Local x = the mean local x of the members of the crowd under the same
    // player object; nothing without members.
    void UpdatePos();
    void UpdateText(const std::string& text);
    // Images under the label get alpha 0 and text labels are disabled while
    // the UI is hidden (CheatDI), alpha 1 and enabled otherwise.
    void UpdateOpacity();
};

}  // namespace CharacterSystem
