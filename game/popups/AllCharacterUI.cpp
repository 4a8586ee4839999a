/*
 * Fills the character collection by wiring the tab buttons and the view's open event to one path:
 * EnableTab switches the pages, then GenerateList rebuilds the cards of the chosen type. Handlers
 * are attached in Start and hold only a reference to the component, which they lock at each call.
 * Card figures come from CharacterCombatTable, the unlock state from the saved highest level in
 * LevelDI.
 */
#include "game/popups/AllCharacterUI.h"

#include "game/campaign/LevelDI.h"
#include "game/data/CharacterCombatTable.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"

namespace UI {

void AllCharacterUI::Fields(platform::FieldVisitor& v) {
    v("viewAnim", viewAnim);
    v("listTabButton", listTabButton);
    v("characterCardUIPrefab", characterCardUIPrefab);
}

void AllCharacterUI::Start() {
    const platform::Ref<AllCharacterUI> self(this);
    for (const auto& ref : listTabButton)
        if (TabButton* tab = ref.Lock())
            if (platform::Button* b = tab->button.Lock())
                b->onClick.AddListener([self, ref] {
                    if (AllCharacterUI* ui = self.Lock()) ui->OnTabButtonClick(ref.Lock());
                });
    if (auto* view = viewAnim.Lock())
        view->GetViewEvent().OnOpen().AddListener([self](const Morvane::ViewAnimSystem::ViewEventData&) {
            if (AllCharacterUI* ui = self.Lock()) ui->OnViewOpen();
        });
    // Shows the first tab without waiting for an open event; if the event fires as well, the list
    // is simply rebuilt.
    EnableFirstTab();
}

void AllCharacterUI::OnViewOpen() {
    EnableFirstTab();
}

void AllCharacterUI::EnableFirstTab() {
    if (listTabButton.empty() || !listTabButton.front().Lock()) {
        platform::Log::Error("AllCharacterUI: no tab to show");
        return;
    }
    EnableTab(listTabButton.front().Lock());
}

void AllCharacterUI::OnTabButtonClick(TabButton* tabButton) {
    EnableTab(tabButton);
}

void AllCharacterUI::EnableTab(TabButton* tabButton) {
    if (!tabButton) return;
    for (const auto& ref : listTabButton)
        if (TabButton* tab = ref.Lock()) {
            tab->SetActive(tab == tabButton);
            if (platform::SceneObject* page = tab->tabGroup.Lock()) page->SetActive(tab == tabButton);
        }
    GenerateList(tabButton->characterType, tabButton->listCardContainer.Lock());
}

void AllCharacterUI::GenerateList(CharacterSystem::CharacterType ct, platform::Transform* listCardContainer) {
    // Cleared before the container check, so a tab without a container leaves no references to
    // another tab's cards.
    listCardUI.clear();
    if (!listCardContainer) return;
    platform::Engine& engine = platform::Engine::Require();
    // The old cards go at the end of the frame.
    for (platform::Transform* child : listCardContainer->children()) engine.Destroy(child->gameObject());
    // The old children stay in the container beside the new cards until the frame ends. Without a
    // template the page is left empty.
    const CharacterCardUI* prefab = characterCardUIPrefab.Lock();
    if (!prefab) {
        platform::Log::Error("AllCharacterUI: no card template");
        return;
    }
    const int maxUnlocked = DataSystem::LevelDI::GetMaxLevelUnlocked(ct);
    for (int level = 0; level <= DataSystem::CharacterCombatTable::maxCharacterLevel; ++level) {
        CharacterCardUI* card = engine.Instantiate(prefab, listCardContainer);
        // Switched on explicitly, so the card shows even if the template is kept inactive.
        card->gameObject()->SetActive(true);
        card->SetInfo(DataSystem::CharacterCombatTable::GetIcon(ct, level),
                      DataSystem::CharacterCombatTable::GetDamagePerHit(ct, level),
                      DataSystem::CharacterCombatTable::GetHealth(ct, level));
        // With a saved maximum of 3, levels 0 to 3 are unlocked and level 4 upward is locked.
        card->SetUnlocked(maxUnlocked >= level);
        listCardUI.emplace_back(card);
    }
    if (auto* scroll = listCardContainer->GetComponentInParent<platform::ScrollRect>(true))
        scroll->set_verticalNormalizedPosition(1);
}

}  // namespace UI
