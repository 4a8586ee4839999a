#pragma once
// The character collection: one tab per character type; the chosen tab lists
// a card for each merge level (0 to CharacterCombatTable::maxCharacterLevel)
// with its icon, damage and health, unlocked up to the highest level saved for
// that type. The cards are rebuilt at every opening and tab change, and the
// screen always opens on its first tab. Main thread only.

#include <vector>

#include "framework/ui/view/ViewAnim.h"
#include "game/character/CharacterType.h"
#include "game/popups/CharacterCardUI.h"
#include "game/ui/TabButton.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace UI {

class AllCharacterUI : public platform::Behaviour {
public:
    // --- engine data ---
    platform::Ref<Morvane::ViewAnimSystem::ViewAnim> viewAnim;
    std::vector<platform::Ref<TabButton>> listTabButton;
    platform::Ref<CharacterCardUI> characterCardUIPrefab;
    // --- run time: the cards shown ---
    std::vector<platform::Ref<CharacterCardUI>> listCardUI;

    void Fields(platform::FieldVisitor& v) override;
    void Start() override;

    void OnViewOpen();
    void OnTabButtonClick(TabButton* tabButton);
    // Marks the chosen tab, shows its page only, and lists its cards.
    void EnableTab(TabButton* tabButton);
    // Replaces the container's cards with those of `ct`, scrolled to the top.
    void GenerateList(CharacterSystem::CharacterType ct, platform::Transform* listCardContainer);

private:
    void EnableFirstTab();
};

}  // namespace UI
